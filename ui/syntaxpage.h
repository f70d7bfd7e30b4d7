// The page of the accepted equation syntax ("Sintaxe aceita").
#pragma once

#include "pagewidgets.h"

class QLabel;

class TSyntaxPage : public TPage {
  Q_OBJECT
 public:
  TSyntaxPage(TUiHost& host, QWidget* parent);

  QLabel* titleLabel = nullptr;
  QLabel* kindsLabel = nullptr;     // what each line is: parameters, operators, functions...
  QLabel* examplesLabel = nullptr;  // how each is written
};
