// Colour texts, gradients and the owner-drawn list items.
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <cmath>
#include <limits>

#include "axisscale.h"
#include "colours.h"
#include "listdrawing.h"
#include "tst_suites.h"

namespace {

QPixmap Solid(int size, const QColor& c) {
  QPixmap p(size, size);
  p.fill(c);
  return p;
}

}  // namespace

class TestDrawing : public QObject {
  Q_OBJECT

 private:
  // The two 50-row gradients built in initTestCase; FTheme stores their addresses, so these
  // vectors must not be reassigned or resized after that.
  std::vector<TColor> FItem, FSelected;
  TListTheme FTheme;

  // Paints item 0 of a one-item list with the delegate into a white image.
  QImage PaintItem(TListItemDelegate& delegate, QListWidget& list, QStyle::State state, int width, int height) {
    // RGB32 with a white fill leaves every pixel the delegate does not paint white, so a pixel
    // test can tell drawn from undrawn areas.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    // State_Enabled is always added, so a caller passing an empty state gets a plain enabled item.
    option.state = QStyle::State_Enabled | state;
    option.widget = &list;
    option.font = list.font();
    // Row 0 must exist, so each caller adds exactly one item before painting.
    delegate.paint(&painter, option, list.model()->index(0, 0));
    return image;
  }

 private slots:
  // QTest calls initTestCase once before the other slots, so the gradients and solid pictures here
  // are shared by every painting test.
  void initTestCase() {
    BuildGradient(50, "#E7E7E7|#FFFFFF|#E7E7E7", FItem);
    BuildGradient(50, "#EFDD91|#FBEEC2|#EFDD91", FSelected);
    FTheme.ItemGradient = &FItem;
    FTheme.SelectedItemGradient = &FSelected;
    FTheme.Icon = Solid(32, QColor(10, 20, 30));
    FTheme.EquationPicture = Solid(16, QColor(0, 0, 255));
    FTheme.ValuePicture = Solid(16, QColor(0, 200, 0));
  }

  void parseHtmlColor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // The rows expect each hex pair to be read on its own. A bad pair gives 0 for that channel
    // only, a missing pair reads as 0, and the first character is skipped whatever it is.
    QTest::newRow("orange") << "#FF8000" << 255 << 128 << 0;
    QTest::newRow("lower case") << "#ff8000" << 255 << 128 << 0;
    QTest::newRow("frame") << "#B2A56E" << 0xB2 << 0xA5 << 0x6E;
    QTest::newRow("bad red pair") << "#GG0000" << 0 << 0 << 0;
    QTest::newRow("bad pair alone") << "#12ZZ34" << 0x12 << 0 << 0x34;
    QTest::newRow("first char skipped") << "X0000FF" << 0 << 0 << 255;
    // "#12" has only the red pair, so green and blue stay 0.
    QTest::newRow("too short") << "#12" << 0x12 << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
  }
  void parseHtmlColor() {
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const TColor c = ParseHtmlColor(text.toStdString());
    QCOMPARE(RedOf(c), red);
    QCOMPARE(GreenOf(c), green);
    QCOMPARE(BlueOf(c), blue);
  }

  void gradientBlackToWhite() {
    std::vector<TColor> g;
    // Only 24 rows span 0 to 255, so each step can be about 11 levels, and equal neighbours would
    // mean a flat step.
    BuildGradient(24, "#000000|#FFFFFF", g);
    QCOMPARE(g.size(), std::size_t(24));
    QCOMPARE(g.front(), MakeColor(0, 0, 0));
    QCOMPARE(g.back(), MakeColor(255, 255, 255));
    // Starting at 1 lets each row be compared with the one before it, and requiring R = G = B
    // checks that interpolation stays grey.
    for (std::size_t i = 1; i < g.size(); ++i) {
      QCOMPARE(RedOf(g[i]), GreenOf(g[i]));
      QCOMPARE(GreenOf(g[i]), BlueOf(g[i]));
      QVERIFY2(RedOf(g[i]) > RedOf(g[i - 1]), qPrintable(QString("row %1 does not rise").arg(i)));
    }
  }

  void gradientThreeStops_data() {
    QTest::addColumn<QString>("stops");
    QTest::newRow("plain") << "#000000|#FF0000|#000000";
    // Spaces around the stops must be ignored, so this row expects the same colours as "plain".
    QTest::newRow("blanks around stops") << " #000000 |#FF0000 | #000000";
  }
  void gradientThreeStops() {
    QFETCH(QString, stops);
    std::vector<TColor> g;
    BuildGradient(50, stops.toStdString(), g);
    QCOMPARE(g.size(), std::size_t(50));
    // Stop positions 1, 25 and 50: row 25 (index 24) is the middle colour itself.
    QCOMPARE(g[0], MakeColor(0, 0, 0));
    QCOMPARE(g[24], MakeColor(255, 0, 0));
    QCOMPARE(g[49], MakeColor(0, 0, 0));
    // The first half may only rise toward red, and the second half may only fall back to black.
    for (int i = 1; i < 24; ++i) QVERIFY(RedOf(g[i]) >= RedOf(g[i - 1]));
    for (int i = 25; i < 50; ++i) QVERIFY(RedOf(g[i]) <= RedOf(g[i - 1]));
    // Row 12 lying strictly between 0 and 255 shows that the colour is interpolated rather than
    // jumping at the middle stop.
    QVERIFY(RedOf(g[12]) > 0 && RedOf(g[12]) < 255);
  }

  void gradientRefusesTooFewStops() {
    std::vector<TColor> g{MakeColor(1, 2, 3)};
    // One stop cannot form a gradient, so BuildGradient must throw std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BuildGradient(24, "#000000", g));
  }

  void itemLines_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("profile");
    // The leading number is dropped. The name is the second field, and "3-25" splits at the dash
    // into a parameter count and a row count.
    QTest::newRow("profile") << "2|Curva 1|3-25" << "Curva 1" << QString::fromUtf8("3 parâmetros, 25 linhas") << true;
    // The row count is cut to its first ten digits: 123456789012345 is shown as 1234567890.
    QTest::newRow("profile long row count") << "7|P|2-123456789012345" << "P"
                                            << QString::fromUtf8("2 parâmetros, 1234567890 linhas") << true;
    // The equation line is expected to come back with a leading '@'.
    QTest::newRow("equation") << "3|Linear|y = a + b*x" << "Linear" << "@y = a + b*x" << false;
    QTest::newRow("equation trimmed") << "4|  Exp  |  y = exp(b*x)  " << "Exp" << "@y = exp(b*x)" << false;
    // Only the first two bars separate fields, so "a | b" stays whole in the equation.
    QTest::newRow("equation holding a bar") << "5|Bar|y = a | b" << "Bar" << "@y = a | b" << false;
  }
  void itemLines() {
    QFETCH(QString, item);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, profile);
    if (profile) {
      const TProfileItemLines lines = ProfileItemLines(item);
      QCOMPARE(lines.Name, first);
      QCOMPARE(lines.Counts, second);
    } else {
      const TEquationItemLines lines = EquationItemLines(item);
      QCOMPARE(lines.Name, first);
      QCOMPARE(lines.Equation, second);
    }
  }

  // A tooltip read back as the user sees it: its plain text, and whether its first line is bold.
  void itemToolTips_data() {
    // The same column decides which tooltip builder is called in itemToolTips.
    QTest::addColumn<int>("kind");  // 0 profile, 1 equation, 2 report
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("boldFirstLine");
    const QString longName = QString("Crescimento de Listeria monocytogenes em leite pasteurizado a ") + QString::fromUtf8("7 °C");
    QTest::newRow("profile, long name") << 0 << "2|" + longName + "|3-25"
                                        << longName + QString::fromUtf8("\n3 parâmetros, 25 linhas") << true;
    // The tags must show as literal text, so the name has to be escaped before it is placed in the
    // tooltip markup.
    QTest::newRow("profile, markup in the name") << 0 << "1|<b>A & B</b>|2-4"
                                                 << QString::fromUtf8("<b>A & B</b>\n2 parâmetros, 4 linhas") << true;
    // "&lt;" must also stay literal, which needs the ampersand itself escaped.
    QTest::newRow("profile, entity in the name") << 0 << "1|x &lt; 3|2-4"
                                                 << QString::fromUtf8("x &lt; 3\n2 parâmetros, 4 linhas") << true;
    QTest::newRow("equation, trimmed") << 1 << "4|  Exp  |  y = a*exp(b*x)  " << "Exp\ny = a*exp(b*x)" << true;
    QTest::newRow("equation, comparison and bar") << 1 << "5|Limite|y = a | (x < b)" << "Limite\ny = a | (x < b)"
                                                  << true;
    // A newline inside the equation has to survive as a line break in the tooltip.
    QTest::newRow("equation, lines kept") << 1 << "6|Dif|y' = r*y\nx0 = 0" << "Dif\ny' = r*y\nx0 = 0" << true;
    QTest::newRow("report heading") << 2 << "y = a + b*x" << "y = a + b*x" << true;
    // A report line starting with '@' loses the mark and is not bold, while a line without it is
    // bold.
    QTest::newRow("report value") << 2 << QString::fromUtf8("@R² = 0.99 < 1") << QString::fromUtf8("R² = 0.99 < 1")
                                   << false;
  }
  void itemToolTips() {
    QFETCH(int, kind);
    QFETCH(QString, item);
    QFETCH(QString, shown);
    QFETCH(bool, boldFirstLine);
    const QString tip = kind == 0 ? ProfileItemToolTip(item) : kind == 1 ? EquationItemToolTip(item) : ReportItemToolTip(item);
    // Unless Qt sees the tip as rich text, it would show the markup as plain characters, so this
    // check comes first.
    QVERIFY2(Qt::mightBeRichText(tip), qPrintable(tip));
    QTextDocument document;
    document.setHtml(tip);
    // QTextDocument turns a <br> into QChar::LineSeparator, which is replaced by '\n' so rows can
    // write line breaks plainly.
    QCOMPARE(document.toPlainText().replace(QChar::LineSeparator, '\n'), shown);
    QTextCursor cursor(document.firstBlock());
    // charFormat reports the format of the character before the cursor, so the cursor moves one
    // step to read the first character's weight.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().fontWeight() >= QFont::Bold, boldFirstLine);
  }

  void roundAxisScale_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("padEnds");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    const double inf = std::numeric_limits<double>::infinity();
    // The expected values fit a 3% pad of the rounded span when a point sits on an end tick. Here
    // the span 0..4 gives 0.12 on each side, and 0..25 gives 0.75, added only below 0.
    QTest::newRow("points on both end ticks") << 0.0 << 4.0 << true << -0.12 << 4.12 << 0.0 << 1.0;
    QTest::newRow("point on the first tick only") << 0.0 << 24.0 << true << -0.75 << 25.0 << 0.0 << 5.0;
    // No point lies on a tick, so the rounded ticks 0 and 4 are used unpadded.
    QTest::newRow("points inside the ticks") << 0.5 << 3.7 << true << 0.0 << 4.0 << 0.0 << 1.0;
    QTest::newRow("negative values") << -10.0 << -2.0 << true << -10.24 << -1.76 << -10.0 << 2.0;
    // A single value is widened to ticks 4..6 with step 0.5, and the span of 2 gives a pad of
    // 0.06.
    QTest::newRow("one value") << 5.0 << 5.0 << true << 3.94 << 6.06 << 4.0 << 0.5;
    QTest::newRow("vertical: room, then round") << 3.0 << 11.0 << false << 2.0 << 12.0 << 2.0 << 2.0;
    // An empty range (low infinite, high minus infinite) and a NaN both expect the default axis
    // 0..1 with step 0.2.
    QTest::newRow("vertical: no values") << inf << -inf << false << 0.0 << 1.0 << 0.0 << 0.2;
    QTest::newRow("vertical: not a number") << std::nan("") << 1.0 << false << 0.0 << 1.0 << 0.0 << 0.2;
  }
  void roundAxisScale() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, padEnds);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, first);
    QFETCH(double, step);
    const TAxisScale scale = RoundAxisScale(low, high, padEnds);
    // The tolerance allows for decimal steps such as 0.2 that binary floating point does not hold
    // exactly.
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    // On failure the message shows all four computed fields, so one run reveals which of them is
    // off.
    const QString got = QString("min %1 max %2 first %3 step %4").arg(scale.Min).arg(scale.Max).arg(scale.First).arg(scale.Step);
    QVERIFY2(near(scale.Min, min) && near(scale.Max, max) && near(scale.First, first) && near(scale.Step, step),
             qPrintable(got));
  }

  void shadowTextWeight() {
    // The '@' mark is removed from the shown text and turns bold off.
    const TShadowText value = ShadowTextOf("@a = 1");
    QCOMPARE(value.Text, QString("a = 1"));
    QVERIFY(!value.Bold);
    const TShadowText heading = ShadowTextOf("y = a + b*x");
    QCOMPARE(heading.Text, QString("y = a + b*x"));
    QVERIFY(heading.Bold);
  }

  // The card colour under the text-free right end of the first gradient row, and the frame's
  // left edge, tell which card was drawn.
  void cardFollowsSelection_data() {
    QTest::addColumn<int>("kind");  // 0 profile, 1 equation, 2 report
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("selectedCard");
    const int sel = QStyle::State_Selected;
    const int focus = QStyle::State_HasFocus;
    // The rows expect a profile to switch on selection, an equation on focus alone, and a report
    // only with both selection and focus.
    QTest::newRow("profile plain") << 0 << 0 << false;
    QTest::newRow("profile selected") << 0 << sel << true;
    QTest::newRow("equation plain") << 1 << 0 << false;
    QTest::newRow("equation focused") << 1 << focus << true;
    QTest::newRow("report selected without focus") << 2 << sel << false;
    QTest::newRow("report focused") << 2 << (sel | focus) << true;
  }
  void cardFollowsSelection() {
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, selectedCard);
    QListWidget list;
    list.addItem(kind == 0 ? "2|Curva 1|3-25" : kind == 1 ? "3|Linear|y = a + b*x" : "y = a + b*x");
    std::unique_ptr<TListItemDelegate> delegate;
    // A profile item is 50 pixels high and the others 34, matching the 50-row gradients for
    // profiles.
    const int height = kind == 0 ? 50 : 34;
    if (kind == 0) delegate = std::make_unique<TProfileItemDelegate>(FTheme, height, &list);
    if (kind == 1) delegate = std::make_unique<TEquationItemDelegate>(FTheme, height, &list);
    if (kind == 2) delegate = std::make_unique<TReportItemDelegate>(FTheme, height, &list);
    const QImage image = PaintItem(*delegate, list, QStyle::State(state), 300, height);

    const std::vector<TColor>& expected = selectedCard ? FSelected : FItem;
    // The test expects gradient index 1 one pixel below the padding, with x 280 lying right of any
    // text.
    QCOMPARE(image.pixelColor(280, ListPadding + 1), ToQColor(expected[1]));
    // The frame's left edge is expected to be #B2A56E on a selected card and #CCCCCC otherwise.
    QCOMPARE(image.pixelColor(ListPadding, height / 2), QColor(selectedCard ? "#B2A56E" : "#CCCCCC"));
    // Something beside the card was drawn: the picture and dark text.
    int dark = 0;
    // Pixels with lightness below 80 are counted in columns 40 to 199, and more than 20 of them
    // count as drawn text.
    for (int y = 0; y < height; ++y)
      for (int x = 40; x < 200; ++x) dark += image.pixelColor(x, y).lightness() < 80;
    QVERIFY2(dark > 20, "no text drawn");
  }

  void reportPictureFollowsValueMark_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("picture");
    QTest::newRow("equation line") << "y = a + b*x" << QColor(0, 0, 255);
    QTest::newRow("value line") << "@a = 1.5" << QColor(0, 200, 0);
  }
  void reportPictureFollowsValueMark() {
    QFETCH(QString, text);
    QFETCH(QColor, picture);
    QListWidget list;
    list.addItem(text);
    TReportItemDelegate delegate(FTheme, 34, &list);
    const QImage image = PaintItem(delegate, list, {}, 300, 34);
    // The 16-pixel picture is expected at (10, 10), so (18, 18) lies inside it. Blue marks an
    // equation line and green a value line.
    QCOMPARE(image.pixelColor(10 + 8, 10 + 8), picture);
    // The one-pixel grey frame around the picture.
    QCOMPARE(image.pixelColor(9, 18), QColor(128, 128, 128));
  }

  void profilePictureCentred() {
    QListWidget list;
    list.addItem("2|Curva 1|3-25");
    TProfileItemDelegate delegate(FTheme, 50, &list);
    const QImage image = PaintItem(delegate, list, {}, 300, 50);
    // (50 - 32) / 2 = 9: the picture spans rows 9 to 40, its frame rows 8 and 41.
    QCOMPARE(image.pixelColor(20, 9), QColor(10, 20, 30));
    QCOMPARE(image.pixelColor(20, 40), QColor(10, 20, 30));
    QCOMPARE(image.pixelColor(20, 8), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(20, 41), QColor(128, 128, 128));
  }
};

// Runs every slot of TestDrawing with the given command-line arguments and returns the result of
// QTest::qExec, which is 0 when all tests pass.
int RunDrawingTests(int argc, char** argv) {
  TestDrawing tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_drawing.moc"
