// Cell drawing and editing of the data grid: gradient headers, striped value rows, inactive rows.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

#include "colours.h"

// Paints one value cell of the data grid, whose view rows are the data rows 1, 2, ...: odd rows
// white, even rows light grey, and a row whose last cell reads "Inativo" reddish. The current
// cell gets a dotted focus frame and nothing else marks a selection.
void DataGridDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const std::vector<TColor>& rowGradient);
// Paints one fixed cell (a parameter name or a row number) over rowGradient, in bold.
void DrawFixedCell(QPainter* painter, const QRect& rect, const QString& text, const QFont& font,
                   const std::vector<TColor>& rowGradient);

// The data grid's column and row headers, drawn as its fixed cells.
class TGridHeader : public QHeaderView {
 public:
  TGridHeader(Qt::Orientation orientation, const std::vector<TColor>& rowGradient, QWidget* parent)
      : QHeaderView(orientation, parent), FRowGradient(rowGradient) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  const std::vector<TColor>& FRowGradient;
};

// The data grid's delegate: draws with DataGridDrawCell and edits every value cell. When set,
// Commit receives the text of each finished edit (view row and column) in place of writing it,
// and Navigate receives Tab, Backtab, Enter and Return once the editor has handed its text over
// and closed, so that the grid moves as it does for those keys outside the editor.
class TGridCellDelegate : public QStyledItemDelegate {
 public:
  TGridCellDelegate(const std::vector<TColor>& rowGradient, QObject* parent)
      : QStyledItemDelegate(parent), FRowGradient(rowGradient) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  std::function<void(int row, int col, const QString& text)> Commit;
  std::function<void(int key)> Navigate;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  const std::vector<TColor>& FRowGradient;
};
