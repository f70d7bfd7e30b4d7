// Declarations of the built-ins behind the function table; each follows BuiltinFunction's contract.
#pragma once

#include "builtins.h"

// The names that do nothing in this system: arguments evaluated, result the empty text with type 4.
void BuiltinNothing(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result);

// Mathematics, aggregates and integration.
void BuiltinExp(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLn(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLog(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinCos(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSin(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinTan(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinAcos(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinAsin(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinAtan(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinCosh(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSinh(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinTanh(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSqrt(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinCeil(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinFloor(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinPi(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinDeg2rad(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinRad2deg(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinPow(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinRange(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinMod(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinGroupValues(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinMax(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinMin(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSum(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinAvg(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinDyn(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSqrwave(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinRk4th(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinSqrwave2(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);

// Text, dialogs and host notifications.
void BuiltinOpen(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinClose(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinAlert(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinInput(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinHidetip(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinDelete(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLength(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinReplace(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinConfirm(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinFormat(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinInitcap(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinUpper(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLower(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinPattern(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinFileExt(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinArray(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinStr(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinStrpos(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinExplode(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
