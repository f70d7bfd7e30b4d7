// The translation hook of the engine libraries.
#include "messagetext.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// These are function-local statics, so they are built on first use, even by calls made during
// other static initialisation.
std::mutex& TranslatorLock() {
  static std::mutex lock;
  return lock;
}

TTextTranslator& CurrentTranslator() {
  static TTextTranslator translator;
  return translator;
}

}  // namespace

void SetTextTranslator(TTextTranslator translator) {
  std::lock_guard<std::mutex> guard(TranslatorLock());
  CurrentTranslator() = std::move(translator);
}

std::string TranslateText(const char* context, const char* source) {
  // The translator is copied under the lock and called outside it. A translator that itself calls
  // SetTextTranslator or TranslateText therefore cannot deadlock, and a concurrent replacement
  // does not affect a call already under way.
  TTextTranslator translator;
  {
    std::lock_guard<std::mutex> guard(TranslatorLock());
    translator = CurrentTranslator();
  }
  if (!translator) return source;
  return translator(context, source);
}

std::string FillText(const std::string& text, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a single digit is read: "%12" becomes the first argument followed by "2", and "%0"
    // stays as written.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < values.size()) {
        out += values[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string QuotedText(const std::string& text) {
  // Characters start at every byte that is not a UTF-8 continuation byte (10xxxxxx).
  auto starts = [&text](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80; };
  // cut is the byte offset of character kQuotedTextLimit + 1, so a multi-byte character is never
  // split. For example, 81 characters keep the first 80 and the mark reports 81.
  std::size_t count = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!starts(i)) continue;
    if (count == kQuotedTextLimit) cut = i;
    ++count;
  }
  if (count <= kQuotedTextLimit) return text;
  return text.substr(0, cut) +
         FillText(TranslateText("Messages", "… (cortado: %1 caracteres ao todo)"), {std::to_string(count)});
}

std::string ExceptionText(const std::exception& e) {
  // Any exception other than std::bad_alloc passes its own what() text through unchanged.
  if (dynamic_cast<const std::bad_alloc*>(&e) == nullptr) return e.what();
  return FillText(TranslateText("Messages", "Faltou memória: a operação foi interrompida; feche outros programas ou use "
                                             "menos dados e tente de novo. (%1)"),
                  {e.what()});
}
