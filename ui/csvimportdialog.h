// The dialog shown before a CSV import: the file's first rows split as they will be read, with
// the separator and the decimal mark found in the file, both open to change.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "csvformat.h"

class QComboBox;
class QLabel;
class QTableWidget;

class TCsvImportDialog : public QDialog {
  Q_OBJECT
 public:
  // `preview` splits the file's first rows in a form; it is called again whenever a choice changes.
  TCsvImportDialog(const std::string& fileName, const CsvFormat& format,
                   std::function<CsvPreview(const CsvFormat&)> preview, QWidget* parent);

  // The form the two choices stand for.
  CsvFormat Format() const;
  // Shows the rows as the chosen form splits them.
  void onFormatChanged();

  QComboBox* separatorBox = nullptr;
  QComboBox* decimalBox = nullptr;
  QTableWidget* previewGrid = nullptr;
  QLabel* problemLabel = nullptr;

 private:
  std::function<CsvPreview(const CsvFormat&)> FPreview;
};
