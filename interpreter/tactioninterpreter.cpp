// The interpreter object: construction, the token names and the built-in function table.
#include "tactioninterpreter.h"

#include <cassert>
#include <cstring>

#include "builtins.h"

namespace {
// ORDER: the display name of each token code, indexed by TokenCode.
const char* const kTokenDisplayNames[kTokenCount] = {
    "+", "-", "*", "/", ">", "<", ">=", "<=", "==", "<>", "and", "or", "=", ",", ".", ":", "|",
    "(", ")", "[", "]", "name", "number", "string", "variable", "@", "#", "function", "!", "if", "while",
    "eof", "error",
};
}  // namespace

TActionInterpreter::TActionInterpreter(TInterpreterHost* host) : FForm(host) {
  assert(host != nullptr);
  for (int i = 0; i < kTokenCount; ++i) FTokenNames[i] = kTokenDisplayNames[i];
  FTree = nullptr;
  FShowTrees = false;
  FPointCount = 0;
  RegisterFunctions();
  FFunctionNames.clear();
  for (const auto& f : FFunctions) FFunctionNames.push_back(f->Name);
  IndexFunctionNames();
}

TActionInterpreter::~TActionInterpreter() {
  FVariables.clear();
  FFunctions.clear();
  // The deletion log is of no use any more; a null FForm would not be shown anyway.
  if (FTree) DeleteTree(FTree);
  FTree = nullptr;
}

void TActionInterpreter::RegisterFunctions() {
  FFunctions.clear();
  for (int i = 0; i < kBuiltinCount; ++i) {
    auto f = std::make_unique<FunctionType>();
    f->Name = kBuiltinTable[i].Name;
    f->ArgCount = kBuiltinTable[i].ArgCount;
    f->ResultKind = kBuiltinTable[i].ResultKind;
    FFunctions.push_back(std::move(f));
  }
}

namespace {
unsigned char FoldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; }

// A name as the C string functions see it: up to its first NUL.
std::size_t NameLength(const std::string& name) {
  const void* nul = std::memchr(name.data(), '\0', name.size());
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - name.data()) : name.size();
}

// FNV-1a over the case-folded bytes.
std::uint32_t NameHash(const char* s, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ FoldCase(static_cast<unsigned char>(s[i]))) * 16777619u;
  return h;
}

bool SameNameIgnoringCase(const std::string& a, const char* b, std::size_t n) {
  if (NameLength(a) != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

// Builds the case-insensitive hash of FFunctionNames; of two spellings of one name the first keeps
// its index, as a search from the front would find it.
void TActionInterpreter::IndexFunctionNames() {
  std::size_t slots = 16;
  while (slots < 2 * FFunctionNames.size()) slots *= 2;
  FFunctionSlots.assign(slots, 0);
  for (std::size_t i = 0; i < FFunctionNames.size(); ++i) {
    const std::string& name = FFunctionNames[i];
    const std::size_t n = NameLength(name);
    std::size_t at = NameHash(name.data(), n) & (slots - 1);
    bool taken = false;
    for (; FFunctionSlots[at] != 0; at = (at + 1) & (slots - 1))
      if (SameNameIgnoringCase(FFunctionNames[static_cast<std::size_t>(FFunctionSlots[at] - 1)], name.data(), n)) {
        taken = true;
        break;
      }
    if (!taken) FFunctionSlots[at] = static_cast<std::int32_t>(i + 1);
  }
}

// The position of name in FFunctionNames, compared without regard to ASCII letter case, or -1.
int TActionInterpreter::FindFunction(const std::string& name) const {
  if (FFunctionSlots.empty()) return -1;
  const std::size_t mask = FFunctionSlots.size() - 1;
  const std::size_t n = NameLength(name);
  for (std::size_t at = NameHash(name.data(), n) & mask; FFunctionSlots[at] != 0; at = (at + 1) & mask) {
    const int index = FFunctionSlots[at] - 1;
    if (SameNameIgnoringCase(FFunctionNames[static_cast<std::size_t>(index)], name.data(), n)) return index;
  }
  return -1;
}
