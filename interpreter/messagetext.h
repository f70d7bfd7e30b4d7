// Message texts of the engine libraries in the language the program runs in. The libraries stay
// free of Qt: the program installs the translator (Qt's, in the desktop program and parvela-fit);
// without one every text is its Portuguese source.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

// Marks a text for extraction into the translation file without translating it here (Qt's
// definition is the same when a Qt header came first).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// Turns a source text of the given context into the running language.
using TTextTranslator = std::function<std::string(const char* context, const char* source)>;

// Installs the translator that TranslateText uses; an empty one restores the source texts.
void SetTextTranslator(TTextTranslator translator);

// The text in the running language. Messages with values are translated with their %1, %2, ...
// placeholders in place, then filled with FillText.
std::string TranslateText(const char* context, const char* source);

// Replaces %1 ... %9 with the arguments, in one pass: a placeholder inside an argument is kept as
// it is. A placeholder without its argument stays in the text.
std::string FillText(const std::string& text, std::initializer_list<std::string> args);

// At most this many characters of a text read from the user's data (a cell, a caption) stand in a
// message.
inline constexpr std::size_t kQuotedTextLimit = 80;

// The text as a message quotes it: whole up to kQuotedTextLimit characters (UTF-8), else its first
// kQuotedTextLimit characters followed by a mark, in the running language, saying that it was cut
// and how many characters it had.
std::string QuotedText(const std::string& text);

// An exception's text for a message: running out of memory (std::bad_alloc) as a sentence in the
// running language that says what to do, with the library's text after it; any other exception's
// own text (the program's exceptions already say what and where).
std::string ExceptionText(const std::exception& e);
