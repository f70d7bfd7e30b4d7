// Numbers as script text: the form in which the fitting code writes values into model scripts.
#pragma once

#include <string>

// The text of a double that the script language reads back as the same number: at most 15
// significant digits in plain decimal (the language has no exponent notation), no trailing zeros,
// no decimal point for whole values that fit the language's 32-bit integers (larger whole values
// get ".0" so that they are read as reals), and a negative number in parentheses, because a prefix
// minus takes the whole sum that follows it. Throws std::domain_error for NaN and infinities.
std::string ScriptNumber(double value);
