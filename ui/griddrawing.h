// Cell drawing of the data grid: gradient fixed cells, striped value rows, inactive rows.
#pragma once

#include <QStyledItemDelegate>

#include <vector>

#include "colours.h"

// Paints one cell of the data grid. Row 0 and column 0 are the grid's fixed cells (parameter
// names and row numbers), drawn over rowGradient; a value row whose last cell reads "Inativo"
// gets a reddish background. The current cell gets a dotted focus frame and nothing else marks
// a selection.
void DataGridDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const std::vector<TColor>& rowGradient);

// The data grid's delegate: draws with DataGridDrawCell, and edits value cells only; the fixed
// cells are changed by the page's commands, never in place.
class TGridCellDelegate : public QStyledItemDelegate {
 public:
  TGridCellDelegate(const std::vector<TColor>& rowGradient, QObject* parent)
      : QStyledItemDelegate(parent), FRowGradient(rowGradient) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const std::vector<TColor>& FRowGradient;
};
