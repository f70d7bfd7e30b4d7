// The language switch of the running program: every open window follows it at once.
#pragma once

#include "translations.h"

class QWidget;

// Makes the language the running one and puts every text already on screen into it: captions,
// tool tips, window titles, menus, headers, chart titles and list items. Texts that are not the
// program's own (data, names, numbers) are left as they are. The items of lists and combo boxes and
// the headers of tables are data, unless the widget's property "programTexts" is true. Returns false
// when English cannot be loaded.
bool SwitchLanguage(TLanguage language);

// Puts the texts of one widget and its children into the running language.
void RetranslateWidget(QWidget* widget);

// A report line "@name = value" with its name in the running language when the name is one of the
// program's own texts; the value, and a line of another form, are left as they are.
QString RetranslatedReportLine(const QString& line);
