// The page of the accepted equation syntax.
#include "syntaxpage.h"

#include "translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds the whole page at construction: a title, then two side-by-side labels whose lines pair up
// one to one, each kind beside its example.
TSyntaxPage::TSyntaxPage(TUiHost& host, QWidget* parent) : TPage("ScrollBox3", QSize(500, 470), host, parent) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(24, 20, 24, 20);
  titleLabel = NewLabel("Label15", Tr("Syntax", "Sintaxe aceita:"), content);
  titleLabel->setProperty("title", true);
  page->addWidget(titleLabel);
  page->addSpacing(8);
  auto* columns = new QHBoxLayout();
  // Both strings hold 14 lines, and each line here must stay level with the same line of
  // examplesLabel; adding or dropping a line in only one shifts every pair below it.
  kindsLabel = NewLabel("Label41",
                     Tr("Syntax", "Parâmetros:\nDerivadas:\nOperadores:\nSímbolos:\nLogarítmos:\nExponeciais:\n"
                                 "Potência:\nTrigonométrica\nArcos:\nHiperbólicas:\nAuxiliares:\nRaiz:\n"
                                 "Arredondamento:\nAgrupadores"),
                     content);
  kindsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFont bold = kindsLabel->font();
  bold.setBold(true);
  kindsLabel->setFont(bold);
  // Unlike the kinds, these go through no Tr, as the written syntax reads the same in every
  // language.
  examplesLabel = NewLabel("Label42",
                     "a,b,c, x, y, ...\ny',x',t',...\n+, -, *, /\n()\nln, log, log10\nexp\npow(x,y)\n"
                     "sin(x), cos(x), tan(x)\nasin(x), acos(x), atan(x)\nsinh(x), cosh(x), tanh(x)\n"
                     "deg2rad(x), rad2deg(x), pi()\nsqrt(x)\nfloor(x), ceil(x)\nmax(x), min(y), avg(t), sum(x)",
                     content);
  examplesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // This runs after the bold font is set, so kindsLabel keeps its bold at the larger size.
  for (QLabel* label : {kindsLabel, examplesLabel}) {
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
  }
  columns->addWidget(kindsLabel);
  columns->addSpacing(10);
  // A stretch of 1 gives the examples the spare width, leaving the kinds at their natural width.
  columns->addWidget(examplesLabel, 1);
  page->addLayout(columns);
  page->addStretch(1);
}

