// Checks that an equation reads as a whole before it is fitted.
#pragma once

#include <string>
#include <vector>

// The equation as a fit runs it: brackets as parentheses and y' read as y.
std::string ModelText(const std::string& equation);

// What keeps an equation from being read as a whole, as a message for the user that names the
// equation; empty when nothing does. The parser reports a fault and reads on, and it stops without a
// word at a token that cannot start a command, so a fit would otherwise run whatever part of the text
// it understood. The fault is the one ReviewEquation finds.
std::string EquationSyntaxProblem(const std::string& equation);

// What a look at an equation before its fit finds.
struct TEquationReview {
  // Why the text does not read as a whole, as a message for the user; empty when it does. It names the
  // character (counted from 1) where the reading failed and what was expected there, and quotes the
  // text around it with the place marked "⟨aqui⟩".
  std::string SyntaxError;
  // The 0-based byte offset in the equation as given where the reading failed; -1 when unknown.
  int SyntaxPosition = -1;
  // Ways the text is likely to fit something other than what was meant, one sentence each. The
  // user may go on: the equation is fitted as written.
  std::vector<std::string> Warnings;
  // The names a fit would fit as parameters, in order of first appearance: every variable the
  // equation names that is not one of the mapped symbols. A differential model (one with "y'") has its
  // initial value x0 first and not x or y, which the integration sets. Empty with a syntax error.
  std::vector<std::string> Parameters;
};

// Reviews an equation for a fit whose profile columns carry mappedSymbols (one per column, "" for
// none) under the given column captions. expectedParameters are the names the user already knows
// as parameters (those of the equation's parameter table); an unmapped name among them is not
// suspected of being a column left out of the mapping.
TEquationReview ReviewEquation(const std::string& equation, const std::vector<std::string>& mappedSymbols,
                               const std::vector<std::string>& columnCaptions = {},
                               const std::vector<std::string>& expectedParameters = {});

struct TFitRequest;
struct TFitResult;

// Puts the review's warnings about one equation of a fit request ahead of the fit's own warnings:
// the profile's columns, their captions and the request's mapping; the names the request gives start
// values, fixes or bounds count as expected parameters.
void AddReviewWarnings(const TFitRequest& request, const std::string& equation, TFitResult& result);

// Why a text cannot serve as the symbol of a profile column in the mapping, as a message for the
// user; empty when it can: a name of lower-case letters, digits and "_" that starts with a letter or
// "_" and is neither a keyword nor a built-in. An empty text binds nothing and is accepted.
std::string MappingSymbolProblem(const std::string& symbol);
