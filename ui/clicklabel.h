// A label that reports clicks and double clicks, used for links and clickable pictures.
#pragma once

#include <QColor>
#include <QLabel>

class TClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TClickLabel(const QString& text = QString(), QWidget* parent = nullptr);

  // Colours of a link label: normal, and while the mouse is over it. Invalid colours (the
  // default) leave the label's palette alone.
  void SetLinkColours(const QColor& normal, const QColor& hover);
  bool IsLink() const { return FNormal.isValid(); }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetTextColour(const QColor& c);

  QColor FNormal;
  QColor FHover;
};

// The link colour and the colour while the mouse is over a link.
inline const QColor kLinkColour(0, 154, 198);
inline const QColor kLinkHoverColour(255, 158, 0);

// Gives a label the look of a link: hand cursor, link colour, hover colour.
void MakeLinkLabel(TClickLabel* label);
