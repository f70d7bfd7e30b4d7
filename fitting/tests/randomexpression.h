// Random expressions over the script language's arithmetic and numeric built-ins, each with the value
// and type it has in double precision under the language's rules: the reference for the compiled
// model in the tests and the fuzz target.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

// A random expression with its value computed here in double precision, as a reference where the
// script's 15-digit rounding moves its result.
struct Generated {
  std::string Text;
  bool Failed = false;  // the script leaves no number
  double Value = 0;
  // True when the script treats the value as whole: integer literals, ceil, floor and mod give it,
  // and an operation on two integers keeps it.
  bool Integer = false;
};

// Builds expressions recursively; every choice goes through R, and X, A and B are the values that
// x, a and b take when the reference is computed.
class ExpressionMaker {
 public:
  // pick(n) chooses one of 0 .. n-1.
  ExpressionMaker(std::function<int(int)> pick, double x, double a, double b) : R(std::move(pick)), X(x), A(a), B(b) {}

  Generated Make(int depth) {
    // Depth 0 or below gives only leaves (kinds 0-2); otherwise 3-5 give a binary operation, 6 a
    // negation and 7-8 a function call.
    const int kind = Pick(depth <= 0 ? 3 : 9);
    switch (kind) {
      case 0: {
        const int v = Pick(21);
        return {std::to_string(v), false, double(v), true};
      }
      case 1: {
        const int v = Pick(400);
        // Adding 100 keeps the leading zero of the decimals: v = 307 gives "3" + "." +
        // "107".substr(1) = "3.07", value 3.07.
        return {std::to_string(v / 100) + "." + std::to_string(100 + v % 100).substr(1), false, v / 100.0, false};
      }
      case 2: {
        const int which = Pick(3);
        return {which == 0 ? "x" : which == 1 ? "a" : "b", false, which == 0 ? X : which == 1 ? A : B, false};
      }
      case 3:
      case 4:
      case 5: return Binary(depth);
      case 6: {
        Generated g = Make(depth - 1);
        // The inner parentheses make the minus take the whole operand; Failed and Integer carry
        // over unchanged.
        g.Text = "(-(" + g.Text + "))";
        g.Value = -g.Value;
        return g;
      }
      default: return Call(depth);
    }
  }

 private:
  int Pick(int n) { return R(n); }

  // Whole values in the 32-bit int range only: 2.5 and 2147483648.0 both fail.
  static bool IntegerValid(double v) { return v >= -2147483648.0 && v <= 2147483647.0 && v == std::trunc(v); }

  Generated Binary(int depth) {
    Generated l = Make(depth - 1), r = Make(depth - 1);
    const int op = Pick(4);
    Generated g;
    g.Text = "(" + l.Text + " " + "+-*/"[op] + " " + r.Text + ")";
    g.Failed = l.Failed || r.Failed;
    g.Integer = l.Integer && r.Integer;
    if (g.Failed) return g;
    const double a = l.Value, b = r.Value;
    if (g.Integer) {
      // Integer operands outside int range fail instead of wrapping.
      if (!IntegerValid(a) || !IntegerValid(b)) {
        g.Failed = true;
        return g;
      }
      const auto x = static_cast<long long>(a), y = static_cast<long long>(b);
      // Long long keeps a product of two ints exact before the wrap below; division truncates
      // toward zero, so 7 / 2 is 3 and -7 / 2 is -3.
      long long v = op == 0 ? x + y : op == 1 ? x - y : op == 2 ? x * y : (y == 0 ? 0 : x / y);
      // The result wraps to 32 bits through unsigned: 2147483647 + 1 gives -2147483648; integer
      // division by zero records 1e20.
      g.Value = op == 3 && y == 0 ? 1e20 : static_cast<double>(static_cast<int>(static_cast<unsigned>(v)));
      return g;
    }
    double v = op == 0 ? a + b : op == 1 ? a - b : op == 2 ? a * b : (b == 0 ? 1e20 : a / b);
    // Real division by zero gives 1e20, and an infinite sum or product is recorded as 0.
    g.Value = std::isinf(v) ? 0 : v;
    return g;
  }

  Generated Call(int depth) {
    static const char* const kNames[] = {"exp", "ln", "log", "sin", "cos", "tan", "atan", "sqrt", "tanh",
                                         "ceil", "floor", "pow", "mod", "cosh", "acos"};
    const std::string name = kNames[Pick(15)];
    Generated a = Make(depth - 1);
    Generated g;
    if (name == "pow" || name == "mod") {
      Generated b = Make(depth - 1);
      // mod's arguments computed, as a fit's measured values and parameters always are inside it.
      g.Text = name == "mod" ? "mod((" + a.Text + ")*1, (" + b.Text + ")*1)" : name + "(" + a.Text + ", " + b.Text + ")";
      // Mod fails on an integer operand out of int range.
      if (name == "mod" && a.Integer && !IntegerValid(a.Value)) a.Failed = true;
      if (name == "mod" && b.Integer && !IntegerValid(b.Value)) b.Failed = true;
      g.Failed = a.Failed || b.Failed;
      if (g.Failed) return g;
      if (name == "pow") {
        // A non-positive base gives 0; an infinite power becomes 1e38.
        g.Value = a.Value > 0 ? std::pow(a.Value, b.Value) : 0;
        if (std::isinf(g.Value)) g.Value = 1e38;
      } else {
        g.Integer = true;
        // Both operands must be whole, in range, and the divisor nonzero; % takes the dividend's
        // sign, so mod(-7, 3) gives -1.
        g.Failed = !IntegerValid(a.Value) || !IntegerValid(b.Value) || b.Value == 0;
        if (!g.Failed) g.Value = double(static_cast<long long>(a.Value) % static_cast<long long>(b.Value));
      }
      return g;
    }
    g.Text = name + "(" + a.Text + ")";
    g.Failed = a.Failed;
    if (g.Failed) return g;
    const double v = a.Value;
    g.Integer = name == "ceil" || name == "floor";
    // Ln, log and sqrt outside their domain give 0 instead of failing.
    if (name == "exp") g.Value = std::exp(v);
    else if (name == "ln") g.Value = v > 0 ? std::log(v) : 0;
    else if (name == "log") g.Value = v > 0 ? std::log10(v) : 0;
    else if (name == "sin") g.Value = std::sin(v);
    else if (name == "cos") g.Value = std::cos(v);
    else if (name == "tan") g.Value = std::tan(v);
    else if (name == "atan") g.Value = std::atan(v);
    else if (name == "sqrt") g.Value = v >= 0 ? std::sqrt(v) : 0;
    else if (name == "tanh") g.Value = std::tanh(v);
    else if (name == "ceil") g.Value = std::ceil(v);
    else if (name == "floor") g.Value = std::floor(v);
    else if (name == "cosh") g.Value = std::cosh(v);
    else {
      // Acos is the only one-argument function here that fails, when its argument lies outside
      // [-1, 1].
      g.Failed = v < -1 || v > 1;
      g.Value = g.Failed ? 0 : std::acos(v);
    }
    // Overflowing results, such as exp(1000), become 1e38.
    if (std::isinf(g.Value)) g.Value = 1e38;
    return g;
  }

  std::function<int(int)> R;
  double X, A, B;
};

