// Errors and file-name helpers shared by the CSV and spreadsheet exchange.
#pragma once

#include <cstddef>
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

// What reading a file may take. ReadMemoryLimit is the memory a file's contents may occupy once
// read: half of the memory the machine has available now (at least 64 MB), unless
// SetReadMemoryLimit set another (0 gives back the machine's figure). Anything that is not a
// regular file (a pipe, a device such as /dev/zero) is read up to kMaxStreamBytes, and a text
// file's line up to kMaxLineBytes; beyond them reading stops with DataFileError.
std::size_t ReadMemoryLimit();
void SetReadMemoryLimit(std::size_t bytes);
inline constexpr std::size_t kMaxStreamBytes = std::size_t(64) << 20;
inline constexpr std::size_t kMaxLineBytes = std::size_t(16) << 20;

// The errors of those limits, naming the file.
[[noreturn]] void ThrowTooLargeForMemory(const std::string& path);
[[noreturn]] void ThrowStreamTooLong(const std::string& path);
[[noreturn]] void ThrowLineTooLong(const std::string& path, long long line);

// Whether `path` is a regular file (or a link to one); its size in `size` when it is.
bool IsRegularFile(const std::string& path, std::size_t& size);

// Reads a whole file within the limits above; a missing or unreadable file throws DataFileError
// naming it.
std::string ReadWholeFile(const std::string& path);

// Replaces `path` with `content` through a temporary file beside it, so that a failed write
// leaves any earlier file as it was.
void WriteWholeFile(const std::string& path, const std::string& content);
