// Owner drawing of the profile, equation and report lists: gradient cards with a frame, a
// framed picture and one or two lines of shadowed text.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

#include "colours.h"

class QPainter;

// Inset of the card inside an item.
constexpr int ListPadding = 3;

// Paints a card: one line per gradient colour across the inner rectangle (its coordinates are
// relative to the item rectangle), then a rounded frame in the frame colour. Rows past the end
// of the gradient take its last colour, or white when it is empty.
void FillGradientRect(QPainter& painter, const std::vector<TColor>& gradient, const QRect& inner, const QRect& item,
                      TColor frame);
// Draws a picture at (item.left + x, item.top + y) with a one-pixel frame around it.
void DrawFramedImage(QPainter& painter, const QPixmap& picture, int y, int x, const QRect& item, TColor frame);
// Draws a line of text with a white shadow one pixel below and right of it. A text that starts
// with "@" is drawn without the "@" in the regular weight, any other in bold. A negative x
// centres the text in the item.
void DrawShadowText(QPainter& painter, const QString& text, int y, int x, const QRect& item, int fontSize, TColor colour);

// The text DrawShadowText shows, and whether it is bold.
struct TShadowText {
  QString Text;
  bool Bold = true;
};
TShadowText ShadowTextOf(const QString& text);

// The two lines of a profile item "id|name|colcount-rowcount": the name, and
// "<colcount> parâmetros, <rowcount> linhas".
struct TProfileItemLines {
  QString Name;
  QString Counts;
};
TProfileItemLines ProfileItemLines(const QString& item);

// The fields of an equation item "id|name|equation", the equation whole whatever its length; only
// the first two "|" separate fields.
struct TEquationItemParts {
  QString Id, Name, Text;
};
TEquationItemParts SplitEquationItem(const QString& item);

// The two lines of an equation item "id|name|equation": the trimmed name, and "@" followed by
// the trimmed equation text.
struct TEquationItemLines {
  QString Name;
  QString Equation;
};
TEquationItemLines EquationItemLines(const QString& item);

// Tooltips of list items, whose drawn lines a narrow list clips: the full name in bold over the
// second line, as rich text with the item's own characters escaped (names and equations may hold
// "<" and "&"), so that long lines wrap instead of running off the screen.
QString ItemToolTip(const QString& title, const QString& detail);
// "id|name|colcount-rowcount": the name over "<colcount> parâmetros, <rowcount> linhas".
QString ProfileItemToolTip(const QString& item);
// "id|name|equation": the trimmed name over the trimmed equation, its line breaks kept.
QString EquationItemToolTip(const QString& item);
// A report line as it is drawn: without a leading "@", and then in the regular weight.
QString ReportItemToolTip(const QString& item);

// What the three item drawings share: the two card gradients and the pictures.
struct TListTheme {
  const std::vector<TColor>* ItemGradient = nullptr;
  const std::vector<TColor>* SelectedItemGradient = nullptr;
  QPixmap Icon;     // 32 x 32, profile items
  QPixmap EquationPicture;  // 16 x 16, equation items and plain report lines
  QPixmap ValuePicture;  // 16 x 16, report lines holding a value
};

// One delegate per kind of list; each draws every item of its list with a fixed height.
class TListItemDelegate : public QStyledItemDelegate {
 public:
  TListItemDelegate(const TListTheme& theme, int itemHeight, QObject* parent)
      : QStyledItemDelegate(parent), FTheme(theme), FItemHeight(itemHeight) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  int ItemHeight() const { return FItemHeight; }

 protected:
  // Draws the item's card, picture and text; the item rectangle is already white.
  virtual void DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected,
                        bool focused) const = 0;
  const TListTheme& FTheme;

 private:
  int FItemHeight;
};

class TProfileItemDelegate : public TListItemDelegate {
 public:
  using TListItemDelegate::TListItemDelegate;

 protected:
  void DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected, bool focused) const override;
};

class TEquationItemDelegate : public TListItemDelegate {
 public:
  using TListItemDelegate::TListItemDelegate;

 protected:
  void DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected, bool focused) const override;
};

// Report lines show the selected card only while they have the focus.
class TReportItemDelegate : public TListItemDelegate {
 public:
  using TListItemDelegate::TListItemDelegate;

 protected:
  void DrawItem(QPainter& painter, const QString& text, const QRect& item, bool selected, bool focused) const override;
};
