// The captions that follow the language chosen on the settings page.
#pragma once

#include <QString>

#include <vector>

struct TCaptionEntry {
  const char* Label;  // object name of the label
  QString Portuguese;
  QString English;
};

// The twelve labels, in the order they are rewritten: the settings headings, the start-page
// links and the welcome panel.
const std::vector<TCaptionEntry>& LanguageCaptions();
