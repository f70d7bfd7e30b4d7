// Clickable labels and the link look.
#include "clicklabel.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TClickLabel::SetLinkColours(const QColor& normal, const QColor& hover) {
  FNormal = normal;
  FHover = hover;
  // The new colour is applied at once, according to whether the mouse is over the label now.
  SetTextColour(underMouse() ? FHover : FNormal);
}

void TClickLabel::SetTextColour(const QColor& c) {
  // An invalid colour is ignored, so a label that is not a link keeps its palette.
  if (!c.isValid()) return;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::Text, c);
  setPalette(pal);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A click counts only when the release is inside the label, so pressing and then dragging off
  // cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void TClickLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  // Only labels with link colours change colour on hover.
  if (IsLink()) SetTextColour(FHover);
}

void TClickLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  if (IsLink()) SetTextColour(FNormal);
}

void MakeLinkLabel(TClickLabel* label) {
  label->setCursor(Qt::PointingHandCursor);
  label->SetLinkColours(kLinkColour, kLinkHoverColour);
}
