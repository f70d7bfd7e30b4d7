// The lexer: script text to tokens, one token of look-ahead, variable registration, syntax messages.
#include "tactioninterpreter.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void RemoveAll(std::string& s, char c) { std::erase(s, c); }

// The token of a keyword ("and", "or", "if", "while"), or -1 for any other name.
int KeywordToken(const std::string& name) {
  switch (name.size()) {
    case 2:
      if (name[0] == 'o' && name[1] == 'r') return kTokOr;
      if (name[0] == 'i' && name[1] == 'f') return kTokIf;
      return -1;
    case 3:
      return name == "and" ? kTokAnd : -1;
    case 5:
      return name == "while" ? kTokWhile : -1;
    default:
      return -1;
  }
}
}  // namespace

bool TActionInterpreter::IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool TActionInterpreter::IsDigit(char c) { return c >= '0' && c <= '9'; }

// Newlines, tabs and carriage returns are removed before scanning, so FPos, FLength and the text
// shown by ReportError all refer to the stripped text, and a name broken across lines reads as one
// (for example "ab", newline, "cd" gives "abcd"). The previous tree is deleted first.
void TActionInterpreter::LoadScript(const std::string& text) {
  FPos = 0;
  FRecording = false;
  DeleteTree(FTree);
  FSource = text;
  RemoveAll(FSource, '\n');
  RemoveAll(FSource, '\t');
  RemoveAll(FSource, '\r');
  FLength = static_cast<int>(FSource.size());
  FPrevChar = '\0';
  FChar = FLength > 0 ? FSource[0] : '\0';
  FNesting = 0;
  FRefused = false;
}

// FPos is the index of FChar. This returns the next character, or NUL at the end. Once the end is
// reached, FPos is set to FLength + 1, so NextToken's FPos < FLength test fails from then on.
char TActionInterpreter::ReadChar() {
  if (FPos >= FLength) {
    FPos = FLength + 1;
    return '\0';
  }
  ++FPos;
  return FPos < FLength ? FSource[FPos] : '\0';
}

// The character is added to FTokenText only while recording. FPrevChar lets the string scan see an
// "&" just before a quote.
void TActionInterpreter::TakeChar() {
  FPrevChar = FChar;
  if (FRecording) FTokenText += FChar;
  FChar = ReadChar();
}

void TActionInterpreter::SkipBlank() {
  if (IsBlank(FChar)) TakeChar();
}

int TActionInterpreter::ReadToken() {
  // Recording is off while blanks are skipped, so they never enter FTokenText.
  FRecording = false;
  while (IsBlank(FChar)) SkipBlank();
  FRecording = true;
  FTokenText.clear();
  int t = ScanToken();
  // Keywords are checked before functions, so a function named like a keyword is never found. Any
  // other name gets a "$" in front (for example "x" becomes "$x") and is registered just as a "$"
  // name is.
  if (t == kTokName) {
    const int keyword = KeywordToken(FTokenText);
    if (keyword >= 0) t = keyword;
    else if (FindFunction(FTokenText) >= 0) t = kTokFunction;
    else {
      FTokenText = "$" + FTokenText;
      SetVariable(FTokenText, 0, kTypeReal, "1");
      t = kTokVariable;
    }
  }
  FToken = t;
  return t;
}

int TActionInterpreter::ScanToken() {
  auto single = [this](int code) {
    TakeChar();
    return code;
  };
  // FTokenText starts empty here and grows with each TakeChar, so every token's text is exactly
  // the characters it took.
  char c = FChar;
  if (c == '\0') {
    // The terminating NUL; a NUL inside the text ends the script just the same.
    FPos = FLength + 1;
    return kTokEof;
  }
  switch (c) {
    case '!': return single(kTokBang);
    case '#': return single(kTokHash);
    case '$':
      TakeChar();
      while (IsLowerLetter(FChar) || IsDigit(FChar) || FChar == '_') TakeChar();
      SetVariable(FTokenText, 0, kTypeReal, "1");
      return kTokVariable;
    // The token keeps both quotes. A quote right after "&" does not end the string, and
    // ParseString turns "&'" back into "'". A string with no closing quote runs to the end of the
    // script.
    case '\'':
      TakeChar();
      while ((FChar != '\'' || FPrevChar == '&') && FPos < FLength) TakeChar();
      TakeChar();
      return kTokString;
    case '(': return single(kTokOpenParen);
    case ')': return single(kTokCloseParen);
    case '*': return single(kTokTimes);
    case '+': return single(kTokPlus);
    case ',': return single(kTokComma);
    case '-': return single(kTokMinus);
    case '.': return single(kTokPoint);
    case '/': return single(kTokDivide);
    case ':': return single(kTokColon);
    // "<=" and "<>" are single tokens. A lone "=" is assignment and "==" is comparison.
    case '<':
      TakeChar();
      if (FChar == '=') return single(kTokLessEqual);
      if (FChar == '>') return single(kTokNotEqual);
      return kTokLess;
    case '=':
      TakeChar();
      if (FChar == '=') return single(kTokEqual);
      return kTokAssign;
    case '>':
      TakeChar();
      if (FChar == '=') return single(kTokGreaterEqual);
      return kTokGreater;
    case '@': return single(kTokAt);
    case '[': return single(kTokOpenBracket);
    case ']': return single(kTokCloseBracket);
    case '|': return single(kTokBar);
    default: break;
  }
  // A number here is digits only. The decimal point is its own token, and ParseNumber joins the
  // two parts.
  if (IsDigit(c)) {
    TakeChar();
    while (IsDigit(FChar)) TakeChar();
    return kTokNumber;
  }
  if (c == '_' || IsLowerLetter(c)) {
    TakeChar();
    while (IsLowerLetter(FChar) || IsDigit(FChar) || FChar == '_') TakeChar();
    return kTokName;
  }
  // Upper-case letters, ";", "&", double quotes and every byte of a multi-byte UTF-8 character.
  return single(kTokError);
}

bool TActionInterpreter::NextToken() {
  if (FRefused) {
    FToken = kTokEof;
    return false;
  }
  // After the last token, FPos has reached FLength, so this gives eof without scanning. Trailing
  // blanks reach ScanToken's NUL case instead.
  if (FPos < FLength) {
    ReadToken();
    return true;
  }
  FChar = '\0';
  FToken = kTokEof;
  return false;
}

bool TActionInterpreter::Expect(int token) {
  // A refused script unwinds silently: its one message has been shown.
  if (FRefused) return NextToken();
  // A wrong token is reported but still consumed, so parsing goes on and can report more than one
  // message.
  if (FToken != token) ReportError("It was waiting for " + FTokenNames[token], FTokenNames[FToken]);
  return NextToken();
}

void TActionInterpreter::ReportError(const std::string& message, const std::string& tokenName) {
  // The "&" goes before the last character taken. For "a+b", after "+" is read, FPos is 2, so the
  // text shows "a&+b". The clamp keeps FPos = FLength + 1 within the text.
  int split = FPos - 1;
  if (split < 0) split = 0;
  if (split > FLength) split = FLength;
  std::string first = FSource.substr(0, static_cast<size_t>(split));
  std::string second = FSource.substr(static_cast<size_t>(split));
  ShowMessage("Error in Token '" + tokenName + "' - " + message + "\n\n" + first + "&" + second + "\n\n" + FSource);
}
