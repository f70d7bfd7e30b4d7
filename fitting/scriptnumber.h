// Numbers as script text: the form in which the fitting code writes values into model scripts.
#pragma once

#include <string>

// The text of a double that the script language reads back as the same number: at most 15
// significant digits in plain decimal (the language has no exponent notation), no trailing zeros,
// no decimal point for whole values that fit the language's 32-bit integers (larger whole values
// get ".0" so that they are read as reals), and a negative number in parentheses, because a prefix
// minus takes the whole sum that follows it. Throws std::domain_error for NaN and infinities.
std::string ScriptNumber(double value);

// The same text, but a whole value always carries ".0": the script reads it as a real. Fitted
// parameters and measured values are written this way, because two whole numbers divide as
// integers in the language and a value must not change arithmetic when it happens to be whole
// (b1/b2 at b1 = 1, b2 = 10 is 0.1, not 0; x/2 at x = 3 is 1.5, not 1).
std::string ScriptRealNumber(double value);
