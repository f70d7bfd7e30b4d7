// Writing and reading the ";"-separated text form of a grid.
#include "csv.h"

#include <algorithm>
#include <vector>

#include "datafile.h"

namespace {

bool NeedsQuotes(const std::string& field) {
  return field.find_first_of(";\"\r\n") != std::string::npos;
}

void AppendField(std::string& out, const std::string& field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    unsigned min;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    unsigned cp = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Files written by older Windows programs are in Windows-1252; bytes 0x80-0x9F hold the
// typographic characters, the rest matches Latin-1. Undefined bytes map to themselves.
std::string FromWindows1252(std::string_view s) {
  static const unsigned short k80[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (unsigned char c : s) {
    if (c >= 0x80 && c < 0xA0)
      AppendUtf8(out, k80[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& what) {
  throw DataFileError("Erro no arquivo CSV '" + fileName + "', linha " + std::to_string(line) +
                      ": " + what);
}

}  // namespace

std::string FormatCsv(const TextTable& grid) {
  std::string out;
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 1; c < grid.ColCount(); ++c) {
      if (c > 1) out += ';';
      AppendField(out, grid.Cell(r, c));
    }
    out += '\n';
  }
  return out;
}

TextTable ParseCsv(std::string_view raw, const std::string& fileName) {
  if (raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  std::string converted;
  if (!IsValidUtf8(raw)) {
    converted = FromWindows1252(raw);
    raw = converted;
  }
  if (raw.empty()) throw DataFileError("O arquivo CSV '" + fileName + "' está vazio.");

  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  int line = 1;
  std::size_t p = 0;
  const std::size_t n = raw.size();
  // Each pass reads one field and the separator after it.
  while (true) {
    field.clear();
    bool endOfLine = false;
    if (p < n && raw[p] == '"') {
      int startLine = line;
      ++p;
      bool closed = false;
      while (p < n) {
        char c = raw[p];
        if (c == '\0') Fail(fileName, line, "o arquivo contém um byte nulo e não é um texto.");
        if (c != '"') {
          if (c == '\n') ++line;
          field += c;
          ++p;
          continue;
        }
        if (p + 1 < n && raw[p + 1] == '"') {
          field += '"';
          p += 2;
          continue;
        }
        std::size_t after = p + 1;
        if (after == n || raw[after] == ';' || raw[after] == '\n' ||
            (raw[after] == '\r' && (after + 1 == n || raw[after + 1] == '\n'))) {
          closed = true;
          p = after;
          break;
        }
        field += '"';  // a quote inside the text, as older files wrote them
        ++p;
      }
      if (!closed) Fail(fileName, startLine, "aspas abertas sem fechamento.");
      if (p < n && raw[p] == '\r') ++p;
    } else {
      std::size_t s = p;
      while (p < n && raw[p] != ';' && raw[p] != '\n') {
        if (raw[p] == '\0') Fail(fileName, line, "o arquivo contém um byte nulo e não é um texto.");
        ++p;
      }
      std::size_t e = p;
      // A carriage return ends the line with the line feed after it, or at the end of the text.
      if ((p == n || raw[p] == '\n') && e > s && raw[e - 1] == '\r') --e;
      field.assign(raw.substr(s, e - s));
    }
    fields.push_back(field);
    if (p >= n) {
      endOfLine = true;
    } else if (raw[p] == '\n') {
      endOfLine = true;
      ++line;
      ++p;
    } else {
      ++p;  // ";"
    }
    if (endOfLine) {
      lines.push_back(std::move(fields));
      fields.clear();
      if (p >= n) break;
    }
  }

  std::size_t width = 0;
  for (const auto& l : lines) width = std::max(width, l.size());
  int rows = static_cast<int>(lines.size());
  TextTable grid(rows < 2 ? 2 : rows, static_cast<int>(width) + 1);
  for (int r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < lines[r].size(); ++c)
      grid.SetCell(r, static_cast<int>(c) + 1, std::move(lines[r][c]));
  RenumberRows(grid);
  return grid;
}

std::string ExportCsv(const TextTable& grid, const std::string& path) {
  std::string target = WithExtension(path, ".csv");
  WriteWholeFile(target, FormatCsv(grid));
  return target;
}

void ImportCsv(TextTable& grid, const std::string& path) {
  TextTable read = ParseCsv(ReadWholeFile(path), path);
  grid = std::move(read);
}
