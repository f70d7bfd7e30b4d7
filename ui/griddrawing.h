// Cell drawing of the data grid: gradient fixed cells, striped value rows, inactive rows.
#pragma once

#include <QStyledItemDelegate>

#include <vector>

#include "colours.h"

// Row 0 and column 0 are the grid's fixed cells (parameter names and row numbers). A row whose
// last cell reads "Inativo" is drawn with a reddish background.
class TGridCellDelegate : public QStyledItemDelegate {
 public:
  TGridCellDelegate(const std::vector<TColor>& rowGradient, QObject* parent)
      : QStyledItemDelegate(parent), FRowGradient(rowGradient) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const std::vector<TColor>& FRowGradient;
};
