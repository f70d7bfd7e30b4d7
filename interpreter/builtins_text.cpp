// Built-ins: text, dialogs and host notifications.
#include "builtins_impl.h"
#include "tactioninterpreter.h"

// Not yet implemented: the declared result type with the empty text.
#define PARVELA_STUB(fn, kind) \
  void fn(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result) { \
    result.Type = kind; \
    result.Text.clear(); \
  }

PARVELA_STUB(BuiltinOpen, 4)
PARVELA_STUB(BuiltinClose, 4)
PARVELA_STUB(BuiltinAlert, 4)
PARVELA_STUB(BuiltinInput, 2)
PARVELA_STUB(BuiltinHidetip, 4)
PARVELA_STUB(BuiltinDelete, 2)
PARVELA_STUB(BuiltinLength, 0)
PARVELA_STUB(BuiltinReplace, 2)
PARVELA_STUB(BuiltinConfirm, 3)
PARVELA_STUB(BuiltinFormat, 2)
PARVELA_STUB(BuiltinInitcap, 2)
PARVELA_STUB(BuiltinUpper, 2)
PARVELA_STUB(BuiltinLower, 2)
PARVELA_STUB(BuiltinPattern, 2)
PARVELA_STUB(BuiltinFileExt, 2)
PARVELA_STUB(BuiltinArray, 2)
PARVELA_STUB(BuiltinStr, 2)
PARVELA_STUB(BuiltinStrpos, 0)
PARVELA_STUB(BuiltinExplode, 2)

void BuiltinNothing(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result) {
  result.Type = kTypeNone;
  result.Text.clear();
}
