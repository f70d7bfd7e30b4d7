// Colour texts and gradients.
#include "colours.h"

#include <stdexcept>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The pair of hexadecimal digits at position pos, or 0 when it is not one.
int HexPair(const std::string& text, std::size_t pos) {
  if (pos + 1 >= text.size()) return 0;
  int high = HexDigit(text[pos]);
  int low = HexDigit(text[pos + 1]);
  if (high < 0 || low < 0) return 0;
  return high * 16 + low;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

TColor ParseHtmlColor(const std::string& text) {
  return MakeColor(HexPair(text, 1), HexPair(text, 3), HexPair(text, 5));
}

void BuildGradient(int rows, const std::string& stops, std::vector<TColor>& target) {
  target.clear();
  std::vector<TColor> colours;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = stops.find('|', start);
    colours.push_back(ParseHtmlColor(Trim(stops.substr(start, bar == std::string::npos ? std::string::npos : bar - start))));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const int n = static_cast<int>(colours.size());
  if (n < 2) throw std::invalid_argument("A gradient needs at least two colours: \"" + stops + "\"");
  if (rows < 2) throw std::invalid_argument("A gradient needs at least two rows");

  // Stop positions are 1-based pixel rows: the first stop on row 1, the last on row `rows`,
  // the others spread evenly and truncated.
  std::vector<int> pos(n);
  pos[0] = 1;
  pos[n - 1] = rows;
  for (int i = 1; i < n - 1; ++i) pos[i] = static_cast<int>(i * (static_cast<double>(rows) / (n - 1)));

  target.reserve(rows);
  target.push_back(colours[0]);
  for (int q = 2; q <= rows - 1; ++q) {
    int k = 1;
    while (k < n - 1 && !(q < pos[k])) ++k;
    const TColor c1 = colours[k - 1];
    const TColor c2 = colours[k];
    auto blend = [&](int a, int b) {
      // Each weight is an integer quotient truncated toward zero, as the drawing has always done;
      // a zero-width segment (two stops on one row) takes the far stop.
      const int span = pos[k] - pos[k - 1];
      if (span == 0) return b;
      return a * (q - pos[k]) / (pos[k - 1] - pos[k]) + b * (q - pos[k - 1]) / span;
    };
    target.push_back(MakeColor(blend(RedOf(c1), RedOf(c2)), blend(GreenOf(c1), GreenOf(c2)),
                               blend(BlueOf(c1), BlueOf(c2))));
  }
  target.push_back(colours[n - 1]);
}
