// A host wrapper that shows each distinct message once.
#include "dedupinghost.h"

void TDedupingHost::ShowMessage(const std::string& text) {
  // A syntax message ends with the script it was found in, which carries the trial values of the
  // evaluation; what identifies the message is its first paragraph.
  const std::string key = text.substr(0, text.find("\n\n"));
  if (FShown.insert(key).second) FInner.ShowMessage(text);
}

bool TDedupingHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  return FInner.InputQuery(caption, prompt, value);
}

bool TDedupingHost::ConfirmYesNo(const std::string& message, const std::string& caption) {
  return FInner.ConfirmYesNo(message, caption);
}

void TDedupingHost::Notify(int message) { FInner.Notify(message); }
