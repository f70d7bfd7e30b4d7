// What the page tests share: the program started on a throw-away database, and the gestures they
// drive its controls with.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "clicklabel.h"
#include "databasestore.h"
#include "mainwindow.h"
#include "support.h"

// A new scripted host, a test database with each of `sql` run in it, its store and the main window
// on it (which the caller checks for StartupFailed).
inline void StartProgram(std::unique_ptr<TScriptedHost>& host, std::unique_ptr<TTestDatabase>& database,
                         std::unique_ptr<TDatabaseStore>& store, std::unique_ptr<TMainWindow>& form,
                         const std::vector<std::string>& sql) {
  host = std::make_unique<TScriptedHost>();
  database = std::make_unique<TTestDatabase>();
  for (const std::string& text : sql) database->Exec(text);
  store = std::make_unique<TDatabaseStore>();
  form = std::make_unique<TMainWindow>(*host, *store, database->Path());
}

inline void Click(TClickLabel* label) { emit label->clicked(); }

inline void Choose(QComboBox* combo, int index) {
  QVERIFY2(index >= 0, "nothing to choose");
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

inline void Check(QCheckBox* box, bool on) {
  box->setChecked(on);
  emit box->clicked(on);
}

inline void DoubleClick(QListWidget* list, int row) {
  list->setCurrentRow(row);
  emit list->itemDoubleClicked(list->item(row));
}

// The row of a profile list ("pid|name|...") holding profile pid; -1 when none does.
inline int ProfileRow(const QListWidget* list, int pid) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(QString::number(pid) + "|")) return i;
  return -1;
}

// Fails the test when the host showed an error or met a question nobody scripted.
inline void ExpectNoHostErrors(const TScriptedHost& host) {
  QVERIFY2(host.Errors.empty(), host.Errors.empty() ? "" : host.Errors.front().c_str());
  QVERIFY2(host.Unexpected.empty(), host.Unexpected.empty() ? "" : host.Unexpected.front().c_str());
}
