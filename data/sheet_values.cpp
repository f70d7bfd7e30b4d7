// Dates, times, booleans and errors of spreadsheet cells as grid texts.
#include "sheet_values.h"

#include <cmath>
#include <cstdio>

#include "datafile.h"
#include "spreadsheet.h"

namespace {

// The civil date of a count of days since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

constexpr long long kDays1899_12_30 = -25569;  // days from 1970-01-01 back to 1899-12-30
constexpr long long kDays1904_01_01 = -24107;

}  // namespace

SheetNumberKind NumberFormatKind(int formatId, const std::string& formatCode) {
  if (formatId >= 14 && formatId <= 17) return SheetNumberKind::Date;
  if ((formatId >= 18 && formatId <= 21) || (formatId >= 45 && formatId <= 47)) return SheetNumberKind::Time;
  if (formatId == 22) return SheetNumberKind::DateTime;
  if (formatId < 164) return SheetNumberKind::Number;  // the other built-in formats are numbers
  // The letters of the first section that are not quoted, escaped or inside brackets, except the
  // elapsed-time brackets [h], [m] and [s].
  bool date = false, time = false, month = false;
  for (std::size_t i = 0; i < formatCode.size(); ++i) {
    const char c = formatCode[i];
    if (c == ';') break;
    if (c == '"') {
      const std::size_t close = formatCode.find('"', i + 1);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const std::size_t close = formatCode.find(']', i + 1);
      if (close == std::string::npos) break;
      const std::string inside = formatCode.substr(i + 1, close - i - 1);
      if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string::npos) time = true;
      i = close;
    } else {
      switch (c) {
        case 'y': case 'Y': case 'd': case 'D': date = true; break;
        case 'h': case 'H': case 's': case 'S': time = true; break;
        case 'm': case 'M': month = true; break;
        default: break;
      }
    }
  }
  // "m" is minutes next to hours or seconds, months otherwise.
  if (month && !time) date = true;
  if (date && time) return SheetNumberKind::DateTime;
  if (date) return SheetNumberKind::Date;
  if (time) return SheetNumberKind::Time;
  return SheetNumberKind::Number;
}

std::string SheetNumberText(double value, SheetNumberKind kind, bool date1904) {
  if (kind == SheetNumberKind::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
    return SpreadsheetNumberText(value);
  long long days = static_cast<long long>(std::floor(value));
  long long seconds = std::llround((value - static_cast<double>(days)) * 86400);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  char text[40];
  const int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60), ss = static_cast<int>(seconds % 60);
  if (kind == SheetNumberKind::Time) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hh, mm, ss);
    return text;
  }
  long long y;
  unsigned m, d;
  if (date1904) {
    CivilFromDays(kDays1904_01_01 + days, y, m, d);
  } else if (days == 60) {
    y = 1900, m = 2, d = 29;  // the day that the 1900 date system counts and the calendar lacks
  } else {
    CivilFromDays(kDays1899_12_30 + days + (days < 60 ? 1 : 0), y, m, d);
  }
  if (kind == SheetNumberKind::Date)
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
  else
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d", y, m, d, hh, mm, ss);
  return text;
}

std::string SheetBooleanText(bool value) { return value ? "TRUE" : "FALSE"; }

std::string SheetErrorText(int code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
  }
}

SheetRows::SheetRows(std::string path) : path_(std::move(path)), limit_(ReadMemoryLimit()) {}

void SheetRows::Charge(std::size_t bytes) {
  if (bytes > limit_ || bytes_ > limit_ - bytes) ThrowTooLargeForMemory(path_);
  bytes_ += bytes;
}

void SheetRows::Put(std::size_t row, std::size_t col, std::string text) {
  // A row count or column far past the cells there are costs its gap: counted before it is taken.
  if (rows_.size() <= row) {
    Charge((row + 1 - rows_.size()) * sizeof(std::vector<std::string>));
    rows_.resize(row + 1);
  }
  std::vector<std::string>& line = rows_[row];
  if (line.size() <= col) {
    Charge((col + 1 - line.size()) * sizeof(std::string));
    line.resize(col + 1);
  }
  if (text.capacity() >= sizeof(std::string)) Charge(text.capacity() + 1);
  line[col] = std::move(text);
}
