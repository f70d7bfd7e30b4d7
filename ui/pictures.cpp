// Pictures drawn with QPainter, so the program needs no image files.
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Colours shared by several of the pictures below.
const QColor kBlue(0, 154, 198);
const QColor kOrange(255, 158, 0);
const QColor kGrey(110, 110, 110);
const QColor kGreen(76, 160, 72);

// A transparent start, so whatever a picture leaves unpainted (tile corners, around discs) shows
// the background behind it.
QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

void Antialias(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// A rounded tile in colour c, the background of the page icons.
void Tile(QPainter& p, int size, const QColor& c) {
  QLinearGradient g(0, 0, 0, size);
  g.setColorAt(0, c.lighter(130));
  g.setColorAt(1, c);
  p.setPen(c.darker(115));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 9, 9);
}

// A rising curve through the rectangle r.
void Curve(QPainter& p, const QRectF& r, const QColor& c, qreal width) {
  // Both control points sit at 45% of the width, one on the bottom edge and one on the top: flat
  // at first, steep in the middle, flat at the end.
  QPainterPath path(QPointF(r.left(), r.bottom()));
  path.cubicTo(QPointF(r.left() + r.width() * 0.45, r.bottom()), QPointF(r.left() + r.width() * 0.45, r.top()),
               QPointF(r.right(), r.top()));
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Only the left and bottom edges of r are drawn, forming an L.
void Axes(QPainter& p, const QRectF& r, const QColor& c) {
  p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
}

// Filled discs with no outline.
void Dots(QPainter& p, const QList<QPointF>& points, const QColor& c, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (const QPointF& pt : points) p.drawEllipse(pt, radius, radius);
}

}  // namespace

namespace Pictures {

// No antialiasing here, so the 1-pixel grid lines stay sharp: a blue band 8 px tall, rows at y 8,
// 14, 20 and 26, columns at x 10 and 21.
QPixmap ProfileItem() {
  QPixmap pm = Blank(32, 32);
  QPainter p(&pm);
  p.fillRect(0, 0, 32, 32, QColor("#F4F8FB"));
  p.fillRect(0, 0, 32, 8, kBlue);
  p.setPen(QColor("#9DB7C6"));
  for (int y = 8; y < 32; y += 6) p.drawLine(0, y, 31, y);
  for (int x = 10; x < 32; x += 11) p.drawLine(x, 0, x, 31);
  // The column lines are drawn again in white over the band so they stay visible on the blue.
  p.setPen(Qt::white);
  p.drawLine(10, 0, 10, 7);
  p.drawLine(21, 0, 21, 7);
  return pm;
}

QPixmap EquationItem() {
  QPixmap pm = Blank(16, 16);
  QPainter p(&pm);
  Antialias(p);
  p.fillRect(0, 0, 16, 16, Qt::white);
  Axes(p, QRectF(2, 2, 12, 12), kGrey);
  Curve(p, QRectF(3.5, 3, 10.5, 9), kBlue, 1.6);
  return pm;
}

QPixmap ValueItem() {
  QPixmap pm = Blank(16, 16);
  QPainter p(&pm);
  Antialias(p);
  p.fillRect(0, 0, 16, 16, Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(2, 2, 12, 12));
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 6.5), QPointF(11, 6.5));
  p.drawLine(QPointF(5, 9.5), QPointF(11, 9.5));
  return pm;
}

// A white sheet with an orange header 7 px tall, rows at y 24 and 31, and two column lines below
// the header.
QPixmap DataEntry() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, kBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(10, 10, 28, 28), 2, 2);
  p.setBrush(kOrange);
  p.drawRect(QRectF(10, 10, 28, 7));
  p.setPen(QPen(QColor("#9DB7C6"), 1));
  for (int y = 24; y < 38; y += 7) p.drawLine(10, y, 38, y);
  p.drawLine(19, 17, 19, 38);
  p.drawLine(29, 17, 29, 38);
  return pm;
}

QPixmap PrimaryModels() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(46, 139, 87));
  Axes(p, QRectF(11, 10, 27, 27), Qt::white);
  // Orange points scattered along the white line drawn over them.
  Dots(p, {QPointF(17, 31), QPointF(22, 27), QPointF(27, 21), QPointF(33, 15)}, kOrange, 2.4);
  p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 34), QPointF(36, 13));
  return pm;
}

QPixmap SecondaryModels() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(142, 68, 173));
  Axes(p, QRectF(11, 10, 27, 27), Qt::white);
  Curve(p, QRectF(13, 13, 24, 21), kOrange, 2.4);
  // Four quadratic pieces, each 6 px wide, swing above (16) and below (24) the midline 20 in turn,
  // so the dashed wave runs from x 13 to 37.
  QPainterPath wave(QPointF(13, 20));
  for (int i = 0; i < 4; ++i) wave.quadTo(QPointF(16 + i * 6, i % 2 ? 24 : 16), QPointF(19 + i * 6, 20));
  p.setPen(QPen(Qt::white, 1.4, Qt::DashLine));
  p.drawPath(wave);
  return pm;
}

QPixmap Development() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(230, 126, 34));
  // If this font family is absent, Qt's font matching substitutes another.
  QFont f("DejaVu Serif");
  f.setItalic(true);
  f.setBold(true);
  f.setPixelSize(19);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 2, 48, 44), Qt::AlignCenter, "f(x)");
  return pm;
}

QPixmap Settings() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(96, 108, 118));
  // Drawing about the centre: each of the eight teeth is drawn and then the frame turns 45°, so 8
  // × 45° makes the full circle.
  p.translate(24, 24);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 8; ++i) {
    p.drawRoundedRect(QRectF(-3, -15, 6, 8), 1.5, 1.5);
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), 10, 10);
  // The hole is painted in the tile's base colour rather than cut out.
  p.setBrush(QColor(96, 108, 118));
  p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
  return pm;
}

QPixmap Help() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(41, 128, 185));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(24, 24), 14, 14);
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(20);
  p.setFont(f);
  p.setPen(QColor(41, 128, 185));
  p.drawText(QRectF(10, 10, 28, 28), Qt::AlignCenter, "?");
  return pm;
}

QPixmap Close() {
  QPixmap pm = Blank(48, 48);
  QPainter p(&pm);
  Antialias(p);
  Tile(p, 48, QColor(192, 57, 43));
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: the arc starts at 120° and spans 300°, ending at 60°, so
  // the 60° gap at the top holds the vertical stroke.
  p.drawArc(QRectF(13, 14, 22, 22), 120 * 16, 300 * 16);
  p.drawLine(QPointF(24, 10), QPointF(24, 24));
  return pm;
}

QPixmap Plus() {
  QPixmap pm = Blank(24, 24);
  QPainter p(&pm);
  Antialias(p);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 12), QPointF(17, 12));
  p.drawLine(QPointF(12, 7), QPointF(12, 17));
  return pm;
}

QPixmap Minus() {
  QPixmap pm = Blank(24, 24);
  QPainter p(&pm);
  Antialias(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 57, 43));
  p.drawEllipse(QRectF(2, 2, 20, 20));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 12), QPointF(17, 12));
  return pm;
}

QPixmap AddSource() {
  QPixmap pm = Blank(24, 24);
  QPainter p(&pm);
  Antialias(p);
  // The profile picture is shrunk to 20 × 20 in the top left, and a green plus badge overlaps its
  // bottom-right corner.
  p.drawPixmap(0, 0, ProfileItem().scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(12, 12, 12, 12));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 18), QPointF(21, 18));
  p.drawLine(QPointF(18, 15), QPointF(18, 21));
  return pm;
}

QPixmap Syntax() {
  QPixmap pm = Blank(24, 24);
  QPainter p(&pm);
  Antialias(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(41, 128, 185));
  p.drawEllipse(QRectF(2, 2, 20, 20));
  QFont f("DejaVu Serif");
  f.setItalic(true);
  f.setBold(true);
  f.setPixelSize(14);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "i");
  return pm;
}

// The picture is designed on a 128-unit square and scaled to `size`: with size 64 every unit
// becomes half a pixel.
QPixmap Logo(int size) {
  QPixmap pm = Blank(size, size);
  QPainter p(&pm);
  Antialias(p);
  p.scale(size / 128.0, size / 128.0);
  QLinearGradient g(0, 0, 0, 128);
  g.setColorAt(0, QColor(0, 174, 224));
  g.setColorAt(1, QColor(0, 120, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
  // Alpha 200 makes the axes slightly translucent over the gradient.
  Axes(p, QRectF(26, 24, 78, 76), QColor(255, 255, 255, 200));
  Dots(p, {QPointF(36, 92), QPointF(46, 88), QPointF(56, 76), QPointF(66, 58), QPointF(76, 44), QPointF(88, 38),
           QPointF(98, 36)},
       kOrange, 4);
  Curve(p, QRectF(30, 34, 72, 60), Qt::white, 4);
  return pm;
}

}  // namespace Pictures
