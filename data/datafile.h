// Errors and file-name helpers shared by the CSV and spreadsheet exchange.
#pragma once

#include <stdexcept>
#include <string>

#include "messagetext.h"

// A file that could not be read or written, or whose content is not what the import
// expects. what() is the message for the user; it names the file (and the line where
// there is one).
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kMsgFileNotFound = "VARO Error: File not found!";
inline constexpr const char* kMsgFileSaved = QT_TRANSLATE_NOOP("Data", "Arquivo salvo com sucesso!");

// The path with `extension` (".csv", ".xlsx") appended unless it already ends in it,
// compared without regard to ASCII case.
std::string WithExtension(const std::string& path, const std::string& extension);

// Reads a whole file; a missing or unreadable file throws DataFileError naming it.
std::string ReadWholeFile(const std::string& path);

// Replaces `path` with `content` through a temporary file beside it, so that a failed write
// leaves any earlier file as it was.
void WriteWholeFile(const std::string& path, const std::string& content);
