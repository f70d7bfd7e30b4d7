// The help and credits page ("Ajuda e Créditos").
#pragma once

#include "pagewidgets.h"

class QTextBrowser;

class THelpPage : public TPage {
  Q_OBJECT
 public:
  THelpPage(TUiHost& host, QWidget* parent);

  QTextBrowser* helpText = nullptr;

 protected:
  // The help text follows the language of the program.
  void changeEvent(QEvent* event) override;
};
