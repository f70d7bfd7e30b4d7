// Built-ins: text, dialogs and host notifications.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "builtins_impl.h"
#include "tactioninterpreter.h"
#include "utf8.h"

namespace {

// Window notifications the host receives from open, close and hidetip.
constexpr int kNotifyHideTip = 1027;
constexpr int kNotifyClose = 1028;
constexpr int kNotifyOpen = 1029;

// Gives the result type none and empty text, the value of every built-in that only acts on the
// host.
void SetNone(ResultType& result) {
  result.Type = kTypeNone;
  result.Text.clear();
}

// Strips bytes at or below a space from both ends. They are compared as unsigned, so UTF-8 bytes
// (0x80 and up) are never trimmed: "  a b\t" gives "a b", and an all-blank text gives "".
std::string TrimBlanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Throws InterpreterError when a text built here would pass kMaxBuiltTextLength bytes. The byte
// count goes into both the message and the second argument.
void CheckBuiltLength(std::size_t length) {
  if (length > kMaxBuiltTextLength)
    throw InterpreterError("text too long: " + std::to_string(length) + " bytes", std::to_string(length));
}

// Replaces non-overlapping matches from left to right: "aaa" with "aa" to "b" gives "ba". An empty
// search text returns the text unchanged, since find would otherwise match at the same place
// forever.
std::string ReplaceAll(const std::string& text, const std::string& old, const std::string& with) {
  if (old.empty()) return text;
  std::string out;
  std::size_t from = 0;
  // Resuming after the match means inserted text is never searched again.
  for (std::size_t at; (at = text.find(old, from)) != std::string::npos; from = at + old.size()) {
    out.append(text, from, at - from);
    out += with;
    // Checked after each replacement, so a growing result stops as soon as it passes the limit.
    CheckBuiltLength(out.size());
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

void BuiltinNothing(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result) { SetNone(result); }

// --- host window and dialogs ---

void BuiltinOpen(TActionInterpreter& in, const std::vector<ResultType>&, ResultType& result) {
  // Each of these three built-ins returns none and only sends its notification to the host.
  SetNone(result);
  in.Host()->Notify(kNotifyOpen);
}

void BuiltinClose(TActionInterpreter& in, const std::vector<ResultType>&, ResultType& result) {
  SetNone(result);
  in.Host()->Notify(kNotifyClose);
}

void BuiltinHidetip(TActionInterpreter& in, const std::vector<ResultType>&, ResultType& result) {
  SetNone(result);
  in.Host()->Notify(kNotifyHideTip);
}

void BuiltinAlert(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  SetNone(result);
  // Reads args[0] without checking, so the call table must give this built-in at least one
  // argument.
  in.Host()->ShowMessage(args[0].Text);
}

void BuiltinInput(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  std::string value;
  // The result is always a string. When InputQuery returns false, the text is empty, whatever the
  // host wrote into value.
  result.Text = in.Host()->InputQuery(args[0].Text, args[1].Text, value) ? value : std::string();
}

void BuiltinConfirm(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeBoolean;
  // The answer is kept as the text "true" or "false" with boolean type, the form the evaluator
  // compares against.
  result.Text = in.Host()->ConfirmYesNo(args[0].Text, args[1].Text) ? "true" : "false";
}

// --- text ---

// delete(text, n, count). A negative n drops the last -n characters and ignores count. A zero or
// positive n takes count characters from character position n (a position below 1 counts as 1).
void BuiltinDelete(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  const std::string& text = args[0].Text;
  const std::int64_t n = TextToInt(args[1].Text);
  const std::int64_t count = TextToInt(args[2].Text);
  if (n < 0) {
    // Counts characters, not bytes. For "héllo" (5 characters) with n = -2, it keeps 3 characters,
    // and ByteOffset turns that into the byte length of "hél". When -n is at least the length, the
    // result is empty.
    const auto length = static_cast<std::int64_t>(utf8::CharCount(text));
    result.Text = -n < length ? text.substr(0, utf8::ByteOffset(text, static_cast<std::size_t>(length + n)))
                              : std::string();
  } else {
    result.Text = utf8::Substring(text, n, count);
  }
}

void BuiltinLength(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeInteger;
  // Counts UTF-8 characters, so "hé" gives 2, not 3.
  result.Text = IntToText(static_cast<std::int64_t>(utf8::CharCount(args[0].Text)));
}

void BuiltinReplace(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  // An empty search text leaves the text as it is, and the result is capped by CheckBuiltLength.
  result.Text = ReplaceAll(args[0].Text, args[1].Text, args[2].Text);
}

void BuiltinFormat(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  const long double x = TextToReal(args[1].Text);
  // The value is read in extended precision, so a magnitude beyond double is caught here before
  // the narrowing cast. EvaluateCall turns this error into the text "1.0e38", with the string type
  // already set.
  if (std::fabs(x) > static_cast<long double>(DBL_MAX)) throw FloatOverflowError(args[1].Text);
  result.Text = FormatNumber(args[0].Text, static_cast<double>(x));
}

void BuiltinInitcap(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  const std::string& text = args[0].Text;
  // Character positions are 1-based: the first character is upper-cased and the rest lower-cased,
  // so "hELLO" gives "Hello".
  result.Text = utf8::ToUpper(utf8::Substring(text, 1, 1)) + utf8::ToLower(utf8::Substring(text, 2, INT64_MAX));
}

void BuiltinUpper(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  result.Text = utf8::ToUpper(args[0].Text);
}

void BuiltinLower(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  result.Text = utf8::ToLower(args[0].Text);
}

// Splits items at commas. Each piece becomes a number range, a letter range or one plain value,
// and each value replaces every "[!]" in templ; the copies are joined by separator. Template
// "v[!]", items "1-3, x" and separator "," give "v1,v2,v3,vx".
std::string ExpandPattern(const std::string& templ, const std::string& items, const std::string& separator) {
  std::string out;
  auto append = [&](const std::string& item) {
    out += ReplaceAll(templ, "[!]", item);
    // A separator follows every copy, and the last one is cut off at the end.
    out += separator;
    CheckBuiltLength(out.size());
  };
  std::string rest = items;
  // An empty piece between commas still yields one copy of the template with "[!]" removed. A
  // trailing comma yields nothing more, because rest is then empty.
  while (!rest.empty()) {
    std::string item;
    const auto comma = rest.find(',');
    if (comma != std::string::npos) {
      item = TrimBlanks(rest.substr(0, comma));
      rest.erase(0, comma + 1);
    } else {
      item = TrimBlanks(rest);
      rest.clear();
    }
    // Only the first dash splits the piece: "a-b-c" gives "a" and "b-c".
    const auto dash = item.find('-');
    if (dash == std::string::npos) {
      append(item);
      continue;
    }
    const std::string before = item.substr(0, dash);
    const std::string after = item.substr(dash + 1);
    // An empty part before the dash ("-5") gives a zero first character, so the piece falls
    // through to the plain case.
    const auto first = before.empty() ? '\0' : before[0];
    if (first >= '0' && first <= '9') {
      // 64-bit counting, so that a range ending at the largest int32 still ends.
      const std::int64_t from = TextToInt(before), to = TextToInt(after);
      // A range whose end is below its start yields no values. Otherwise the whole size is checked
      // up front from the template and separator sizes, with at least 1 byte per value, so a huge
      // range fails before the loop runs.
      if (to >= from) {
        const std::size_t perItem = std::max<std::size_t>(templ.size() + separator.size(), 1);
        CheckBuiltLength(static_cast<std::size_t>(to - from + 1) * perItem);
      }
      for (std::int64_t i = from; i <= to; ++i) append(IntToText(i));
    } else if (before.size() == 1 && ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) &&
               !after.empty() && static_cast<unsigned char>(after[0]) < 0x80) {
      // Runs by byte value from the letter through the first byte after the dash; the rest of that
      // part is ignored. "a-cat" gives a, b, c, and "a-Z" gives nothing. "A-z" also yields the six
      // punctuation bytes between "Z" and "a".
      for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(after[0]); ++c)
        append(std::string(1, static_cast<char>(c)));
    } else {
      // Pieces such as "x1-5" or "ab-c" are inserted whole.
      append(item);
    }
  }
  // The min keeps this from underflowing when no items produced any output.
  out.resize(out.size() - std::min(out.size(), separator.size()));
  return out;
}

void BuiltinPattern(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  result.Text = ExpandPattern(args[0].Text, args[1].Text, args[2].Text);
}

// The extension starts at the last "." behind the last folder separator ("\", "/") or drive colon.
void BuiltinFileExt(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  const std::string& name = args[0].Text;
  const auto dot = name.rfind('.');
  const auto folder = name.find_last_of("\\/:");
  // The dot is kept in the result: "c:\d.x\f.txt" gives ".txt", "d.x/f" gives "", and ".profile"
  // gives ".profile".
  result.Text = dot != std::string::npos && (folder == std::string::npos || dot > folder) ? name.substr(dot)
                                                                                           : std::string();
}

void BuiltinArray(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  const std::int32_t n = TextToInt(args[0].Text);
  // A count below 1 gives the empty text, not an error.
  if (n < 1) {
    result.Text.clear();
    return;
  }
  // Checked before the text is allocated. A count of 3 gives "|||".
  CheckBuiltLength(static_cast<std::size_t>(n));
  result.Text.assign(static_cast<std::size_t>(n), '|');
}

void BuiltinStr(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  // The combined size is checked before the concatenation is built.
  CheckBuiltLength(args[0].Text.size() + args[1].Text.size());
  result.Text = args[0].Text + args[1].Text;
}

void BuiltinStrpos(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeInteger;
  const std::string& text = args[0].Text;
  const std::string& part = args[1].Text;
  // Matching is done on bytes, but the answer is a 1-based character position. In "héllo", "l" is
  // found at byte 3, two characters precede it, so the result is 3. Absent or empty part gives
  // "0".
  const auto at = part.empty() ? std::string::npos : text.find(part);
  result.Text = at == std::string::npos
                    ? "0"
                    : IntToText(static_cast<std::int64_t>(utf8::CharCount(text.substr(0, at))) + 1);
}

std::string ExplodeText(const std::string& text, const std::string& separator, const std::string& options) {
  // Each separator becomes "|". An empty separator leaves the text unchanged through ReplaceAll.
  std::string out = ReplaceAll(text, separator, "|");
  // Spaces are removed after the replacement. A separator " " has therefore already become "|" and
  // survives.
  if (options.find("rs") != std::string::npos) std::erase(out, ' ');
  return out;
}

void BuiltinExplode(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeString;
  result.Text = ExplodeText(args[0].Text, args[1].Text, args[2].Text);
}
