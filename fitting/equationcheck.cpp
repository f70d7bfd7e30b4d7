// Checks that an equation reads as a whole before it is fitted, and looks for what it likely gets wrong.
//
// The interpreter's parser reports a fault in English, reads on and runs whatever it understood; it
// stops without a word at a token that cannot start a command and leaves holes for missing operands.
// The review reads the same token stream (the interpreter's own lexer, in a scratch interpreter) with
// a strict copy of the grammar that stops at the first fault and knows where every token came from
// in the text as the user typed it.
#include "equationcheck.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "fitengine.h"
#include "tactioninterpreter.h"
#include "messagetext.h"

namespace {

// Drops the messages of the scratch interpreters: the review reads tokens and looks up names, nothing it
// does shows one.
class TSilentHost : public TInterpreterHost {
 public:
  // Every prompt is refused: InputQuery and ConfirmYesNo answer false and messages are dropped.
  void ShowMessage(const std::string&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// A token of the model text; Start and End are offsets in the model text.
struct TReviewToken {
  int Code = kTokEof;
  std::string Text;
  // Start and End span [Start, End). End is where the lexer stopped after the token.
  int Start = 0;
  int End = 0;
};

enum TReviewNodeKind {
  kRnSet,
  kRnIf,
  kRnWhile,
  kRnExpressionCommand,
  kRnList,
  kRnBinary,
  kRnSign,
  kRnGroup,  // an expression written in parentheses
  kRnInteger,
  kRnReal,
  kRnString,
  kRnVariable,
  kRnCall,
  kRnView,
  kRnModel,
};

// A node of the review's tree. Children are indexes into the node pool, -1 for none.
struct TReviewNode {
  TReviewNodeKind Kind = kRnSet;
  int Token = -1;  // the node's own token: operator, sign, name, number, function
  int Start = 0;   // span in the model text
  int End = 0;
  // What A, B and C hold depends on Kind. Set: target and value. If: condition, then and else.
  // While: condition and body. List: earlier list and next command. Binary: left and right. Sign,
  // group and model: operand in A. View: name, part and value.
  int A = -1, B = -1, C = -1;
  std::vector<int> Arguments;  // a call's arguments
};

// Where the first fault lies (offset in the model text) and what it is.
struct TSyntaxFault {
  int Position = 0;
  std::string What;
};

// The equation as the fit reads it (brackets as parentheses, "y'" as "y", no line breaks or tabs),
// with the offset in the typed text of every character.
struct TModelText {
  std::string Text;
  // Entry i holds the position in the bracket-rewritten text of model character i. Characters
  // dropped by BuildModelText get no entry.
  std::vector<int> Origin;  // one more entry than Text: the end of the typed text
};

TModelText BuildModelText(const std::string& equation) {
  TModelText m;
  // Brackets are rewritten first, so the scan sees the same characters ModelText does.
  const std::string rewritten = RewriteBrackets(equation);
  for (size_t i = 0; i < rewritten.size(); ++i) {
    const char c = rewritten[i];
    // Dropped characters get no Origin entry, so each kept character still maps to its own
    // position.
    if (c == '\n' || c == '\t' || c == '\r') continue;
    // "y'" is read as "y": the quote after a written "y" is dropped, as ModelText does.
    if (c == '\'' && i > 0 && rewritten[i - 1] == 'y') continue;
    m.Text.push_back(c);
    m.Origin.push_back(static_cast<int>(i));
  }
  // The extra entry lets an offset equal to Text.size(), where the end token sits, map to the end
  // of the typed text.
  m.Origin.push_back(static_cast<int>(equation.size()));
  return m;
}


// The tokens of the model text as the interpreter's lexer reads them, up to the end of the text.
std::vector<TReviewToken> ReadTokens(TActionInterpreter& scratch, const std::string& text) {
  std::vector<TReviewToken> tokens;
  // The lexer state (FSource, FPos, FToken) belongs to the scratch interpreter, so reading tokens
  // never touches a fitting interpreter.
  scratch.LoadScript(text);
  int previousEnd = 0;
  const int length = scratch.FLength;
  // The lexer reports only where a token ends (FPos). Each token's start is therefore taken as the
  // previous end with the following spaces skipped.
  while (scratch.NextToken() && scratch.FToken != kTokEof) {
    TReviewToken t;
    t.Code = scratch.FToken;
    t.Text = scratch.FTokenText;
    // Blanks left after the removal of line breaks and tabs are spaces only.
    int start = previousEnd;
    while (start < length && scratch.FSource[static_cast<size_t>(start)] == ' ') ++start;
    t.Start = start;
    // The end is clamped into [start, length], so every span is well formed even if FPos runs past
    // the text.
    t.End = std::clamp(scratch.FPos, start, length);
    previousEnd = t.End;
    tokens.push_back(std::move(t));
  }
  // An end token is always appended at the text's length. The list is never empty, and the parser
  // can always stand on a valid token.
  TReviewToken eof;
  eof.Start = eof.End = length;
  tokens.push_back(eof);
  return tokens;
}

// Thrown at the first fault: the review stops reading there.
struct TStop {};

// This is a range test on token codes, so it relies on kTokVariable through kTokWhile being
// consecutive codes.
bool IsCommandStart(int code) { return code >= kTokVariable && code <= kTokWhile; }
// Operators that bind as loosely as + or more loosely: sums, comparisons, and/or. Warn uses this
// to tell when a leading sign swallows more than one term.
bool IsSumOrLooser(int code) {
  return code == kTokPlus || code == kTokMinus || (code >= kTokGreater && code <= kTokNotEqual) || code == kTokAnd ||
         code == kTokOr;
}

// The strict reading of an equation: the interpreter's grammar, stopping at the first fault.
class TReviewParser {
 public:
  // The equation, model text and scratch interpreter are held by reference and must outlive the
  // parser. TReading and ReviewEquation keep them alive together.
  TReviewParser(const std::string& equation, const TModelText& model, std::vector<TReviewToken> tokens,
                const TActionInterpreter& scratch)
      : FEquation(equation), FModel(model), FTokens(std::move(tokens)), FScratch(scratch) {}

  // Nodes are created after their children, so a parent always has a higher index than the nodes
  // it points to.
  std::vector<TReviewNode> Nodes;
  // Each command that starts with a variable records its target here. Warn uses the list to find
  // an assignment to y and to skip targets when looking for unmapped columns.
  std::vector<int> SetTargets;  // variable nodes assigned to
  TSyntaxFault Fault;

  // The program's root node, or -1 with Fault set.
  int Read() {
    // Every fault throws TStop through Fail, so the first fault ends the reading and leaves Fault
    // filled in.
    try {
      if (Cur().Code == kTokEof) Fail(Cur().Start, TranslateText("Review", "a equação está vazia"));
      const int list = ParseCommandList();
      // A complete command list followed by anything but the end means a token that continues
      // nothing.
      if (Cur().Code != kTokEof) StrayToken();
      return list;
    } catch (const TStop&) {
      return -1;
    }
  }

  const std::vector<TReviewToken>& Tokens() const { return FTokens; }

  // The typed text of a span of the model text.
  std::string Typed(int start, int end) const {
    // The span's ends are clamped and mapped through Origin. The result runs from the typed
    // position of the first character to that of the last, inclusive.
    const int from = FModel.Origin[static_cast<size_t>(std::clamp(start, 0, static_cast<int>(FModel.Text.size())))];
    // An empty or reversed span gives an empty string.
    if (end <= start) return {};
    const int last = FModel.Origin[static_cast<size_t>(std::clamp(end - 1, 0, static_cast<int>(FModel.Text.size())))];
    return FEquation.substr(static_cast<size_t>(from), static_cast<size_t>(last - from + 1));
  }
  std::string TypedToken(int index) const { return Typed(FTokens[static_cast<size_t>(index)].Start, FTokens[static_cast<size_t>(index)].End); }
  std::string TypedNode(int node) const { return Typed(Nodes[static_cast<size_t>(node)].Start, Nodes[static_cast<size_t>(node)].End); }

 private:
  // FIndex never passes the end token, because Advance stops there. Cur() therefore stays valid
  // after the text runs out.
  const TReviewToken& Cur() const { return FTokens[FIndex]; }
  // At index 0 there is no earlier token, so the first token stands in.
  const TReviewToken& Previous() const { return FTokens[FIndex > 0 ? FIndex - 1 : 0]; }
  int CurIndex() const { return static_cast<int>(FIndex); }
  void Advance() {
    if (FIndex + 1 < FTokens.size()) ++FIndex;
  }
  // Used as a node's end: the end of the last consumed token. Before any token is consumed it
  // gives an empty span at the current token.
  int PreviousEnd() const { return FIndex > 0 ? FTokens[FIndex - 1].End : Cur().Start; }

  [[noreturn]] void Fail(int position, const std::string& what) {
    Fault.Position = position;
    Fault.What = what;
    throw TStop{};
  }

  // Quoted as typed; the end of the text is named as such.
  std::string Quoted(const TReviewToken& t) const {
    if (t.Code == kTokEof) return TranslateText("Review", "o fim da equação");
    return "'" + Typed(t.Start, t.End) + "'";
  }
  std::string Quoted(size_t index) const { return Quoted(FTokens[index]); }

  // The character (1-based, as counted by a reader) of a model-text offset.
  std::string CharacterNumber(int modelOffset) const {
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so a multibyte
    // character counts once. For example, a two-byte letter followed by '=' puts the '=' at
    // character 2.
    const int typed = FModel.Origin[static_cast<size_t>(std::clamp(modelOffset, 0, static_cast<int>(FModel.Text.size())))];
    int count = 0;
    for (int i = 0; i < typed; ++i)
      if ((static_cast<unsigned char>(FEquation[static_cast<size_t>(i)]) & 0xC0) != 0x80) ++count;
    return std::to_string(count + 1);
  }

  int NewNode(TReviewNodeKind kind, int token, int start) {
    TReviewNode n;
    n.Kind = kind;
    n.Token = token;
    n.Start = start;
    // The node ends at the last consumed token, so it must be created right after its last token
    // is read.
    n.End = PreviousEnd();
    Nodes.push_back(std::move(n));
    return static_cast<int>(Nodes.size()) - 1;
  }

  void Enter() {
    // Depth is counted in ParseCommandList and ParsePrimary, which bounds the parser's recursion.
    // Leave is skipped when Fail throws, but the reading stops then anyway.
    if (++FNesting > kMaxParseNesting)
      Fail(Cur().Start, FillText(TranslateText("Review", "a equação aninha parênteses, sinais ou chamadas em mais de %1 níveis"), {std::to_string(kMaxParseNesting)}));
  }
  void Leave() { --FNesting; }

  // A token the lexer could not read: a character of no token.
  [[noreturn]] void BadCharacter(const TReviewToken& t) {
    // The error token's position is mapped to the typed text, so the suggestions quote exactly
    // what the user wrote.
    const size_t typedAt = static_cast<size_t>(FModel.Origin[static_cast<size_t>(t.Start)]);
    const unsigned char c = static_cast<unsigned char>(FEquation[typedAt]);
    // True when the bad character comes right after a number with no space between, as in an
    // exponent letter.
    const bool afterDigits = FIndex > 0 && Previous().Code == kTokNumber && Previous().End == t.Start;
    if (c == '^') {
      // With a plain name or number on each side, the call to write in its place.
      auto plain = [](const TReviewToken& o) { return o.Code == kTokVariable || o.Code == kTokNumber; };
      // A suggestion is built only when a plain name or number stands on each side. For example,
      // x^2 gives pow(x, 2) in place of x^2.
      if (FIndex > 0 && FIndex + 1 < FTokens.size() && plain(Previous()) && plain(FTokens[FIndex + 1])) {
        size_t last = FIndex + 1;
        // A number's fraction digits belong to it.
        if (FTokens[last].Code == kTokNumber && last + 2 < FTokens.size() && FTokens[last + 1].Code == kTokPoint &&
            FTokens[last + 2].Code == kTokNumber)
          last += 2;
        size_t first = FIndex - 1;
        // For 1.5^x the base is widened back over the number, point and fraction tokens in the
        // same way.
        if (first >= 2 && FTokens[first].Code == kTokNumber && FTokens[first - 1].Code == kTokPoint &&
            FTokens[first - 2].Code == kTokNumber)
          first -= 2;
        const std::string base = Typed(FTokens[first].Start, Previous().End);
        const std::string exponent = Typed(FTokens[FIndex + 1].Start, FTokens[last].End);
        Fail(t.Start, FillText(TranslateText("Review", "'^' não é um operador desta linguagem; escreva pow(%1, %2) em vez de %3"), {base, exponent, Typed(FTokens[first].Start, FTokens[last].End)}));
      }
      Fail(t.Start, TranslateText("Review", "'^' não é um operador desta linguagem; para potências use pow(base, expoente), "
                                            "por exemplo pow(x, 2) em vez de x^2"));
    }
    // An exponent letter right after digits means scientific notation, which the language does not
    // read.
    if ((c == 'E' || c == 'e') && afterDigits)
      Fail(t.Start, TranslateText("Review", "a notação com expoente (como 1E-5) não é lida; escreva o número por extenso "
                                            "(0.00001) ou use pow(10, -5)"));
    // The suggestion quotes the whole typed word, widened over letters, digits and '_', in lower
    // case, so Ka1 gives 'ka1'.
    if (c >= 'A' && c <= 'Z') {
      // The whole word, as it should be written.
      size_t from = typedAt, to = typedAt;
      auto word = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'; };
      while (from > 0 && word(FEquation[from - 1])) --from;
      while (to < FEquation.size() && word(FEquation[to])) ++to;
      std::string written = FEquation.substr(from, to - from), lower = written;
      for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      Fail(t.Start, FillText(TranslateText("Review", "'%1' tem letra maiúscula; os nomes são escritos em letras minúsculas (escreva '%2')"), {written, lower}));
    }
    // The character is taken whole, as its lead byte plus any continuation bytes, so the message
    // never quotes half of it.
    if (c >= 0x80) {
      // The whole UTF-8 character.
      size_t to = typedAt + 1;
      while (to < FEquation.size() && (static_cast<unsigned char>(FEquation[to]) & 0xC0) == 0x80) ++to;
      const std::string ch = FEquation.substr(typedAt, to - typedAt);
      // Characters often typed for minus, times, division or a superscript power each get the
      // plain operator or call to write instead. Any other non-ASCII character gets the general
      // naming rule.
      if (ch == "\u2212" || ch == "\u2013" || ch == "\u2014")
        Fail(t.Start, FillText(TranslateText("Review", "'%1' não é o sinal de menos; escreva '-'"), {ch}));
      if (ch == "\u00D7" || ch == "\u00B7" || ch == "\u22C5") Fail(t.Start, FillText(TranslateText("Review", "'%1' não é o sinal de vezes; escreva '*'"), {ch}));
      if (ch == "\u00F7") Fail(t.Start, FillText(TranslateText("Review", "'%1' não é o sinal de dividir; escreva '/'"), {ch}));
      if (ch == "\u00B2" || ch == "\u00B3") Fail(t.Start, FillText(TranslateText("Review", "'%1' não é lido; para potências use pow(base, expoente)"), {ch}));
      Fail(t.Start, FillText(TranslateText("Review", "o caractere '%1' não é lido; os nomes usam letras minúsculas sem acento, algarismos e '_'"), {ch}));
    }
    if (c == '"') Fail(t.Start, TranslateText("Review", "aspas duplas não são lidas; textos vão entre aspas simples"));
    if (c == ';') Fail(t.Start, TranslateText("Review", "';' não separa comandos; escreva um comando depois do outro, separados por um espaço"));
    // Any other unread character is quoted as a single byte.
    Fail(t.Start, FillText(TranslateText("Review", "o caractere '%1' não é lido nas equações"), {std::string(1, static_cast<char>(c))}));
  }

  // An operand is missing where the current token stands; after names what comes before.
  [[noreturn]] void MissingOperand(const std::string& after) {
    // When the missing operand sits on an unreadable character, that character is the better
    // explanation, so it is reported instead.
    if (Cur().Code == kTokError) BadCharacter(Cur());
    if (Cur().Code == kTokEof) Fail(Cur().Start, FillText(TranslateText("Review", "falta um valor depois de %1, no fim da equação"), {after}));
    Fail(Cur().Start, FillText(TranslateText("Review", "falta um valor entre %1 e %2"), {after, Quoted(FIndex)}));
  }

  // A token that continues nothing read so far.
  [[noreturn]] void StrayToken() {
    const TReviewToken& t = Cur();
    if (t.Code == kTokError) BadCharacter(t);
    const std::string head = FillText(TranslateText("Review", "a leitura parou em %1"), {Quoted(FIndex)});
    const bool afterOperand = FIndex > 0;
    // A comma between two numbers, as in 1,5, is taken as a decimal comma, and 1.5 is suggested.
    if (t.Code == kTokComma && afterOperand && Previous().Code == kTokNumber && FIndex + 1 < FTokens.size() &&
        FTokens[FIndex + 1].Code == kTokNumber)
      Fail(t.Start, head + FillText(TranslateText("Review", ": a vírgula não separa decimais; escreva %1.%2 em vez de %3"), {TypedToken(CurIndex() - 1), TypedToken(CurIndex() + 1), Typed(Previous().Start, FTokens[FIndex + 1].End)}));
    if (t.Code == kTokCloseParen) Fail(t.Start, head + TranslateText("Review", ": não há '(' aberto para ele fechar"));
    // A name written against '(' was read as a variable, not a function, so it is not a known
    // function.
    if (t.Code == kTokOpenParen && afterOperand && Previous().Code == kTokVariable && Previous().End == t.Start)
      Fail(t.Start, head + FillText(TranslateText("Review", ": '%1' não é uma função conhecida"), {TypedToken(CurIndex() - 1)}));
    // A group, number or text right after another token means an operator is missing between them.
    if ((t.Code == kTokOpenParen || t.Code == kTokNumber || t.Code == kTokString) && afterOperand)
      Fail(t.Start, head + TranslateText("Review", ": falta um operador (como '*' ou '+') antes dele"));
    Fail(t.Start, head + TranslateText("Review", ", que não continua a equação"));
  }

  // Consumes a token of the given code or fails with the message.
  void Require(int code, const std::string& what) {
    if (Cur().Code != code) {
      if (Cur().Code == kTokError) BadCharacter(Cur());
      Fail(Cur().Start, what + (Cur().Code == kTokEof ? TranslateText("Review", ", no fim da equação") : FillText(TranslateText("Review", ", antes de %1"), {Quoted(FIndex)})));
    }
    Advance();
  }

  int ParseCommandList() {
    Enter();
    // Only the first command of a list is marked first. That changes the message when a later
    // command starts with a bare name.
    int list = ParseCommand(true);
    while (IsCommandStart(Cur().Code)) {
      // Commands are chained to the left: A B C becomes List(List(A, B), C), and every list node
      // starts at its first command.
      const int start = list >= 0 ? Nodes[static_cast<size_t>(list)].Start : Cur().Start;
      const int command = ParseCommand(false);
      const int node = NewNode(kRnList, -1, start);
      Nodes[static_cast<size_t>(node)].A = list;
      Nodes[static_cast<size_t>(node)].B = command;
      list = node;
    }
    Leave();
    return list;
  }

  int ParseCommand(bool first) {
    const int start = Cur().Start;
    const int token = CurIndex();
    switch (Cur().Code) {
      case kTokVariable: {
        // The target is recorded before '=' is checked. A fault here still ends the reading, so a
        // failed target is never used.
        const int target = NewLeaf(kRnVariable);
        SetTargets.push_back(target);
        if (Cur().Code != kTokAssign) {
          if (Cur().Code == kTokError) BadCharacter(Cur());
          const TReviewToken& name = FTokens[static_cast<size_t>(token)];
          // A variable token carries a leading '$' (see the "$y" test in Warn). A name like e5
          // written right after digits therefore comes from 1e5, split into the number 1 and the
          // name e5.
          const bool exponent = token > 0 && FTokens[static_cast<size_t>(token) - 1].Code == kTokNumber &&
                                FTokens[static_cast<size_t>(token) - 1].End == name.Start && name.Text.size() > 2 &&
                                name.Text[1] == 'e' &&
                                std::all_of(name.Text.begin() + 2, name.Text.end(), [](char c) { return c >= '0' && c <= '9'; });
          if (exponent)
            Fail(name.Start, TranslateText("Review", "a notação com expoente (como 1e5) não é lida; escreva o número por "
                                                     "extenso (100000) ou use pow(10, 5)"));
          // In a later command, a bare name most likely continues the previous expression. For
          // example, in "y = a b" the name b needs an operator before it, or an '=' after it if a
          // new assignment starts there.
          if (!first)
            Fail(name.Start, FillText(TranslateText("Review", "falta um operador (como '*' ou '+') antes de %1, ou um '=' depois dele se ali começa outra atribuição"), {Quoted(static_cast<size_t>(token))}));
          Fail(Cur().Start, FillText(TranslateText("Review", "falta '=' depois de %1"), {Quoted(static_cast<size_t>(token))}) +
                                (Cur().Code == kTokEof ? TranslateText("Review", ", no fim da equação") : FillText(TranslateText("Review", ", antes de %1"), {Quoted(FIndex)})));
        }
        Advance();
        const int value = ParseLogical();
        // ParseLogical returns -1 when no operand stands where one is needed.
        if (value < 0) MissingOperand("'='");
        const int node = NewNode(kRnSet, token, start);
        Nodes[static_cast<size_t>(node)].A = target;
        Nodes[static_cast<size_t>(node)].B = value;
        return node;
      }
      case kTokIf: {
        Advance();
        // Either '[' or '(' opens an if, and the matching kinds close it at the end.
        if (Cur().Code == kTokOpenBracket || Cur().Code == kTokOpenParen) Advance();
        else Require(kTokOpenParen, TranslateText("Review", "falta '(' depois de 'if'"));
        const int condition = ParseLogical();
        if (condition < 0) MissingOperand("'if('");
        // The message names the character where the if starts, so an if nested in a long equation
        // can be found.
        Require(kTokComma, FillText(TranslateText("Review", "falta ',' depois da condição do 'if' do caractere %1"), {CharacterNumber(start)}));
        const int thenPart = ParseCommandList();
        int elsePart = -1;
        // The else part is optional. It is present only when a second comma follows the then part.
        if (Cur().Code == kTokComma) {
          Advance();
          elsePart = ParseCommandList();
        }
        if (Cur().Code == kTokCloseBracket || Cur().Code == kTokCloseParen) Advance();
        else Require(kTokCloseParen, FillText(TranslateText("Review", "falta ')' para fechar o 'if' do caractere %1"), {CharacterNumber(start)}));
        const int node = NewNode(kRnIf, token, start);
        Nodes[static_cast<size_t>(node)].A = condition;
        Nodes[static_cast<size_t>(node)].B = thenPart;
        Nodes[static_cast<size_t>(node)].C = elsePart;
        return node;
      }
      case kTokWhile: {
        Advance();
        // Unlike if, a while is accepted only with '[' and ']'.
        Require(kTokOpenBracket, TranslateText("Review", "falta '[' depois de 'while' (numa equação, colchetes são lidos como parênteses)"));
        const int condition = ParseLogical();
        if (condition < 0) MissingOperand("'while['");
        Require(kTokComma, FillText(TranslateText("Review", "falta ',' depois da condição do 'while' do caractere %1"), {CharacterNumber(start)}));
        const int body = ParseCommandList();
        Require(kTokCloseBracket, FillText(TranslateText("Review", "falta ']' para fechar o 'while' do caractere %1"), {CharacterNumber(start)}));
        const int node = NewNode(kRnWhile, token, start);
        Nodes[static_cast<size_t>(node)].A = condition;
        Nodes[static_cast<size_t>(node)].B = body;
        return node;
      }
      // These tokens start expressions, so a command may be just an expression whose result is
      // discarded.
      case kTokAt:
      case kTokHash:
      case kTokFunction:
      case kTokBang: {
        const int expression = ParseLogical();
        const int node = NewNode(kRnExpressionCommand, token, start);
        Nodes[static_cast<size_t>(node)].A = expression;
        return node;
      }
      // Fail never returns, so no case falls through into the next.
      case kTokEof:
        Fail(Cur().Start, TranslateText("Review", "falta um comando no fim da equação"));
      case kTokError:
        BadCharacter(Cur());
      default:
        // Only the very first token of the equation gets the hint that an equation starts with
        // what it computes.
        if (first && FIndex == 0)
          Fail(Cur().Start, FillText(TranslateText("Review", "%1 não começa um comando; a equação começa pelo que ela calcula, como 'y = '"), {Quoted(FIndex)}));
        Fail(Cur().Start, FillText(TranslateText("Review", "esperava um comando, mas encontrou %1"), {Quoted(FIndex)}));
    }
  }

  int NewLeaf(TReviewNodeKind kind) {
    const int token = CurIndex();
    const int start = Cur().Start;
    Advance();
    return NewNode(kind, token, start);
  }

  // One level of left-associative binary operators over the next tighter level.
  template <typename Next, typename IsOperator>
  int ParseChain(Next next, IsOperator isOperator) {
    // next is a member-function pointer to the next tighter level. The loop builds
    // left-associative trees: a-b-c becomes (a-b)-c.
    int left = (this->*next)();
    while (isOperator(Cur().Code)) {
      const int op = CurIndex();
      // An operator with nothing before it, as in "y = *2", is reported here.
      if (left < 0) Fail(Cur().Start, FillText(TranslateText("Review", "falta um valor antes de %1"), {Quoted(FIndex)}));
      Advance();
      const int right = (this->*next)();
      if (right < 0) MissingOperand(Quoted(static_cast<size_t>(op)));
      const int node = NewNode(kRnBinary, op, Nodes[static_cast<size_t>(left)].Start);
      Nodes[static_cast<size_t>(node)].A = left;
      Nodes[static_cast<size_t>(node)].B = right;
      left = node;
    }
    return left;
  }

  int ParseLogical() {
    // Levels from loosest to tightest: and/or, comparisons, sums, products, then primaries.
    return ParseChain(&TReviewParser::ParseComparison, [](int c) { return c == kTokAnd || c == kTokOr; });
  }
  int ParseComparison() {
    return ParseChain(&TReviewParser::ParseSum, [](int c) { return c >= kTokGreater && c <= kTokNotEqual; });
  }
  int ParseSum() {
    return ParseChain(&TReviewParser::ParseProduct, [](int c) { return c == kTokPlus || c == kTokMinus; });
  }
  int ParseProduct() {
    return ParseChain(&TReviewParser::ParsePrimary, [](int c) { return c == kTokTimes || c == kTokDivide; });
  }

  // view-name -> function | primary
  int ParseViewName(const std::string& after) {
    // A function token after '@', '#' or ':' is taken as a bare name, not parsed as a call.
    if (Cur().Code == kTokFunction) return NewLeaf(kRnString);
    const int name = ParsePrimary();
    if (name < 0) MissingOperand(after);
    return name;
  }

  int ParsePrimary() {
    Enter();
    const int start = Cur().Start;
    const int token = CurIndex();
    int result = -1;
    switch (Cur().Code) {
      case kTokPlus:
      case kTokMinus: {
        Advance();
        // The sign's operand is read with the loosest level. A leading sign therefore covers
        // everything after it: -a+b is -(a+b). Warn reports this case.
        const int operand = ParseLogical();
        if (operand < 0) MissingOperand(FillText(TranslateText("Review", "o sinal %1"), {Quoted(static_cast<size_t>(token))}));
        result = NewNode(kRnSign, token, start);
        Nodes[static_cast<size_t>(result)].A = operand;
        break;
      }
      case kTokOpenParen: {
        Advance();
        const int inner = ParseLogical();
        if (inner < 0) MissingOperand(Quoted(static_cast<size_t>(token)));
        Require(kTokCloseParen, FillText(TranslateText("Review", "falta ')' para fechar o %1 do caractere %2"), {Quoted(static_cast<size_t>(token)), CharacterNumber(start)}));
        result = NewNode(kRnGroup, token, start);
        Nodes[static_cast<size_t>(result)].A = inner;
        break;
      }
      case kTokNumber: {
        Advance();
        // The lexer gives integer digits, the point and the fraction digits as separate tokens. A
        // number with a point becomes a real node, which Warn's integer-division check relies on.
        if (Cur().Code == kTokPoint) {
          Advance();
          // A point with no fraction digits after it, as in "2.", is a fault.
          if (Cur().Code != kTokNumber)
            Fail(Cur().Start, FillText(TranslateText("Review", "falta a parte decimal depois de '%1'"), {Typed(start, PreviousEnd())}));
          Advance();
          result = NewNode(kRnReal, token, start);
        } else {
          result = NewNode(kRnInteger, token, start);
        }
        break;
      }
      case kTokString: result = NewLeaf(kRnString); break;
      case kTokVariable: result = NewLeaf(kRnVariable); break;
      // A view reference is a name, an optional ":part" and an optional "= value"; parts that are
      // not written stay -1.
      case kTokAt: {
        Advance();
        const int name = ParseViewName("'@'");
        int part = -1, value = -1;
        if (Cur().Code == kTokColon) {
          Advance();
          part = ParseViewName("':'");
        }
        if (Cur().Code == kTokAssign) {
          Advance();
          value = ParseLogical();
          if (value < 0) MissingOperand("'='");
        }
        result = NewNode(kRnView, token, start);
        Nodes[static_cast<size_t>(result)].A = name;
        Nodes[static_cast<size_t>(result)].B = part;
        Nodes[static_cast<size_t>(result)].C = value;
        break;
      }
      case kTokHash: {
        Advance();
        const int name = ParseViewName("'#'");
        result = NewNode(kRnModel, token, start);
        Nodes[static_cast<size_t>(result)].A = name;
        break;
      }
      case kTokFunction: result = ParseCall(); break;
      case kTokBang: {
        Advance();
        // '!' takes only a function name; no argument list is read after it.
        Require(kTokFunction, TranslateText("Review", "falta o nome de uma função depois de '!'"));
        result = NewNode(kRnCall, token, start);
        break;
      }
      // Any other token leaves the result at -1, and the caller reports the missing operand with
      // its own context.
      default: break;
    }
    Leave();
    return result;
  }

  int ParseCall() {
    const int token = CurIndex();
    const int start = Cur().Start;
    const std::string name = Cur().Text;
    // The expected count of arguments comes from the scratch interpreter's function table. It
    // stays -1 for an unknown name, and then the count is not checked.
    const int index = FScratch.FindFunction(name);
    const int expected = index >= 0 ? FScratch.FFunctions[static_cast<size_t>(index)]->ArgCount : -1;
    Advance();
    if (Cur().Code != kTokOpenParen) {
      // A function that takes no arguments, written without parentheses, gets the exact fix to
      // write.
      if (expected == 0)
        Fail(Cur().Start, FillText(TranslateText("Review", "'%1' é uma função; escreva %1()"), {name}));
      Require(kTokOpenParen, FillText(TranslateText("Review", "falta '(' depois da função '%1'"), {name}));
    }
    Advance();
    std::vector<int> arguments;
    // The first argument may be absent, as in f(). A comma with nothing before it, as in f(,x),
    // fails in the loop.
    const int firstArgument = ParseLogical();
    if (firstArgument >= 0) arguments.push_back(firstArgument);
    while (Cur().Code == kTokComma) {
      if (firstArgument < 0) Fail(Cur().Start, FillText(TranslateText("Review", "falta um valor antes de %1"), {Quoted(FIndex)}));
      const int comma = CurIndex();
      Advance();
      const int argument = ParseLogical();
      if (argument < 0) MissingOperand(Quoted(static_cast<size_t>(comma)));
      arguments.push_back(argument);
    }
    // With no first argument, only ')' may follow.
    if (firstArgument < 0 && Cur().Code != kTokCloseParen) {
      if (Cur().Code == kTokError) BadCharacter(Cur());
      if (Cur().Code == kTokEof)
        Fail(Cur().Start, FillText(TranslateText("Review", "falta ')' para fechar a chamada de %1 do caractere %2, no fim da equação"), {name, CharacterNumber(start)}));
      Fail(Cur().Start, FillText(TranslateText("Review", "falta um valor depois de '%1(', antes de %2"), {name, Quoted(FIndex)}));
    }
    Require(kTokCloseParen, FillText(TranslateText("Review", "falta ')' para fechar a chamada de %1 do caractere %2"), {name, CharacterNumber(start)}));
    // The count is checked after the call is closed. For example, a function listed with 2
    // arguments and called with one gives a message saying it takes 2 values and gets 1 value
    // here.
    if (expected >= 0 && static_cast<int>(arguments.size()) != expected) {
      auto count = [](int n) {
        return n == 1 ? TranslateText("Review", "1 valor") : FillText(TranslateText("Review", "%1 valores"), {std::to_string(n)});
      };
      Fail(start, FillText(TranslateText("Review", "%1 recebe %2, e aqui recebe %3"), {name, count(expected), count(static_cast<int>(arguments.size()))}));
    }
    const int node = NewNode(kRnCall, token, start);
    Nodes[static_cast<size_t>(node)].Arguments = std::move(arguments);
    return node;
  }

  const std::string& FEquation;
  const TModelText& FModel;
  std::vector<TReviewToken> FTokens;
  const TActionInterpreter& FScratch;
  size_t FIndex = 0;
  int FNesting = 0;
};

// The text around a typed offset, with the place marked.
std::string Excerpt(const std::string& equation, int typedOffset) {
  // Up to 24 bytes are shown on each side. Each cut is moved back onto a UTF-8 lead byte so no
  // character is split.
  constexpr size_t kSide = 24;
  const size_t at = static_cast<size_t>(std::clamp(typedOffset, 0, static_cast<int>(equation.size())));
  auto boundary = [&equation](size_t i) {
    while (i > 0 && i < equation.size() && (static_cast<unsigned char>(equation[i]) & 0xC0) == 0x80) --i;
    return i;
  };
  const size_t from = at > kSide ? boundary(at - kSide) : 0;
  const size_t to = boundary(std::min(equation.size(), at + kSide));
  std::string before = equation.substr(from, at - from), after = equation.substr(at, to - at);
  for (std::string* part : {&before, &after})
    for (char& c : *part)
      if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  // An ellipsis marks each side that was cut, and a marker stands at the fault.
  return (from > 0 ? "…" : "") + before + "⟨aqui⟩" + after + (to < equation.size() ? "…" : "");
}

std::string WithoutDollar(const std::string& name) { return !name.empty() && name[0] == '$' ? name.substr(1) : name; }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Only ASCII letters are changed.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Trimmed(const std::string& text) {
  // Only spaces and tabs are trimmed. A text of nothing but those gives an empty string.
  const size_t from = text.find_first_not_of(" \t");
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

// The value of an integer literal, false when it is too long to hold.
bool IntegerValue(const std::string& digits, long long& value) {
  // Literals longer than 18 digits are refused, so std::stoll always stays within long long. 18
  // digits is below about 9.2e18.
  if (digits.empty() || digits.size() > 18) return false;
  value = std::stoll(digits);
  return true;
}

// The warnings of an equation that reads as a whole.
void Warn(const TReviewParser& parser, bool differential, const std::vector<std::string>& mappedSymbols,
          const std::vector<std::string>& columnCaptions, const std::vector<std::string>& expectedParameters,
          std::vector<std::string>& warnings) {
  const auto& nodes = parser.Nodes;
  const auto& tokens = parser.Tokens();
  auto node = [&nodes](int i) -> const TReviewNode& { return nodes[static_cast<size_t>(i)]; };
  auto tokenCode = [&tokens](int i) { return tokens[static_cast<size_t>(i)].Code; };

  // Variable token texts carry a leading '$', so an assignment to y shows as "$y".
  bool assignsY = false;
  for (int target : parser.SetTargets)
    if (tokens[static_cast<size_t>(node(target).Token)].Text == "$y") assignsY = true;

  // Assignment targets are kept as node indexes so the unmapped-column check below skips names
  // that are only being assigned.
  std::set<int> targets(parser.SetTargets.begin(), parser.SetTargets.end());
  // The warnings about places in the text, in the order of those places.
  std::vector<std::pair<int, std::string>> placed;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TReviewNode& n = nodes[i];
    if (n.Kind == kRnSign && node(n.A).Kind == kRnBinary && IsSumOrLooser(tokenCode(node(n.A).Token))) {
      // The sign takes in the whole expression to its right: -k*x + y0 is -(k*x + y0).
      int first = n.A;
      while (node(first).Kind == kRnBinary && IsSumOrLooser(tokenCode(node(first).Token))) first = node(first).A;
      const std::string sign = parser.TypedToken(n.Token);
      const std::string operand = parser.TypedNode(n.A);
      const std::string firstTerm = parser.TypedNode(first);
      const std::string rest = parser.Typed(node(first).End, node(n.A).End);
      placed.emplace_back(n.Start, FillText(TranslateText("Review", "%1%2 é lido como %1(%2): um sinal à frente vale para tudo o "
                                                                "que vem depois dele; se o sinal é só de %3, escreva (%1%3)%4."),
                                            {sign, operand, firstTerm, rest}));
    }
    if (n.Kind == kRnBinary && tokens[static_cast<size_t>(n.Token)].Code == kTokDivide &&
        node(n.A).Kind == kRnInteger && node(n.B).Kind == kRnInteger) {
      long long a = 0, b = 0;
      const bool known = IntegerValue(tokens[static_cast<size_t>(node(n.A).Token)].Text, a) &&
                         IntegerValue(tokens[static_cast<size_t>(node(n.B).Token)].Text, b);
      // Exact quotients such as 6/3 lose nothing and are not reported. 1/2 gives 0 and is reported
      // with that result.
      if (known && b != 0 && a % b == 0) continue;  // exact: nothing is lost
      const std::string left = parser.TypedNode(n.A), right = parser.TypedNode(n.B);
      // The integer result is quoted only when both literals could be read and the divisor is not
      // 0; otherwise the message leaves it out.
      placed.emplace_back(
          n.Start, known && b != 0
                       ? FillText(TranslateText("Review", "%1 divide dois números inteiros, e o resultado é inteiro (%2); "
                                                          "escreva %3.0/%4 para uma divisão com decimais."),
                                  {parser.TypedNode(static_cast<int>(i)), std::to_string(a / b), left, right})
                       : FillText(TranslateText("Review", "%1 divide dois números inteiros, e o resultado é inteiro; "
                                                          "escreva %2.0/%3 para uma divisão com decimais."),
                                  {parser.TypedNode(static_cast<int>(i)), left, right}));
    }
    if (n.Kind == kRnCall && n.Arguments.size() == 1 && node(n.Arguments[0]).Kind == kRnVariable) {
      const std::string function = tokens[static_cast<size_t>(n.Token)].Text;
      const std::string name = WithoutDollar(tokens[static_cast<size_t>(node(n.Arguments[0]).Token)].Text);
      // These aggregate calls read a whole mapped column, so an argument that is not a mapped
      // symbol has no column to read.
      if ((function == "max" || function == "min" || function == "sum" || function == "avg") &&
          !Contains(mappedSymbols, name))
        placed.emplace_back(n.Start, FillText(TranslateText("Review", "%1(%2) lê uma coluna mapeada para '%2', e nenhuma "
                                                                  "coluna do perfil está mapeada para esse símbolo."),
                                              {function, name}));
    }
  }
  // Nodes are created after their children, not in text order. Sorting by start puts the warnings
  // in text order, and the stable sort keeps discovery order at equal positions.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [position, text] : placed) warnings.push_back(std::move(text));
  if (!assignsY)
    warnings.push_back(TranslateText("Review", "A equação não dá valor a y: o ajuste lê o resultado em y, então escreva-a como 'y = ...'."));

  // A name that is the default symbol or the caption of a column not mapped to it: most likely a
  // column left out of the mapping, which would be fitted as a parameter.
  const size_t columns = std::max(mappedSymbols.size(), columnCaptions.size());
  const std::vector<std::string> defaults = DefaultSymbolsFor(static_cast<int>(columns));
  // Names to pass over: the mapped symbols, the expected parameters and those reported already.
  std::unordered_set<std::string> passed(mappedSymbols.begin(), mappedSymbols.end());
  passed.insert(expectedParameters.begin(), expectedParameters.end());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TReviewNode& n = nodes[i];
    if (n.Kind != kRnVariable || targets.count(static_cast<int>(i))) continue;
    const std::string name = WithoutDollar(tokens[static_cast<size_t>(n.Token)].Text);
    if (name.empty() || passed.count(name)) continue;
    // A differential model's integration sets x, y and x0 itself, so those names are never taken
    // for columns.
    if (differential && (name == "x" || name == "y" || name == "x0")) continue;
    for (size_t c = 0; c < columns; ++c) {
      const std::string caption = c < columnCaptions.size() ? Trimmed(columnCaptions[c]) : std::string();
      const bool byDefault = c < defaults.size() && defaults[c] == name;
      // A caption as the name, or in other letter case when it is more than one letter: "A" is a
      // common caption and "a" a common parameter.
      const bool byCaption = caption == name || (caption.size() > 1 && Lower(caption) == name);
      if (!byDefault && !byCaption) continue;
      const std::string mapped = c < mappedSymbols.size() ? mappedSymbols[c] : std::string();
      const std::string column = caption.empty()
                                     ? FillText(TranslateText("Review", "coluna %1"), {std::to_string(c + 1)})
                                     : FillText(TranslateText("Review", "coluna %1 (%2)"), {std::to_string(c + 1), caption});
      const std::string mappedTo = mapped.empty() ? TranslateText("Review", "para nenhum símbolo")
                                                  : FillText(TranslateText("Review", "para '%1'"), {mapped});
      warnings.push_back(FillText(byDefault ? TranslateText("Review", "'%1' não está no mapeamento: é o símbolo padrão da %2, que "
                                                                      "está mapeada %3. Sem mapeamento, '%1' será ajustado como um "
                                                                      "parâmetro.")
                                            : TranslateText("Review", "'%1' não está no mapeamento: é o nome da %2, que está mapeada "
                                                                      "%3. Sem mapeamento, '%1' será ajustado como um parâmetro."),
                                  {name, column, mappedTo}));
      // The name is recorded as reported, so a name repeated in the equation, or matching several
      // columns, gives one warning.
      passed.insert(name);
      // Only the first matching column is named.
      break;
    }
  }
}

// The review of the text alone: its fault, or its tree.
struct TReading {
  TModelText Model;
  TSilentHost Host;
  // Host is declared before Scratch, so it is built first and outlives the interpreter that points
  // to it.
  TActionInterpreter Scratch{&Host};
  // The parser holds references into Model and Scratch, so a TReading must stay in place while the
  // parser is used.
  std::unique_ptr<TReviewParser> Parser;
  int Root = -1;
};

void Read(const std::string& equation, TReading& reading) {
  // The model text is stored before the tokens are read, so the parser's reference to it sees the
  // final text.
  reading.Model = BuildModelText(equation);
  // The lexer reads up to a NUL; the review reads the same text.
  std::vector<TReviewToken> tokens = ReadTokens(reading.Scratch, reading.Model.Text);
  reading.Parser = std::make_unique<TReviewParser>(equation, reading.Model, std::move(tokens), reading.Scratch);
  reading.Root = reading.Parser->Read();
}

}  // namespace

std::string ModelText(const std::string& equation) {
  std::string model = RewriteBrackets(equation);
  // Left to right, each written "y'" once: the "y" a replacement leaves does not pair with a following
  // quote, so "y''" becomes "y'" (which then fails to read) rather than "y".
  for (size_t pos = 0; (pos = model.find("y'", pos)) != std::string::npos; ++pos) model.erase(pos + 1, 1);
  return model;
}

std::string EquationSyntaxProblem(const std::string& equation) {
  // The review runs with no mapped symbols, because only its syntax error is used here.
  const TEquationReview review = ReviewEquation(equation, {});
  if (review.SyntaxError.empty()) return {};
  // The heading names the equation; the review's own heading would say "Erro de sintaxe" twice.
  const std::string heading = TranslateText("Review", "Erro de sintaxe no caractere");
  std::string where = review.SyntaxError;
  // rfind with position 0 is a prefix test. A message starting with the review's heading has that
  // heading replaced, keeping the character number and the rest.
  if (where.rfind(heading, 0) == 0) where = TranslateText("Review", "No caractere") + where.substr(heading.size());
  return FillText(TranslateText("Review", "Erro de sintaxe na equação '%1'. Ela não foi ajustada."), {equation}) + "\n\n" +
         where;
}

TEquationReview ReviewEquation(const std::string& equation, const std::vector<std::string>& mappedSymbols,
                               const std::vector<std::string>& columnCaptions,
                               const std::vector<std::string>& expectedParameters) {
  TEquationReview review;
  TReading reading;
  Read(equation, reading);
  const TReviewParser& parser = *reading.Parser;
  if (reading.Root < 0) {
    // The fault position is an offset in the model text. It is clamped and mapped through Origin
    // to the typed text before the excerpt and the character count are made.
    const int offset = reading.Model.Origin[static_cast<size_t>(
        std::clamp(parser.Fault.Position, 0, static_cast<int>(reading.Model.Text.size())))];
    review.SyntaxPosition = offset;
    int character = 1;
    // Characters are counted as in CharacterNumber, skipping UTF-8 continuation bytes, so the
    // number matches what a reader counts.
    for (int i = 0; i < offset; ++i)
      if ((static_cast<unsigned char>(equation[static_cast<size_t>(i)]) & 0xC0) != 0x80) ++character;
    review.SyntaxError = TranslateText("Review", "Erro de sintaxe no caractere") + " " + std::to_string(character) + ": " +
                         parser.Fault.What +
                         ".\n" + Excerpt(equation, offset);
    return review;
  }

  // A "y'" anywhere in the bracket-rewritten text makes the model differential.
  const bool differential = RewriteBrackets(equation).find("y'") != std::string::npos;
  // The names the fit fits: the variables in order of first appearance without the mapped symbols;
  // a differential model's integration sets x and y itself and fits the initial value x0 first.
  std::unordered_set<std::string> skipped(mappedSymbols.begin(), mappedSymbols.end());
  for (const TReviewToken& t : parser.Tokens()) {
    if (t.Code != kTokVariable) continue;
    std::string name = WithoutDollar(t.Text);
    if (differential && (name == "x" || name == "y" || name == "x0")) continue;
    // insert fails for mapped symbols and for names listed already, so each parameter appears
    // once, in order of first appearance. For example, "y = a*x + a" with x and y mapped gives
    // {a}.
    if (!skipped.insert(name).second) continue;  // mapped, or listed already
    review.Parameters.push_back(std::move(name));
  }
  // x0 goes first, ahead of every name found in the text.
  if (differential) review.Parameters.insert(review.Parameters.begin(), "x0");

  Warn(parser, differential, mappedSymbols, columnCaptions, expectedParameters, review.Warnings);
  return review;
}

std::string MappingSymbolProblem(const std::string& symbol) {
  // An empty symbol gets no message.
  if (symbol.empty()) return {};
  const auto start = [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; };
  const auto rest = [&start](char c) { return start(c) || (c >= '0' && c <= '9'); };
  // The first character must be a lowercase letter or '_'. Every character must be a lowercase
  // letter, a digit or '_'.
  if (!start(symbol.front()) || !std::all_of(symbol.begin(), symbol.end(), rest))
    return FillText(TranslateText("Review", "'%1' não serve de símbolo: use letras minúsculas, algarismos e '_', começando por uma letra."), {symbol});
  if (symbol == "if" || symbol == "while" || symbol == "and" || symbol == "or")
    return FillText(TranslateText("Review", "'%1' não serve de símbolo: é uma palavra da linguagem das equações."), {symbol});
  TSilentHost host;
  TActionInterpreter scratch(&host);
  // A fresh scratch interpreter is used only to look up whether the name is one of its functions.
  if (scratch.FindFunction(symbol) >= 0)
    return FillText(TranslateText("Review", "'%1' não serve de símbolo: é o nome de uma função da linguagem das equações."), {symbol});
  return {};
}

void AddReviewWarnings(const TFitRequest& request, const std::string& equation, TFitResult& result) {
  const size_t columns = request.Data.Columns.size();
  std::vector<std::string> symbols =
      request.Symbols.empty() ? DefaultSymbolsFor(static_cast<int>(columns)) : request.Symbols;
  // Symbols are padded with empty names or cut so that there is exactly one per column.
  symbols.resize(columns);
  std::vector<std::string> expected;
  // Names with a start value, a fixed value or bounds are treated as expected parameters, so the
  // review does not take them for unmapped columns.
  for (const auto& [name, value] : request.StartValues) expected.push_back(name);
  for (const std::string& name : request.Fixed) expected.push_back(name);
  for (const auto& [name, bounds] : request.Bounds) expected.push_back(name);
  TEquationReview review = ReviewEquation(equation, symbols, request.Data.Columns, expected);
  // The review's warnings are put ahead of those the result already holds, keeping their own
  // order.
  result.Warnings.insert(result.Warnings.begin(), review.Warnings.begin(), review.Warnings.end());
}
