// The data grid's cell drawing.
#include "griddrawing.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QStyle>

void DataGridDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const std::vector<TColor>& rowGradient) {
  const QAbstractItemModel* model = index.model();
  const QRect r = option.rect;
  const int h = r.height();
  const QString text = index.data(Qt::DisplayRole).toString();
  painter->save();
  QFont font = option.font;
  const bool fixed = index.row() == 0 || index.column() == 0;
  font.setBold(fixed);
  painter->setFont(font);
  const QFontMetrics metrics(font);
  const int dy = (h - metrics.height()) / 2;
  const int baseline = r.top() + dy + metrics.ascent();

  if (fixed) {
    for (int i = 0; i < h; ++i) {
      const TColor c = rowGradient.empty() ? MakeColor(240, 240, 240)
                                            : rowGradient[std::min<std::size_t>(i, rowGradient.size() - 1)];
      painter->setPen(ToQColor(c));
      painter->drawLine(r.left(), r.top() + i, r.right(), r.top() + i);
    }
    painter->setPen(ToQColor(ParseHtmlColor("#C5C5C5")));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter->setPen(Qt::white);
    painter->drawText(r.left() + 3, baseline + 1, text);
    painter->setPen(QColor(110, 110, 110));
    painter->drawText(r.left() + 2, baseline, text);
  } else {
    const int lastCol = model->columnCount() - 1;
    const bool inactive = model->index(index.row(), lastCol).data().toString() == "Inativo";
    const char* background = inactive ? "#FFE5E5" : (index.row() % 2 ? "#FFFFFF" : "#F8F8F8");
    painter->fillRect(r, ToQColor(ParseHtmlColor(background)));
    painter->setPen(ToQColor(ParseHtmlColor("#DFDFDF")));
    painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    const bool lastRow = index.row() == model->rowCount() - 1;
    painter->setPen(ToQColor(ParseHtmlColor(lastRow ? "#C5C5C5" : "#EDEDED")));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->setPen(QColor(52, 52, 52));
    painter->drawText(r.left() + 2, baseline, text);
  }
  if (option.state & QStyle::State_HasFocus) {
    QPen frame(QColor(90, 90, 90));
    frame.setStyle(Qt::DotLine);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(1, 1, -2, -2));
  }
  painter->restore();
}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  DataGridDrawCell(painter, option, index, FRowGradient);
}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  if (index.row() < 1 || index.column() < 1) return nullptr;
  return QStyledItemDelegate::createEditor(parent, option, index);
}
