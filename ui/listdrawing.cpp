// Owner-drawn list items.
#include "listdrawing.h"
#include "translations.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

const TColor kSelectedFrame = ParseHtmlColor("#B2A56E");
const TColor kFrame = ParseHtmlColor("#CCCCCC");
const TColor kPictureFrame = MakeColor(128, 128, 128);

TColor GradientRow(const std::vector<TColor>& gradient, int row) {
  if (gradient.empty()) return MakeColor(255, 255, 255);
  if (row < static_cast<int>(gradient.size())) return gradient[row];
  return gradient.back();
}

// The inner rectangle every item card uses, relative to the item.
QRect InnerRect(const QRect& item) {
  // Built from two corner points, so right() and bottom() are the given edges: a 200 x 40 item
  // gives the corners (3, 3) and (197, 34).
  return QRect(QPoint(ListPadding, ListPadding), QPoint(item.width() - ListPadding, item.height() - 2 * ListPadding));
}

}  // namespace

// Inner rectangles are given by their edges (left, top, right, bottom) as the drawing code has
// always used them: QRect::right() and bottom() here are the edge values, not width - 1.
void FillGradientRect(QPainter& painter, const std::vector<TColor>& gradient, const QRect& inner, const QRect& item,
                      TColor frame) {
  const int left = item.left() + inner.left();
  const int right = item.left() + inner.right();
  // One gradient row per pixel line: for the 40-high item above, 34 - 3 + 3 = 34 lines, rows 0 to
  // 33, at item.top + 3 to item.top + 36.
  const int lines = inner.bottom() - inner.top() + ListPadding;
  for (int i = 0; i < lines; ++i) {
    const int y = item.top() + inner.top() + i;
    painter.setPen(ToQColor(GradientRow(gradient, i)));
    painter.drawLine(left, y, right - 1, y);
  }
  // Antialiasing off keeps the one-pixel frames on whole pixels; it stays off for the picture
  // frame drawn next and is undone by the restore in paint().
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ToQColor(frame));
  const int top = item.top() + inner.top();
  const int bottom = item.top() + inner.top() + inner.bottom() + 2;
  // For the same item the frame rectangle starts at (left, item.top + 3) and is 197 - 3 - 1 = 193
  // wide and 39 - 3 - 1 = 35 high.
  painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), 1.5, 1.5);
}

void DrawFramedImage(QPainter& painter, const QPixmap& picture, int y, int x, const QRect& item, TColor frame) {
  const QPoint corner(item.left() + x, item.top() + y);
  painter.drawPixmap(corner, picture);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ToQColor(frame));
  // The rectangle starts one pixel up and left of the picture and is one pixel larger; with the
  // aliased one-pixel pen drawRect reaches one pixel past it, so a 16 x 16 picture at (x, y) is
  // outlined on columns x - 1 and x + 16.
  painter.drawRect(QRect(corner - QPoint(1, 1), QSize(picture.width() + 1, picture.height() + 1)));
}

TShadowText ShadowTextOf(const QString& text) {
  // Only one leading '@' is removed: "@@x" shows "@x" in the regular weight.
  if (text.startsWith('@')) return {text.mid(1), false};
  return {text, true};
}

void DrawShadowText(QPainter& painter, const QString& text, int y, int x, const QRect& item, int fontSize, TColor colour) {
  const TShadowText shown = ShadowTextOf(text);
  QFont font = painter.font();
  font.setBold(shown.Bold);
  font.setPointSize(fontSize);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // Centring uses the text's advance: in a 200-wide item a text 80 pixels wide starts at 60,
  // before the item's left edge is added.
  if (x < 0) x = (item.width() - metrics.horizontalAdvance(shown.Text)) / 2;
  x += item.left();
  y += item.top();
  // Text positions are those of the text's top left corner.
  const int baseline = y + metrics.ascent();
  // drawText takes the baseline, hence the ascent; the white shadow is drawn first so the coloured
  // text covers it where they overlap.
  painter.setPen(Qt::white);
  painter.drawText(x + 1, baseline + 1, shown.Text);
  painter.setPen(ToQColor(colour));
  painter.drawText(x, baseline, shown.Text);
}

// Example: "7|Alpha|3-120" gives first 1, second 7, Name "Alpha", cols "3" and rows "120". With no
// '|' or only one, Counts stays empty; without a dash rows is empty; rows keeps at most ten
// characters.
TProfileItemLines ProfileItemLines(const QString& item) {
  TProfileItemLines lines;
  const int first = item.indexOf('|');
  if (first < 0) {
    lines.Name = item;
    return lines;
  }
  const int second = item.indexOf('|', first + 1);
  if (second < 0) {
    lines.Name = item.mid(first + 1);
    return lines;
  }
  lines.Name = item.mid(first + 1, second - first - 1);
  const QString counts = item.mid(second + 1);
  const int dash = counts.indexOf('-');
  const QString cols = dash < 0 ? counts : counts.left(dash);
  const QString rows = dash < 0 ? QString() : counts.mid(dash + 1, 10);
  lines.Counts = Tr("Lists", "%1 parâmetros, %2 linhas").arg(cols, rows);
  return lines;
}

// With no '|', first is -1 and rest is the whole item, so Id and Name are both the whole item and
// Text is empty. "4|Lin|a|b" gives Id "4", Name "Lin", Text "a|b".
TEquationItemParts SplitEquationItem(const QString& item) {
  const int first = item.indexOf('|');
  const QString rest = item.mid(first + 1);
  const int second = rest.indexOf('|');
  return {first < 0 ? item : item.left(first), second < 0 ? rest : rest.left(second),
          second < 0 ? QString() : rest.mid(second + 1)};
}

TEquationItemLines EquationItemLines(const QString& item) {
  const TEquationItemParts parts = SplitEquationItem(item);
  // The leading '@' makes DrawShadowText draw the equation in the regular weight under the bold
  // name.
  return {parts.Name.trimmed(), "@" + parts.Text.trimmed()};
}

namespace {

// Escaping comes before the line breaks are added, so the <br> tags themselves stay unescaped.
QString HtmlLines(const QString& text) { return text.toHtmlEscaped().replace('\n', "<br>"); }

}  // namespace

QString ItemToolTip(const QString& title, const QString& detail) {
  // <qt> makes the tooltip rich text whatever the first characters of the name are.
  QString html = "<qt><b>" + HtmlLines(title) + "</b>";
  if (!detail.isEmpty()) html += "<br>" + HtmlLines(detail);
  return html + "</qt>";
}

QString ProfileItemToolTip(const QString& item) {
  const TProfileItemLines lines = ProfileItemLines(item);
  return ItemToolTip(lines.Name, lines.Counts);
}

QString EquationItemToolTip(const QString& item) {
  const TEquationItemParts parts = SplitEquationItem(item);
  return ItemToolTip(parts.Name.trimmed(), parts.Text.trimmed());
}

QString ReportItemToolTip(const QString& item) {
  const TShadowText shown = ShadowTextOf(item);
  // A line drawn bold becomes a bold title; one with a leading '@' loses it and is shown in the
  // regular weight, as in the list.
  if (shown.Bold) return ItemToolTip(shown.Text, QString());
  return "<qt>" + HtmlLines(shown.Text) + "</qt>";
}

QSize TListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The index is not looked at, so every item of a list is equally high.
  return QSize(option.rect.width(), FItemHeight);
}

void TListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // save and restore keep the pen, brush, font and render hints set for one item from reaching the
  // next.
  painter->save();
  const QRect item = option.rect;
  painter->setPen(Qt::white);
  painter->setBrush(Qt::white);
  // Shrunk by one pixel right and bottom because drawRect's outline reaches one pixel past the
  // rectangle; the focus frame below does the same.
  painter->drawRect(item.adjusted(0, 0, -1, -1));
  const bool focused = option.state & QStyle::State_HasFocus;
  const bool selected = option.state & QStyle::State_Selected;
  DrawItem(*painter, index.data(Qt::DisplayRole).toString(), item, selected, focused);
  if (focused) {
    // The focus frame is a dotted line along the item's edges, outside the card.
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(item.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

void TProfileItemDelegate::DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected,
                                    bool focused) const {
  const bool highlighted = selected || focused;
  FillGradientRect(painter, highlighted ? *FTheme.SelectedItemGradient : *FTheme.ItemGradient, InnerRect(item), item,
                   highlighted ? kSelectedFrame : kFrame);
  // The icon is centred vertically and the name's top put at the same height: a 40-high item and a
  // 32-high icon give y = 4.
  const int y = (item.height() - FTheme.Icon.height()) / 2;
  DrawFramedImage(painter, FTheme.Icon, y, 10, item, kPictureFrame);
  const TProfileItemLines lines = ProfileItemLines(text);
  DrawShadowText(painter, lines.Name, y, 50, item, 8, MakeColor(0, 0, 0));
  // The counts line sits at a fixed top of ListPadding + 23 = 26, whatever the item height.
  DrawShadowText(painter, lines.Counts, ListPadding + 23, 50, item, 8, MakeColor(128, 128, 128));
}

void TEquationItemDelegate::DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected,
                                     bool focused) const {
  const bool highlighted = selected || focused;
  FillGradientRect(painter, highlighted ? *FTheme.SelectedItemGradient : *FTheme.ItemGradient, InnerRect(item), item,
                   highlighted ? kSelectedFrame : kFrame);
  DrawFramedImage(painter, FTheme.EquationPicture, 10, 10, item, kPictureFrame);
  const TEquationItemLines lines = EquationItemLines(text);
  // Name and equation start at tops 4 and 17, right of the picture at (10, 10).
  DrawShadowText(painter, lines.Name, 4, 40, item, 8, MakeColor(0, 0, 0));
  DrawShadowText(painter, lines.Equation, 17, 40, item, 8, MakeColor(100, 100, 100));
}

void TReportItemDelegate::DrawItem(QPainter& painter, const QString& text, const QRect& item, bool /*selected*/,
                                   bool focused) const {
  FillGradientRect(painter, focused ? *FTheme.SelectedItemGradient : *FTheme.ItemGradient, InnerRect(item), item,
                   focused ? kSelectedFrame : kFrame);
  // An '@' anywhere in the line picks the value picture, so "@name = value" gets it.
  DrawFramedImage(painter, text.contains('@') ? FTheme.ValuePicture : FTheme.EquationPicture, 10, 10, item, kPictureFrame);
  // The whole line is passed on: a leading '@' is dropped and switches to the regular weight.
  DrawShadowText(painter, text, 11, 40, item, 8, MakeColor(0, 0, 0));
}
