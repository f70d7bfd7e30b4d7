// File reading and writing shared by the CSV and spreadsheet exchange.
#include "datafile.h"

#include "messagetext.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>
#include <system_error>

namespace {

// 0 means no override is set and ReadMemoryLimit measures the machine.
std::size_t memoryLimitOverride = 0;

// ASCII only: the bytes of multi-byte UTF-8 characters are compared as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string WithExtension(const std::string& path, const std::string& extension) {
  // A path shorter than the extension cannot end in it and just gets it appended: "data.CSV" with
  // ".csv" stays, "data" becomes "data.csv".
  if (path.size() >= extension.size()) {
    bool same = true;
    std::size_t base = path.size() - extension.size();
    for (std::size_t i = 0; i < extension.size() && same; ++i)
      same = LowerAscii(path[base + i]) == LowerAscii(extension[i]);
    if (same) return path;
  }
  return path + extension;
}

std::size_t ReadMemoryLimit() {
  if (memoryLimitOverride != 0) return memoryLimitOverride;
  std::size_t available = 0;
  std::ifstream info("/proc/meminfo");
  // Each /proc/meminfo line is a key, a number of kB and a unit; the rest of each line is skipped
  // until MemAvailable: is found.
  for (std::string key; info >> key;) {
    std::size_t kb = 0;
    info >> kb;
    if (key == "MemAvailable:") {
      available = kb * 1024;
      break;
    }
    info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  // Where /proc/meminfo is missing or has no MemAvailable, free physical pages times the page size
  // are used instead.
  if (available == 0) {
    const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) available = static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
  }
  // Example: 8000000 kB available gives 8192000000 bytes and a limit of 4096000000; when nothing
  // is found the limit is 64 MB.
  return std::max(available / 2, std::size_t(64) << 20);
}

void SetReadMemoryLimit(std::size_t bytes) { memoryLimitOverride = bytes; }

void ThrowTooLargeForMemory(const std::string& path) {
  throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' é grande demais para a memória disponível (limite de %2 MB)."),
                               {path, std::to_string(ReadMemoryLimit() >> 20)}));
}

void ThrowStreamTooLong(const std::string& path) {
  throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é um arquivo comum e passa de %2 MB; a leitura foi interrompida."),
                               {path, std::to_string(kMaxStreamBytes >> 20)}));
}

void ThrowLineTooLong(const std::string& path, long long line) {
  throw DataFileError(FillText(TranslateText("Data", "A linha %2 do arquivo '%1' passa de %3 MB; a leitura foi interrompida."),
                               {path, std::to_string(line), std::to_string(kMaxLineBytes >> 20)}));
}

bool IsRegularFile(const std::string& path, std::size_t& size) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts, with its target's size.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<std::size_t>(info.st_size);
  return true;
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw DataFileError(std::string(kMsgFileNotFound) + "\n" + path);
  if (std::filesystem::is_directory(path, ec))
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1': é uma pasta."), {path}));
  std::size_t size = 0;
  const bool regular = IsRegularFile(path, size);
  // A regular file too large by its stated size is refused before any byte is read.
  if (regular && size > ReadMemoryLimit()) ThrowTooLargeForMemory(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1': %2"), {path, std::strerror(errno)}));
  // A regular file is read up to the size it had when it was looked at (plus what it may have
  // grown by, within the memory limit); anything else up to kMaxStreamBytes.
  const std::size_t limit = regular ? ReadMemoryLimit() : kMaxStreamBytes;
  std::string out;
  std::vector<char> block(std::size_t(1) << 16);
  // The last, short read sets failbit but gcount still holds its bytes; the limit is checked
  // before appending, so the text never exceeds it.
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (out.size() + got > limit) {
      if (regular) ThrowTooLargeForMemory(path);
      ThrowStreamTooLong(path);
    }
    out.append(block.data(), got);
  }
  // Only badbit marks a read error; eof and fail are the normal end of the loop.
  if (in.bad()) throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1'."), {path}));
  return out;
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  // The temporary file sits beside the target, so the rename stays in the same directory and
  // replaces the file in one step.
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível criar o arquivo '%1': %2"), {path, std::strerror(errno)}));
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing before the check makes flush errors show in the stream state; on failure the partial
    // temporary file is removed.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar o arquivo '%1'."), {path}));
    }
  }
  std::error_code ec;
  // rename replaces an existing file at path; until this point the earlier file is untouched.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar o arquivo '%1': %2"), {path, ec.message()}));
  }
}
