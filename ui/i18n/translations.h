// The program's languages: Portuguese, the language the texts are written in, and English from
// the translation file built into the program. Used by the desktop program and by parvela-fit.
#pragma once

#include <QString>

#include <optional>

enum class TLanguage { Portuguese, English };

// The language a locale setting asks for: Portuguese when the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty starts with "pt", English otherwise (also when none is set).
TLanguage LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from the process environment.
TLanguage LanguageFromEnvironment();

// Makes the language the running one: Qt's tr() (once an application object exists) and the
// engine libraries' messages follow it. Returns false when the English texts cannot be loaded.
bool UseLanguage(TLanguage language);
TLanguage CurrentLanguage();
// The running language before the last UseLanguage: the language of the texts shown when a
// switch rewrites them.
TLanguage LanguageBeforeSwitch();

// A translated text of the running language, with Qt's %1 placeholders filled by the caller.
QString TranslatedText(const char* context, const char* source);
// The same, short: the desktop program's texts are written Tr("Context", "texto").
inline QString Tr(const char* context, const char* source) { return TranslatedText(context, source); }

// For a text the program has already shown, in either language: the same text in the running
// language. A text that is not one of the program's own (data, names) comes back unchanged. When
// the language it was shown in is known, a text spelled alike in both languages is read as a text
// of that one.
QString RetranslatedText(const QString& shown, std::optional<TLanguage> shownIn = std::nullopt);
// Whether the text is one of the program's own texts in some language.
bool IsProgramText(const QString& text);

// The settings name of a language ("pt" or "en") and back (anything else is Portuguese).
QString LanguageCode(TLanguage language);
TLanguage LanguageFromCode(const QString& code);
