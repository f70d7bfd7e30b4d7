// Declarations of the built-ins behind the function table; each follows BuiltinFunction's contract.
#pragma once

#include <cstddef>
#include <string>

#include "builtins.h"

// The names that do nothing in this system: arguments evaluated, result the empty text with type 4.
void BuiltinNothing(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result);

// Mathematics, aggregates and integration.
void BuiltinExp(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLn(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLog(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
void BuiltinLog10(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result);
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

// --- operations behind the built-ins, callable on their own ---

// dyn: the y of the last host point whose x is strictly below t (zero-order hold); the first
// point's y when none is, 1 when there are no points.
double DynValue(const TActionInterpreter& in, double t);

// sqrwave: level a for 0 <= t < h, b for h <= t < 2h, and so on (the phases start at their boundary);
// a at t = 0. Throws FloatOverflowError when h is 0 and t is not.
long double SquareWave(long double h, long double a, long double b, long double t);

// sqrwave2: level a for t in (g, g + d1], b for t in (g + d1, g + d1 + d2], repeating from g = 0
// (a phase owns the boundary where it ends); a for t <= 0, and a when d1 + d2 <= 0, since such a
// cycle never reaches t.
long double SquareWave2(long double d1, long double d2, long double a, long double b, long double t);

// range: keeps the integer variable "$" + name inside low..high, wrapping past either end.
void WrapRange(TActionInterpreter& in, const std::string& name, const std::string& low, const std::string& high);

// pattern: one copy of the template per item, "[!]" replaced by the item, joined by the separator.
std::string ExpandPattern(const std::string& templ, const std::string& items, const std::string& separator);

// explode: every separator becomes "|"; with "rs" among the options every blank is removed as well.
std::string ExplodeText(const std::string& text, const std::string& separator, const std::string& options);

// format: value written with a numeric picture ("0", "#", ".", ",", "E+"/"E-"/"e+"/"e-", quoted text,
// up to three ";" sections for positive, negative and zero values); the empty picture gives RealToText.
std::string FormatNumber(const std::string& picture, double value);

// The longest text that array and pattern build in one call; longer results fail the call instead of
// exhausting memory.
inline constexpr std::size_t kMaxBuiltTextLength = std::size_t{64} << 20;
