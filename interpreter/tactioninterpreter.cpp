// The interpreter object: construction, the token names and the built-in function table.
#include "tactioninterpreter.h"

#include <cassert>
#include <strings.h>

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

int TActionInterpreter::FindFunction(const std::string& name) const {
  for (size_t i = 0; i < FFunctionNames.size(); ++i)
    if (strcasecmp(FFunctionNames[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return -1;
}
