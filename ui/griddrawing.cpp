// The data grid's cell drawing and editing.
#include "griddrawing.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>

// Fills the cell one pixel line at a time from rowGradient, then draws a grey bottom and right
// edge, then writes the bold text twice. The painter is saved and restored around all of it, so
// the caller's pen and font come back unchanged.
void DrawFixedCell(QPainter* painter, const QRect& r, const QString& text, const QFont& baseFont,
                   const std::vector<TColor>& rowGradient) {
  painter->save();
  QFont font = baseFont;
  font.setBold(true);
  painter->setFont(font);
  const QFontMetrics metrics(font);
  const int h = r.height();
  // Centres the font's line box in the cell and then drops to its baseline. For example, a
  // 24-pixel cell and a 16-pixel font height put the box 4 pixels down, and the ascent is added
  // from there.
  const int baseline = r.top() + (h - metrics.height()) / 2 + metrics.ascent();
  for (int i = 0; i < h; ++i) {
    const TColor c = rowGradient.empty() ? MakeColor(240, 240, 240)
                                          : rowGradient[std::min<std::size_t>(i, rowGradient.size() - 1)];
    painter->setPen(ToQColor(c));
    painter->drawLine(r.left(), r.top() + i, r.right(), r.top() + i);
  }
  painter->setPen(ToQColor(ParseHtmlColor("#C5C5C5")));
  painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
  // The white copy, one pixel right and down, is drawn first so the grey text drawn after it lies
  // on top and the text looks raised.
  painter->setPen(Qt::white);
  painter->drawText(r.left() + 3, baseline + 1, text);
  painter->setPen(QColor(110, 110, 110));
  painter->drawText(r.left() + 2, baseline, text);
  painter->restore();
}

// Draws the background, the grid lines, the text and the focus frame in that order, each layer
// over the ones before it.
void DataGridDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const std::vector<TColor>&) {
  const QAbstractItemModel* model = index.model();
  const QRect r = option.rect;
  const QString text = index.data(Qt::DisplayRole).toString();
  painter->save();
  painter->setFont(option.font);
  const QFontMetrics metrics(option.font);
  const int baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();

  const int lastCol = model->columnCount() - 1;
  // Reads the model's last column of the same row for every cell. When that text is exactly
  // "Inativo", the whole row gets the reddish background, whichever column is being drawn.
  const bool inactive = model->index(index.row(), lastCol).data().toString() == "Inativo";
  // View row 0 is data row 1, so the first row shown is odd and white and the second is light
  // grey.
  const int dataRow = index.row() + 1;
  const char* background = inactive ? "#FFE5E5" : (dataRow % 2 ? "#FFFFFF" : "#F8F8F8");
  painter->fillRect(r, ToQColor(ParseHtmlColor(background)));
  painter->setPen(ToQColor(ParseHtmlColor("#DFDFDF")));
  painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
  // The last row closes with the same darker border colour that the fixed cells use, and the other
  // rows close with a fainter separator.
  const bool lastRow = index.row() == model->rowCount() - 1;
  painter->setPen(ToQColor(ParseHtmlColor(lastRow ? "#C5C5C5" : "#EDEDED")));
  painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter->setPen(QColor(52, 52, 52));
  painter->drawText(r.left() + 2, baseline, text);
  if (option.state & QStyle::State_HasFocus) {
    QPen frame(QColor(90, 90, 90));
    frame.setStyle(Qt::DotLine);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    // The frame is pulled in so it stays inside the grid lines just drawn on the cell's right and
    // bottom edges.
    painter->drawRect(r.adjusted(1, 1, -2, -2));
  }
  painter->restore();
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  // Without a model the header still paints its fixed cells, with empty text.
  const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  DrawFixedCell(painter, rect, text, font(), FRowGradient);
}

QSize TGridHeader::sectionSizeFromContents(int logicalIndex) const {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  // The width is the bold text's advance plus 10 pixels of margin. The height is the bold font's
  // height plus 4, but never under 24, because DrawFixedCell also draws in bold.
  return {metrics.horizontalAdvance(text) + 10, std::max(24, metrics.height() + 4)};
}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  DataGridDrawCell(painter, option, index, FRowGradient);
}

void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const auto* line = qobject_cast<QLineEdit*>(editor);
  if (!Commit || line == nullptr) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // Only a changed text reaches Commit, so opening and leaving an editor without typing writes
  // nothing. Without Commit, or for an editor that is not a line edit, the base class writes the
  // model itself.
  if (line->text() != index.data(Qt::EditRole).toString()) Commit(index.row(), index.column(), line->text());
}

bool TGridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  // Reacts only to key presses in an editor widget, and only when Navigate is set. Every other
  // event goes to the base filter, which keeps its own key handling.
  if (Navigate && editor != nullptr && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Enter || key == Qt::Key_Return) {
      // The text goes in before the grid moves, so the move never meets an open editor.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // Navigate runs after the editor has closed. Returning true keeps the base filter from
      // handling the same key a second time.
      Navigate(key);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
