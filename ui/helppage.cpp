// The help and credits page.
#include "helppage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "helptext.h"
#include "pictures.h"
#include "translations.h"

// Lays out a row with the logo and title over a text browser that takes the rest of the page.
// setOpenLinks(false) keeps a clicked link from replacing the help text.
THelpPage::THelpPage(TUiHost& host, QWidget* parent) : TPage("ScrollBox7", QSize(780, 640), host, parent) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  auto* header = new QHBoxLayout();
  auto* logo = NewLabel("Image2", QString(), content);
  logo->setPixmap(Pictures::Logo(56));
  header->addWidget(logo);
  header->addSpacing(8);
  header->addWidget(Title(Tr("Help", "Ajuda e Créditos"), content), 1);
  page->addLayout(header);
  helpText = new QTextBrowser(content);
  helpText->setObjectName("HelpText");
  helpText->setOpenLinks(false);
  helpText->setHtml(HelpPageHtml());
  page->addWidget(helpText, 1);
}

void THelpPage::changeEvent(QEvent* event) {
  TPage::changeEvent(event);
  // HelpPageHtml translates when it is called, so the text is rebuilt after a language change. The
  // base class handles the event first.
  if (event->type() == QEvent::LanguageChange) helpText->setHtml(HelpPageHtml());
}
