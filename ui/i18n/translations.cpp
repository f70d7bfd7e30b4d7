// Loading the English texts and installing them for Qt and for the engine libraries.
#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTranslator>
#include <QXmlStreamReader>

#include <cstdlib>
#include <memory>
#include <string>

#include "messagetext.h"

namespace {

const char* const kEnglishTexts = ":/i18n/parvela_en.qm";
const char* const kEnglishSources = ":/i18n/parvela_en.ts";

struct TState {
  TLanguage Language = TLanguage::Portuguese;
  TLanguage Before = TLanguage::Portuguese;  // the running language before the last UseLanguage
  std::unique_ptr<QTranslator> English;  // loaded on first use, kept for the life of the process
  bool Installed = false;                // whether English is installed in the application object
};

TState& State() {
  static TState state;
  return state;
}

QTranslator* EnglishTranslator() {
  TState& state = State();
  if (!state.English) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(kEnglishTexts))) return nullptr;
    state.English = std::move(translator);
  }
  return state.English.get();
}

// Both directions between the Portuguese source texts and their English translations, read from
// the translation file itself (the compiled file cannot be listed).
struct TTextPairs {
  QHash<QString, QString> ToEnglish;
  QHash<QString, QString> ToPortuguese;
};

const TTextPairs& TextPairs() {
  static const TTextPairs pairs = [] {
    TTextPairs result;
    QFile file(QString::fromLatin1(kEnglishSources));
    if (!file.open(QIODevice::ReadOnly)) return result;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("source")) {
        source = xml.readElementText();
      } else if (xml.name() == QLatin1String("translation")) {
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        const QString english = xml.readElementText();
        if (type.isEmpty() && !english.isEmpty() && !source.isEmpty()) {
          result.ToEnglish.insert(source, english);
          if (!result.ToPortuguese.contains(english)) result.ToPortuguese.insert(english, source);
        }
        source.clear();
      }
    }
    return result;
  }();
  return pairs;
}

bool StartsWithPt(const char* value) { return value[0] == 'p' && value[1] == 't'; }

}  // namespace

TLanguage LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && value[0] != '\0') return StartsWithPt(value) ? TLanguage::Portuguese : TLanguage::English;
  }
  return TLanguage::English;
}

TLanguage LanguageFromEnvironment() {
  return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool UseLanguage(TLanguage language) {
  TState& state = State();
  QTranslator* english = language == TLanguage::English ? EnglishTranslator() : nullptr;
  if (language == TLanguage::English && english == nullptr) return false;
  state.Before = state.Language;
  state.Language = language;
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr) {
    // Installing or removing a translator sends LanguageChange to every widget.
    if (state.Installed && state.English && language != TLanguage::English) {
      QCoreApplication::removeTranslator(state.English.get());
      state.Installed = false;
    } else if (!state.Installed && english != nullptr) {
      QCoreApplication::installTranslator(english);
      state.Installed = true;
    }
  }
  SetTextTranslator([english](const char* context, const char* source) -> std::string {
    if (english == nullptr) return source;
    const QString text = english->translate(context, source);
    return text.isEmpty() ? std::string(source) : text.toStdString();
  });
  return true;
}

TLanguage CurrentLanguage() { return State().Language; }

TLanguage LanguageBeforeSwitch() { return State().Before; }

QString TranslatedText(const char* context, const char* source) {
  if (State().Language == TLanguage::English) {
    if (QTranslator* english = EnglishTranslator()) {
      const QString text = english->translate(context, source);
      if (!text.isEmpty()) return text;
    }
  }
  return QString::fromUtf8(source);
}

QString RetranslatedText(const QString& shown, std::optional<TLanguage> shownIn) {
  const TTextPairs& pairs = TextPairs();
  QString source;
  // An English text may be spelled as another Portuguese text ("Data" is "Dados" in English and
  // "Data" in Portuguese): a text known to be shown in English is read as English first.
  const auto english = pairs.ToPortuguese.constFind(shown);
  if (shownIn == TLanguage::English && english != pairs.ToPortuguese.constEnd()) {
    source = english.value();
  } else if (pairs.ToEnglish.contains(shown)) {
    source = shown;
  } else {
    const auto found = pairs.ToPortuguese.constFind(shown);
    if (found == pairs.ToPortuguese.constEnd()) return shown;
    source = found.value();
  }
  return State().Language == TLanguage::English ? pairs.ToEnglish.value(source) : source;
}

bool IsProgramText(const QString& text) {
  const TTextPairs& pairs = TextPairs();
  return pairs.ToEnglish.contains(text) || pairs.ToPortuguese.contains(text);
}

QString LanguageCode(TLanguage language) { return language == TLanguage::English ? "en" : "pt"; }

TLanguage LanguageFromCode(const QString& code) {
  return code == QLatin1String("en") ? TLanguage::English : TLanguage::Portuguese;
}
