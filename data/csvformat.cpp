// Telling a CSV file's form, and the cell rules of CSV export and import.
#include "csvformat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "csv.h"
#include "datafile.h"
#include "messagetext.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Lines looked at to tell the separator and the decimal mark.
constexpr std::size_t kSampleLines = 50;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position of the decimal mark of a number text, or npos when it has none.
std::size_t DecimalMarkAt(std::string_view text) { return text.find_first_of(".,"); }

// Only the first character is tested; FormulaLike lets signed numbers such as "-5" through.
bool StartsLikeFormula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
                           text[0] == '\r');
}

// True when the cell, past its leading "'" marks, would be taken for a formula.
bool FormulaLike(std::string_view cell) {
  // All leading quotes are skipped so NeutraliseCsvCell and RestoreCsvCell stay inverse: "'=A1" is
  // itself formula-like, is written as "''=A1" and restores to "'=A1". An all-quote cell yields
  // npos, which is capped so the rest is empty.
  const std::size_t quotes = std::min(cell.find_first_not_of('\''), cell.size());
  const std::string_view rest = cell.substr(quotes);
  return StartsLikeFormula(rest) && !IsNumberText(rest);
}

// The fields of the first lines of `text`, split by `separator` with the reader's quoting: a field
// that starts with a double quote runs to the next lone quote, line breaks included.
std::vector<std::vector<std::string>> SampleFields(std::string_view text, char separator) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields(1);
  bool quoted = false, atFieldStart = true;
  for (std::size_t i = 0; i < text.size() && lines.size() < kSampleLines; ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote adds one quote and a lone quote ends the quoting; text after
      // the closing quote joins the same field.
      if (c != '"') fields.back() += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') fields.back() += text[++i];
      else quoted = false;
      continue;
    }
    if (c == '"' && atFieldStart) {
      quoted = true;
      atFieldStart = false;
    } else if (c == separator) {
      fields.emplace_back();
      atFieldStart = true;
    } else if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      lines.push_back(std::move(fields));
      fields.assign(1, std::string());
      atFieldStart = true;
    } else if (c != '\r') {
      fields.back() += c;
      atFieldStart = false;
    }
  }
  // A last line without a line end still counts; the empty field left after a final line break
  // does not.
  if (lines.size() < kSampleLines && (fields.size() > 1 || !fields.front().empty())) lines.push_back(std::move(fields));
  // Blank lines say nothing about the separator.
  std::erase_if(lines, [](const std::vector<std::string>& line) { return line.size() == 1 && line.front().empty(); });
  return lines;
}

// Candidates go in kCsvSeparators order and only a strictly larger count wins, so a tie keeps the
// earlier one; both counts start at 1, so a separator absent from the first line is never picked.
// Example: "a;b;c" then "1;2,5;3" picks ";" with 3 regular fields.
char DetectSeparator(std::string_view text) {
  char best = 0, widest = 0;
  std::size_t bestFields = 1, widestFields = 1;
  for (char separator : kCsvSeparators) {
    const auto lines = SampleFields(text, separator);
    if (lines.empty()) continue;
    // The first sampled line, normally the header, sets the width every other line must match.
    const std::size_t fields = lines.front().size();
    if (fields > widestFields) widestFields = fields, widest = separator;
    const bool regular = std::all_of(lines.begin(), lines.end(), [&](const auto& line) { return line.size() == fields; });
    if (regular && fields > bestFields) bestFields = fields, best = separator;
  }
  if (best != 0) return best;
  return widest != 0 ? widest : ';';
}

char DetectDecimal(std::string_view text, char separator) {
  // A decimal comma would split an unquoted number at a "," separator, so points are assumed.
  if (separator == ',') return '.';
  bool comma = false;
  const auto lines = SampleFields(text, separator);
  // The header line is skipped; one number with a decimal point returns at once, so "2,95" beside
  // "3.1" gives ".".
  for (std::size_t l = 1; l < lines.size(); ++l) {
    for (const std::string& field : lines[l]) {
      if (!IsNumberText(field)) continue;
      const std::size_t mark = DecimalMarkAt(field);
      if (mark == std::string::npos) continue;
      if (field[mark] == '.') return '.';
      comma = true;
    }
  }
  return comma ? ',' : '.';
}

std::string WithDecimal(std::string text, char decimal) {
  const std::size_t mark = DecimalMarkAt(text);
  if (mark != std::string::npos) text[mark] = decimal;
  return text;
}

}  // namespace

// Digits on both sides of the mark count together, so ".5" and "5." pass but "." fails; an
// exponent needs a digit, and leftover text fails, as in "1.234,5".
bool IsNumberText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

CsvFormat DetectCsvFormat(std::string_view head) {
  // Skipped so its bytes do not join the first header field.
  if (head.substr(0, kBom.size()) == kBom) head.remove_prefix(kBom.size());
  const char separator = DetectSeparator(head);
  return {separator, DetectDecimal(head, separator)};
}

std::string NeutraliseCsvCell(const std::string& cell) { return FormulaLike(cell) ? "'" + cell : cell; }

std::string RestoreCsvCell(const std::string& cell) {
  return !cell.empty() && cell[0] == '\'' && FormulaLike(std::string_view(cell).substr(1)) ? cell.substr(1) : cell;
}

std::string EncodeCsvCell(const std::string& cell, const CsvFormat& format, bool dataRow) {
  // With Decimal 0 a number falls through to NeutraliseCsvCell, which never changes it; with
  // kCsvSemicolonComma a data-row "2.95" becomes "2,95".
  if (dataRow && format.Decimal != 0 && IsNumberText(cell)) return WithDecimal(cell, format.Decimal);
  return NeutraliseCsvCell(cell);
}

std::string DecodeCsvCell(const std::string& cell, const CsvFormat& format, bool dataRow) {
  std::string text = RestoreCsvCell(cell);
  // Only the comma form is rewritten, after the quote is taken away: "2,95" becomes "2.95".
  if (dataRow && format.Decimal == ',' && IsNumberText(text)) return WithDecimal(std::move(text), '.');
  return text;
}

void DecodeCsvTable(TextTable& table, const CsvFormat& format) {
  // The header row is decoded with dataRow false, so only its neutralising quotes go; unchanged
  // cells are not written back.
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 1; c < table.ColCount(); ++c) {
      const std::string& cell = table.Cell(r, c);
      if (cell.empty()) continue;
      std::string decoded = DecodeCsvCell(cell, format, r > 0);
      if (decoded != cell) table.SetCell(r, c, std::move(decoded));
    }
}

std::string ReadCsvHead(const std::string& path, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw DataFileError(std::string(kMsgFileNotFound) + "\n" + path);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1': %2"), {path, std::strerror(errno)}));
  // One byte beyond maxBytes is read only to tell whether the file goes on.
  std::string head(maxBytes + 1, '\0');
  const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
  if (std::ferror(file.get())) throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1'."), {path}));
  head.resize(got);
  if (got > maxBytes) {
    // The file goes on: keep whole lines only.
    const std::size_t lastLineEnd = head.rfind('\n', maxBytes - 1);
    head.resize(lastLineEnd == std::string::npos ? maxBytes : lastLineEnd + 1);
  }
  return head;
}

CsvPreview PreviewCsv(std::string_view head, const CsvFormat& format, int maxRows, const std::string& fileName) {
  CsvPreview preview;
  try {
    preview.Rows = ParseCsv(head, fileName, format.Separator);
  } catch (const DataFileError& e) {
    preview.Error = e.what();
    return preview;
  }
  // Cutting before decoding means only the kept rows are decoded.
  if (preview.Rows.RowCount() > maxRows + 1) preview.Rows.SetRowCount(maxRows + 1);
  DecodeCsvTable(preview.Rows, format);
  return preview;
}
