// UTF-8 decoding, character positions and letter case, independent of the process locale.
#include "utf8.h"

namespace utf8 {

namespace {

// Continuation bytes have the top two bits 10.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the well-formed character at s[i]; returns its length in bytes and stores the code point,
// or returns 0 when the bytes there are not a well-formed sequence.
std::size_t Decode(const std::string& s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The caller keeps i < s.size(), so this count is at least 1.
  const std::size_t left = s.size() - i;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  // The lead byte fixes the length and gives the top bits of the code point; each continuation
  // byte then adds 6 bits.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string is malformed, not read past the end.
  if (left < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // This rejects overlong forms, code points past U+10FFFF and surrogates; C0 80 decodes to 0,
  // which is below the minimum 0x80 for two bytes, so it is malformed.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

template <typename Map>
std::string MapCase(const std::string& s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    const std::size_t len = Decode(s, i, cp);
    if (len == 0) {
      // Only the lead byte is copied, then decoding restarts at the next byte, so the continuation
      // bytes of a broken sequence are each copied on their own.
      out += s[i++];  // malformed byte: copied as it is
      continue;
    }
    const char32_t mapped = map(cp);
    // Unchanged characters are copied from the source bytes rather than re-encoded.
    if (mapped == cp)
      out.append(s, i, len);
    else
      Encode(mapped, out);
    i += len;
  }
  return out;
}

// In Latin Extended-A the two cases sit side by side; which of the pair is the capital depends on
// the block: the capital has the even code in these ranges and the odd code in the others.
bool CapitalIsEven(char32_t c) {
  return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool IsPairedExtendedA(char32_t c) {
  // This leaves out U+0130, U+0131, U+0138, U+0149 and U+017F, which have no neighbour of the
  // other case and are handled, or left, on their own.
  return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x139 && c <= 0x148) ||
         (c >= 0x14A && c <= 0x177) || (c >= 0x179 && c <= 0x17E);
}

}  // namespace

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c < 0x80) return c;
  // U+00F7 is excluded since it is no letter, and U+00DF lies below the range, so it keeps its
  // form.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (IsPairedExtendedA(c)) {
    const bool even = (c % 2) == 0;
    // For U+0101, the range with even capitals and an odd code gives a small letter, so U+0100.
    // For U+013A, the range with odd capitals and an even code gives a small letter, so U+0139.
    const bool isCapital = CapitalIsEven(c) ? even : !even;
    return isCapital ? c : c - 1;  // the small letter follows its capital
  }
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // Greek
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  // Final sigma is kept out of the range above, whose shift would give U+03A2; LowerOf skips
  // U+03A2 likewise.
  if (c == 0x3C2) return 0x3A3;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // These letters sit 0x50 above their capitals, so U+0451 gives U+0401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t LowerOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (IsPairedExtendedA(c)) {
    const bool even = (c % 2) == 0;
    const bool isCapital = CapitalIsEven(c) ? even : !even;
    // The small letter follows its capital, so a capital maps to its code plus one.
    return isCapital ? c + 1 : c;
  }
  if (c == 0x130) return 'i';
  // Greek
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::size_t CharLength(const std::string& s, std::size_t i) {
  char32_t cp;
  const std::size_t len = Decode(s, i, cp);
  // Counting a malformed byte as length 1 makes every loop over characters advance.
  return len == 0 ? 1 : len;
}

std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
  return n;
}

std::size_t ByteOffset(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  // This stops at the end of the string when n exceeds the character count, so the result is never
  // beyond s.size().
  for (; i < s.size() && n > 0; --n) i += CharLength(s, i);
  return i;
}

std::string Substring(const std::string& s, std::int64_t pos, std::int64_t count) {
  if (count <= 0) return {};
  // The position is clamped but count is kept, so Substring("abc", -5, 2) gives "ab".
  if (pos < 1) pos = 1;
  const std::size_t start = ByteOffset(s, static_cast<std::size_t>(pos - 1));
  if (start >= s.size()) return {};
  std::size_t end = start;
  // For "héllo" at pos 2 with count 2, start is byte 1; é takes 2 bytes and l takes 1, so end is 4
  // and the result is "él".
  for (std::int64_t k = 0; k < count && end < s.size(); ++k) end += CharLength(s, end);
  return s.substr(start, end - start);
}

std::string ToUpper(const std::string& s) { return MapCase(s, UpperOf); }
std::string ToLower(const std::string& s) { return MapCase(s, LowerOf); }

}  // namespace utf8
