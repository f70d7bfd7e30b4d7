// The help and credits page ("Ajuda e Créditos").
#pragma once

#include "pagewidgets.h"

class QTextBrowser;

class THelpPage : public TPage {
  Q_OBJECT
 public:
  THelpPage(TUiHost& host, QWidget* parent);

  QTextBrowser* helpText = nullptr;
};
