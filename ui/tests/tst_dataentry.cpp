// Qt Test cases for this page (filled in with the page's handlers).
#include <QtTest/QtTest>

class Placeholder : public QObject {
  Q_OBJECT
};

QTEST_MAIN(Placeholder)
#include "tst_dataentry.moc"
