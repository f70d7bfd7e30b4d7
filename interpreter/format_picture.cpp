// Numbers written through a numeric picture: the formatting language of the built-in format.
//
// A picture has up to three sections separated by ";": for positive values, negative values and
// zero. Within a section:
//   0        a digit that is always written
//   #        a digit written only when significant
//   .        the decimal point (the first one; later ones are ignored)
//   ,        anywhere before the exponent: group the integer digits by three with ","
//   E+ E- e+ e-   scientific notation; the "0"s right after give the least number of exponent digits
//            ("#"s there add none);
//            "+" writes the sign of every exponent, "-" only that of a negative one
//   '...' "..."   text copied as it is
//   anything else is copied as it is.
// The digits come from the value's 15-significant-digit decimal form (the one RealToText writes),
// rounded half away from zero to the places the section asks for. Integer digits beyond the
// placeholders are all written at the first one. A value that rounds to zero is written with the
// zero section, or else with the positive section and no sign. A negative value written with the
// positive section (one section, or an empty negative one) gets a leading "-".
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "builtins_impl.h"

namespace {

// value = 0.digits × 10^exponent; digits has no leading or trailing zeros and is empty for zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(magnitude), std::chars_format::scientific, 14);
  const std::string text(buf, res.ptr);  // d.ddddddddddddddde±x
  const auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  d.exponent = std::stoi(text.substr(e + 1)) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first n significant digits, rounding half away from zero; n <= 0 keeps none.
void RoundDigits(Decimal& d, int n) {
  if (static_cast<int>(d.digits.size()) <= n) return;
  if (n < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(n)] >= '5';
  d.digits.resize(static_cast<std::size_t>(n));
  if (up) {
    int i = n - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

struct Element {
  enum Kind { kDigit, kPoint, kLiteral, kExponent } kind;
  char ch = 0;           // kDigit: '0' or '#'; kExponent: 'E' or 'e'
  std::string text;      // kLiteral
  bool plusSign = false;  // kExponent: write "+" for a positive exponent
  int expDigits = 0;      // kExponent: least number of digits
};

struct Section {
  std::vector<Element> elements;
  int intPlaces = 0;
  int fracPlaces = 0;
  bool grouping = false;
  bool scientific = false;
};

Section ParseSection(const std::string& s) {
  Section sec;
  bool point = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      auto close = s.find(c, i + 1);
      if (close == std::string::npos) close = s.size();
      sec.elements.push_back({Element::kLiteral, 0, s.substr(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (!sec.scientific) {
      if (c == '0' || c == '#') {
        sec.elements.push_back({Element::kDigit, c, {}});
        ++(point ? sec.fracPlaces : sec.intPlaces);
        ++i;
        continue;
      }
      if (c == '.') {
        if (!point) sec.elements.push_back({Element::kPoint, 0, {}});
        point = true;
        ++i;
        continue;
      }
      if (c == ',') {
        sec.grouping = true;
        ++i;
        continue;
      }
      if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
        Element e{Element::kExponent, c, {}};
        e.plusSign = s[i + 1] == '+';
        i += 2;
        for (; i < s.size() && (s[i] == '0' || s[i] == '#'); ++i)
          if (s[i] == '0') ++e.expDigits;
        sec.elements.push_back(e);
        sec.scientific = true;
        continue;
      }
    }
    sec.elements.push_back({Element::kLiteral, 0, std::string(1, c)});
    ++i;
  }
  if (sec.scientific) sec.grouping = false;
  return sec;
}

std::vector<std::string> SplitSections(const std::string& picture) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (const char c : picture) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// The digits a section shows for a magnitude: the integer digits (without leading zeros), the
// fraction digits (one per fraction placeholder) and, in scientific notation, the exponent.
struct Digits {
  std::string integer;
  std::string fraction;
  int exponent = 0;
};

Digits SectionDigits(const Section& sec, double magnitude) {
  Digits out;
  Decimal d = ToDecimal(magnitude);
  int intCount;  // how many leading digits of d form the integer part
  if (sec.scientific) {
    RoundDigits(d, std::max(sec.intPlaces + sec.fracPlaces, 1));
    out.exponent = d.digits.empty() ? 0 : d.exponent - sec.intPlaces;
    intCount = sec.intPlaces;
  } else {
    RoundDigits(d, d.exponent + sec.fracPlaces);
    intCount = d.exponent;
  }
  auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; };
  for (int i = 0; i < intCount; ++i) out.integer += digitAt(i);
  out.integer.erase(0, out.integer.find_first_not_of('0') == std::string::npos ? out.integer.size()
                                                                                : out.integer.find_first_not_of('0'));
  for (int p = 0; p < sec.fracPlaces; ++p) out.fraction += digitAt(intCount + p);
  return out;
}

bool RoundsToZero(const Section& sec, double magnitude) {
  if (sec.scientific) return magnitude == 0;
  const Digits d = SectionDigits(sec, magnitude);
  return d.integer.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
}

std::string Render(const Section& sec, double magnitude) {
  const Digits d = SectionDigits(sec, magnitude);
  const int k = sec.intPlaces;
  const int m = static_cast<int>(d.integer.size());
  std::string out;
  // Writes the integer digit at position r counted from the right (1-based), then its group mark.
  auto writeIntDigit = [&](char digit, int r) {
    out += digit;
    if (sec.grouping && r > 1 && (r - 1) % 3 == 0) out += ',';
  };
  auto writeExtraDigits = [&](int placesLeft) {
    for (int r = m; r > placesLeft; --r) writeIntDigit(d.integer[static_cast<std::size_t>(m - r)], r);
  };
  // Fraction digits shown: up to the last one that is not a trailing zero under "#".
  int shown = 0;
  {
    int p = 0;
    for (const auto& e : sec.elements) {
      if (e.kind != Element::kDigit) continue;
      if (p >= k) {
        const int f = p - k;
        if (d.fraction[static_cast<std::size_t>(f)] != '0' || e.ch == '0') shown = f + 1;
      }
      ++p;
    }
  }
  int place = 0;
  for (const auto& e : sec.elements) {
    switch (e.kind) {
      case Element::kLiteral:
        out += e.text;
        break;
      case Element::kPoint:
        if (k == 0) writeExtraDigits(0);
        if (shown > 0) out += '.';
        break;
      case Element::kDigit:
        if (place < k) {
          if (place == 0) writeExtraDigits(k);
          const int r = k - place;
          if (r <= m)
            writeIntDigit(d.integer[static_cast<std::size_t>(m - r)], r);
          else if (e.ch == '0')
            writeIntDigit('0', r);
        } else if (place - k < shown) {
          out += d.fraction[static_cast<std::size_t>(place - k)];
        }
        ++place;
        break;
      case Element::kExponent: {
        out += e.ch;
        if (d.exponent < 0)
          out += '-';
        else if (e.plusSign)
          out += '+';
        std::string digits = std::to_string(std::abs(d.exponent));
        if (static_cast<int>(digits.size()) < e.expDigits)
          digits.insert(0, static_cast<std::size_t>(e.expDigits) - digits.size(), '0');
        out += digits;
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string FormatNumber(const std::string& picture, double value) {
  if (picture.empty()) return RealToText(value);
  const std::vector<std::string> sections = SplitSections(picture);
  auto sectionText = [&](std::size_t i) { return i < sections.size() ? sections[i] : std::string(); };
  const double magnitude = std::fabs(value);
  const bool ownNegative = value < 0 && !sectionText(1).empty();
  const std::string chosen = ownNegative ? sectionText(1) : sectionText(0);
  if (chosen.empty()) return RealToText(value);
  const Section sec = ParseSection(chosen);
  if (RoundsToZero(sec, magnitude)) {
    if (!sectionText(2).empty()) return Render(ParseSection(sectionText(2)), 0.0);
    if (sectionText(0).empty()) return RealToText(0.0);
    return Render(ParseSection(sectionText(0)), 0.0);
  }
  return (value < 0 && !ownNegative ? "-" : "") + Render(sec, magnitude);
}
