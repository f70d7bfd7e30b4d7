// UTF-8 text helpers for the text built-ins: counting characters, taking substrings by character
// position and changing letter case, without any dependence on the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace utf8 {

// A byte that does not start a well-formed UTF-8 sequence (a stray continuation byte, an overlong or
// truncated sequence, a surrogate) counts as one character on its own and is copied unchanged.

// Length in bytes of the character that starts at s[i] (1 for a malformed byte); i < s.size().
std::size_t CharLength(const std::string& s, std::size_t i);

// Number of characters in s.
std::size_t CharCount(const std::string& s);

// Byte offset of the character with the 0-based number n, or s.size() when s has n characters or fewer.
std::size_t ByteOffset(const std::string& s, std::size_t n);

// count characters from the 1-based character position pos: the empty text when pos is beyond the
// end or count is 0 or negative; a pos below 1 counts as 1 (the count is not reduced); a count that
// runs past the end stops at the end.
std::string Substring(const std::string& s, std::int64_t pos, std::int64_t count);

// Upper and lower case of the letters of Basic Latin, Latin-1 Supplement, Latin Extended-A, the
// basic Greek and Cyrillic alphabets; every other character is copied unchanged. Simple one-to-one
// mappings only: "ß" stays "ß" in upper case.
std::string ToUpper(const std::string& s);
std::string ToLower(const std::string& s);

// Appends the UTF-8 form of the code point cp (at most U+10FFFF) to out.
void Encode(char32_t cp, std::string& out);

char32_t UpperOf(char32_t c);
char32_t LowerOf(char32_t c);

}  // namespace utf8
