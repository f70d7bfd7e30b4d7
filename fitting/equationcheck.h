// Checks that an equation reads as a whole before it is fitted.
#pragma once

#include <string>

// The equation as a fit runs it: brackets as parentheses and y' read as y.
std::string ModelText(const std::string& equation);

// What keeps an equation from being read as a whole, as a message for the user; empty when
// nothing does. The parser reports a fault and reads on, and it stops without a word at a token
// that cannot start a command, so a fit would otherwise run whatever part of the text it understood.
std::string EquationSyntaxProblem(const std::string& equation);
