// The text of the help page.
#pragma once

#include <QString>

QString HelpPageHtml();
