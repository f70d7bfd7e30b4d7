// Built-ins: mathematics, aggregates and integration.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "builtins_impl.h"
#include "tactioninterpreter.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Whole cycles that sqrwave2 walks one half cycle at a time; a t further away starts the walk from
// the cycle before its own.
constexpr long double kMaxWalkCycles = 1000000;

long double Arg(const std::vector<ResultType>& args, std::size_t i) { return TextToReal(args[i].Text); }

// A result is computed at extended precision and rounded to double before it becomes text. what()
// describes the computation for the error; it is called only when there is one.
template <typename What>
double ToDouble(long double v, const What& what) {
  if (std::isnan(v)) throw FloatInvalidError(what());
  if (std::fabs(v) > static_cast<long double>(DBL_MAX)) throw FloatOverflowError(what());
  return static_cast<double>(v);
}

template <typename What>
std::string RealText(long double v, const What& what) {
  return RealToText(ToDouble(v, what));
}

// "name(first argument)" for the errors of one-argument functions.
auto Described(const char* name, const std::vector<ResultType>& args) {
  return [name, &args] { return std::string(name) + "(" + args[0].Text + ")"; };
}

double ArgDouble(const std::vector<ResultType>& args, std::size_t i) {
  return ToDouble(Arg(args, i), [&] { return args[i].Text; });
}

// The elementary functions of one real argument share their shape: type 1, the value as text.
template <typename F>
void Elementary(const std::vector<ResultType>& args, ResultType& result, const char* name, F f) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  result.Text = RealText(f(x), Described(name, args));
}

void Aggregate(TActionInterpreter& in, const char* kind, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  result.Text = RealToText(in.GetAggregate(kind + args[0].Text + ")"));
}

}  // namespace

void BuiltinExp(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "exp", [](long double x) { return std::exp(x); });
}

void BuiltinLn(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  result.Text = x > 0 ? RealText(std::log(x), Described("ln", args)) : "0.0";
}

void BuiltinLog(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  result.Text = x > 0 ? RealText(std::log10(x), Described("log", args)) : "0.0";
}

// The same base-10 logarithm under the name equations borrow from other languages.
void BuiltinLog10(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  result.Text = x > 0 ? RealText(std::log10(x), Described("log10", args)) : "0.0";
}

void BuiltinCos(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "cos", [](long double x) { return std::cos(x); });
}

void BuiltinSin(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "sin", [](long double x) { return std::sin(x); });
}

void BuiltinTan(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "tan", [](long double x) { return std::tan(x); });
}

// acos and asin through the two-argument arc tangent; outside -1..1 the square root is invalid.
void BuiltinAcos(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  if (x < -1 || x > 1) throw FloatInvalidError("acos(" + args[0].Text + ")");
  result.Text = RealText(std::atan2(std::sqrt(1 - x * x), x), Described("acos", args));
}

void BuiltinAsin(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  if (x < -1 || x > 1) throw FloatInvalidError("asin(" + args[0].Text + ")");
  result.Text = RealText(std::atan2(x, std::sqrt(1 - x * x)), Described("asin", args));
}

void BuiltinAtan(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "atan", [](long double x) { return std::atan2(x, 1.0L); });
}

void BuiltinCosh(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "cosh", [](long double x) { return std::cosh(x); });
}

void BuiltinSinh(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "sinh", [](long double x) { return std::sinh(x); });
}

void BuiltinTanh(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "tanh", [](long double x) { return std::tanh(x); });
}

void BuiltinSqrt(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double x = Arg(args, 0);
  result.Text = x >= 0 ? RealText(std::sqrt(x), Described("sqrt", args)) : "0";
}

void BuiltinCeil(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeInteger;
  result.Text = RealText(std::ceil(Arg(args, 0)), Described("ceil", args));
}

void BuiltinFloor(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeInteger;
  result.Text = RealText(std::floor(Arg(args, 0)), Described("floor", args));
}

void BuiltinPi(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result) {
  result.Type = kTypeReal;
  result.Text = RealText(kPi, [] { return std::string("pi"); });
}

void BuiltinDeg2rad(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "deg2rad", [](long double x) { return x * kPi * (1.0L / 180); });
}

void BuiltinRad2deg(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  Elementary(args, result, "rad2deg", [](long double x) { return x * (1 / kPi) * 180; });
}

void BuiltinPow(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double base = Arg(args, 0);
  const long double exponent = Arg(args, 1);
  const auto what = [&] { return "pow(" + args[0].Text + ", " + args[1].Text + ")"; };
  result.Text = base > 0 ? RealText(std::pow(base, exponent), what) : "0";
}

void WrapRange(TActionInterpreter& in, const std::string& name, const std::string& low, const std::string& high) {
  const std::int32_t lo = TextToInt(low);
  const std::int32_t hi = TextToInt(high);
  const ResultType current = in.ReadVariable("$" + name, 0);
  std::string next = low;
  if (!current.Text.empty()) {
    const std::int32_t v = TextToInt(current.Text);
    if (v > hi)
      next = low;
    else if (v < lo)
      next = high;
    else
      next = current.Text;
  }
  in.SetVariable("$" + name, 0, kTypeInteger, next);
}

void BuiltinRange(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeNone;
  result.Text.clear();
  WrapRange(in, args[0].Text, args[1].Text, args[2].Text);
}

// The remainder takes the sign of the dividend, as C++'s % does.
void BuiltinMod(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeInteger;
  const std::int64_t a = TextToInt(args[0].Text);
  const std::int64_t b = TextToInt(args[1].Text);
  if (b == 0) throw InterpreterError("mod by zero", args[1].Text);
  result.Text = IntToText(a % b);  // 64-bit, so the smallest int32 mod -1 is 0 rather than a trap
}

void BuiltinGroupValues(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeNone;
  result.Text.clear();
  in.AddAggregates(args[0].Text, args[1].Text);
}

void BuiltinMax(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  Aggregate(in, "max(", args, result);
}
void BuiltinMin(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  Aggregate(in, "min(", args, result);
}
void BuiltinSum(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  Aggregate(in, "sum(", args, result);
}
void BuiltinAvg(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  Aggregate(in, "avg(", args, result);
}

// t is compared as a double, the precision in which the host stored the points, so that a time
// written equal to a point's x counts as equal to it.
double DynValue(const TActionInterpreter& in, double t) {
  const auto n = std::min({static_cast<std::size_t>(std::max(in.FPointCount, 0)), in.FPointX.size(),
                           in.FPointY.size()});
  if (n == 0) return 1.0;
  std::size_t count = 0;
  while (count < n && in.FPointX[count] < t) ++count;
  if (count == 0) return in.FPointY[0];
  if (in.FPointLinear && count < n) {
    // Between the point before t and the one at or after it.
    const double x0 = in.FPointX[count - 1], x1 = in.FPointX[count];
    const double y0 = in.FPointY[count - 1], y1 = in.FPointY[count];
    if (x1 > x0) return y0 + (y1 - y0) * ((t - x0) / (x1 - x0));
  }
  return in.FPointY[count - 1];
}

void BuiltinDyn(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  result.Text = RealToText(DynValue(in, ArgDouble(args, 0)));
}

// The phase number is floor(t / h); its parity is taken from the exact floor, so it stays defined
// beyond the 32-bit range.
long double SquareWave(long double h, long double a, long double b, long double t) {
  if (t == 0) return a;
  if (h == 0) throw FloatOverflowError("sqrwave: division by zero");
  const long double k = std::floor(t / h);
  if (!std::isfinite(k)) throw FloatOverflowError("sqrwave: t / h");
  return std::fmod(k, 2.0L) == 0 ? a : b;
}

void BuiltinSqrwave(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double h = Arg(args, 0), a = Arg(args, 1), b = Arg(args, 2), t = Arg(args, 3);
  result.Text = RealText(SquareWave(h, a, b, t), [] { return std::string("sqrwave"); });
}

// The cycle is walked half a cycle at a time, so that boundaries fall exactly where repeated addition
// puts them. A t more than kMaxWalkCycles cycles away starts the walk from the cycle before its own,
// and the walk is capped, so that no arguments make it run on.
long double SquareWave2(long double d1, long double d2, long double a, long double b, long double t) {
  if (!(t > 0)) return a;
  const long double period = d1 + d2;
  if (!(period > 0)) return a;
  long double g = 0;
  const long double cycles = std::floor(t / period);
  if (cycles > kMaxWalkCycles) g = (cycles - 1) * period;
  const long double maxSteps = std::min(cycles, kMaxWalkCycles) + 16;
  for (long double steps = 0; g < t && steps < maxSteps; ++steps) {
    if (g + d1 >= t) return a;
    g += d1;
    if (g + d2 >= t) return b;
    g += d2;
  }
  return a;
}

void BuiltinSqrwave2(TActionInterpreter&, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeReal;
  const long double d1 = Arg(args, 0), d2 = Arg(args, 1), a = Arg(args, 2), b = Arg(args, 3), t = Arg(args, 4);
  result.Text = RealText(SquareWave2(d1, d2, a, b, t), [] { return std::string("sqrwave2"); });
}

void BuiltinRk4th(TActionInterpreter& in, const std::vector<ResultType>& args, ResultType& result) {
  result.Type = kTypeNone;
  result.Text.clear();
  const std::int32_t i = TextToInt(args[0].Text);
  double v[7];
  for (std::size_t k = 0; k < 7; ++k) v[k] = ArgDouble(args, k + 1);
  in.StoreTrajectoryPoint(i, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}
