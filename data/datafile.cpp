// File reading and writing shared by the CSV and spreadsheet exchange.
#include "datafile.h"

#include "messagetext.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string WithExtension(const std::string& path, const std::string& extension) {
  if (path.size() >= extension.size()) {
    bool same = true;
    std::size_t base = path.size() - extension.size();
    for (std::size_t i = 0; i < extension.size() && same; ++i)
      same = LowerAscii(path[base + i]) == LowerAscii(extension[i]);
    if (same) return path;
  }
  return path + extension;
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw DataFileError(std::string(kMsgFileNotFound) + "\n" + path);
  if (std::filesystem::is_directory(path, ec))
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1': é uma pasta."), {path}));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1': %2"), {path, std::strerror(errno)}));
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1'."), {path}));
  return buf.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível criar o arquivo '%1': %2"), {path, std::strerror(errno)}));
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar o arquivo '%1'."), {path}));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar o arquivo '%1': %2"), {path, ec.message()}));
  }
}
