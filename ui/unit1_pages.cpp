// The page panels of the main window and their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "clicklabel.h"
#include "griddrawing.h"
#include "helptext.h"
#include "pictures.h"
#include "unit1.h"

namespace {

// Builds the hidden page panels of the main window and the controls on them. Each Build*Page
// method calls NewPanel to get a hidden scroll area and its inner content widget, fills that
// widget with layouts, labels, clickable links, lists, grids, combo boxes and charts, and stores
// each control in a TForm1 member that also carries a matching object name. The helpers in the
// anonymous namespace make the basic controls, and AxisRow, AddFitLinks and ProfileColumn build
// the parts that the model pages share. Every content widget carries this style sheet, so labels
// marked with the dynamic "heading" or "title" property pick up its bold rules. The only signal
// connection made here forwards clicks from the start page's pictures to their caption links.
const char* kPageStyle =
    "QWidget#PageContent { background: #FAFAFA; }"
    "QLabel[heading=\"true\"] { font-weight: bold; color: #4A4A4A; }"
    "QLabel[title=\"true\"] { font-size: 15pt; font-weight: bold; color: #2F2F2F; }"
    "QListWidget, QTableWidget, QTextBrowser { border: 1px solid #CCCCCC; background: white; }";

// The "heading" property matches the QLabel[heading="true"] selector in kPageStyle, so the label
// turns bold grey only under a widget carrying that sheet. The property is set before the label is
// first polished; Qt does not re-check property selectors on its own when a property changes
// later.
QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("heading", true);
  return label;
}

// Works like Heading, but matches the "title" selector, which gives 15pt bold text.
QLabel* Title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("title", true);
  return label;
}

// The colour set in the style sheet is the colour Qt uses to draw a plain HLine frame, so the rule
// shows as a light grey line.
QFrame* Rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet("color: #DDDDDD;");
  return line;
}

// The object name makes the combo findable by name, and the 160 px minimum keeps it wide even
// while it still has no items.
QComboBox* NewCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setMinimumWidth(160);
  return combo;
}

QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// A chart view with the named series in order; the first is drawn as points, the others as lines.
// Series flagged inactive stay hidden until their "Comparar com" box is checked.
struct SeriesSpec {
  // The legend name of the series, stored as UTF-8 bytes and converted with fromUtf8 when the
  // series is built.
  const char* Title;
  QColor Colour;
  // True makes a scatter series with 8 px markers; false makes a line series drawn with a 2 px
  // pen.
  bool Points;
  // Sets the series' visibility when the chart is built.
  bool Active;
  // Puts the series on the right-hand Y axis, but only if the chart was given a right axis title;
  // otherwise the series uses the left axis.
  bool RightAxis;
};

// Every series shares the bottom X axis. Each series goes on the left Y axis unless it asks for
// the right one and that axis exists. The series are added in the order of specs, which is also
// their legend order. QChartView takes ownership of the chart, and the axes and series are
// children of the chart, so deleting the returned view frees all of them.
QChartView* NewChart(const char* name, const QString& title, const std::vector<SeriesSpec>& specs,
                     const QString& rightAxisTitle, QWidget* parent) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  QValueAxis* axisRight = nullptr;
  // An empty title means no right axis. For example, Chart1 and Chart2 pass QString(), so none of
  // their series can be placed on the right, while Chart3 passes "Perfil dinâmico" and its
  // "Perfil" series goes there.
  if (!rightAxisTitle.isEmpty()) {
    axisRight = new QValueAxis(chart);
    axisRight->setTitleText(rightAxisTitle);
    // Its ticks fall elsewhere than the left axis's: grid lines of both would not line up.
    axisRight->setGridLineVisible(false);
    axisRight->setMinorGridLineVisible(false);
    chart->addAxis(axisRight, Qt::AlignRight);
  }
  for (const SeriesSpec& spec : specs) {
    QXYSeries* series = nullptr;
    if (spec.Points) {
      auto* points = new QScatterSeries(chart);
      points->setMarkerSize(8);
      series = points;
    } else {
      auto* line = new QLineSeries(chart);
      // The setColor call further down changes only the pen's colour, so this 2 px width is kept.
      line->setPen(QPen(spec.Colour, 2));
      series = line;
    }
    series->setName(QString::fromUtf8(spec.Title));
    series->setColor(spec.Colour);
    // The series is added to the chart before any axis is attached, because a series can only use
    // axes of the chart it belongs to.
    chart->addSeries(series);
    series->attachAxis(axisX);
    // The parentheses here are implicit: this is (RightAxis && axisRight) ? axisRight : axisY. A
    // null axisRight therefore falls back to the left axis.
    series->attachAxis(spec.RightAxis && axisRight ? axisRight : axisY);
    series->setVisible(spec.Active);
  }
  auto* view = new QChartView(chart, parent);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  // With no rubber band, dragging over the chart does not zoom it.
  view->setRubberBand(QChartView::NoRubberBand);
  view->setMinimumSize(420, 320);
  return view;
}

// The parameters are columns first, but QTableWidget takes rows first, so they are swapped here.
// For example, NewGrid("DataGrid", 3, 2, ...) gives 2 rows of 3 columns.
QTableWidget* NewGrid(const char* name, int cols, int rows, QWidget* parent) {
  auto* grid = new QTableWidget(rows, cols, parent);
  grid->setObjectName(name);
  return grid;
}

}  // namespace

// The scroll area is a child of the form. The caller gets the inner widget through content and
// must give it its own layout or place children on it. The inner widget is named "PageContent" so
// that kPageStyle's #PageContent rule applies to it. The panel is sized but starts hidden.
QScrollArea* TForm1::NewPanel(const char* name, const QSize& size, QWidget** content) {
  auto* panel = new QScrollArea(this);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::NoFrame);
  // A resizable widget makes the content fill the whole viewport, so the page background covers
  // all of it.
  panel->setWidgetResizable(true);
  // The inner widget starts with no parent; setWidget reparents it, and the scroll area then owns
  // and deletes it.
  auto* inner = new QWidget();
  inner->setObjectName("PageContent");
  inner->setStyleSheet(kPageStyle);
  panel->setWidget(inner);
  panel->resize(size);
  panel->hide();
  *content = inner;
  return panel;
}

// "Eixo X:" and "Eixo Y:" with their column links, as the three model pages show them.
QHBoxLayout* TForm1::AxisRow(const char* xName, TClickLabel*& x, const char* yName, TClickLabel*& y,
                             QWidget* parent) {
  // The returned layout has no parent, so the caller must add it to another layout, which then
  // owns it. Both links start with the same prompt caption, and x and y are written through the
  // references.
  auto* axes = new QHBoxLayout();
  axes->addWidget(Heading("Eixo X:", parent));
  x = NewLink(xName, QString::fromUtf8("Selecione um parâmetro"), parent);
  axes->addWidget(x);
  axes->addSpacing(24);
  axes->addWidget(Heading("Eixo Y:", parent));
  y = NewLink(yName, QString::fromUtf8("Selecione um parâmetro"), parent);
  axes->addWidget(y);
  // The trailing stretch keeps both axis pairs pushed to the left edge.
  axes->addStretch(1);
  return axes;
}

// The "Ajustar Modelo" and "Relatório Geral" links at the end of a model page's last row.
void TForm1::AddFitLinks(QHBoxLayout* row, const char* fitName, TClickLabel*& fit, const char* reportName,
                         TClickLabel*& report, QWidget* parent) {
  // Both links are appended after whatever the row already holds. The model pages add a stretch
  // first, so the links sit at the right end of the row.
  fit = NewLink(fitName, "Ajustar Modelo", parent);
  report = NewLink(reportName, QString::fromUtf8("Relatório Geral"), parent);
  row->addWidget(fit);
  row->addSpacing(20);
  row->addWidget(report);
}

// The left column of the primary and secondary pages: the profile list, then the chosen profile's
// name beside its hidden id.
QVBoxLayout* TForm1::ProfileColumn(QWidget* parent, QWidget*& box, const char* listName, QListWidget*& list,
                                   const char* nameName, QLabel*& name, const char* idName, QLabel*& id) {
  // The box has a fixed width of 330 px and owns the column layout. The caller must still add box
  // to its page. The caller can append more widgets to the returned column, and they appear below
  // the profile name row.
  box = new QWidget(parent);
  box->setFixedWidth(330);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Heading("Perfis de dados", box));
  list = NewItemList(listName, box);
  column->addWidget(list, 1);
  auto* profile = new QHBoxLayout();
  profile->addWidget(new QLabel("Perfil:", box));
  name = NewLabel(nameName, "--", box);
  id = NewLabel(idName, "--", box);
  // The id label stays hidden but keeps its text, so it can hold the chosen profile's id beside
  // the visible name.
  id->setVisible(false);
  profile->addWidget(name, 1);
  profile->addWidget(id);
  column->addLayout(profile);
  return column;
}

TClickLabel* TForm1::NewLink(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new TClickLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

TClickLabel* TForm1::NewPicture(const char* name, const QPixmap& picture, const QString& hint, QWidget* parent) {
  // The label is created with empty text so that only the pixmap shows.
  auto* label = new TClickLabel(QString(), parent);
  label->setObjectName(name);
  label->setPixmap(picture);
  // An empty hint leaves the picture without a tooltip, as on the start page.
  label->setToolTip(hint);
  label->setCursor(Qt::PointingHandCursor);
  // Fixing the size to the pixmap's size stops layouts from stretching or shrinking the picture.
  label->setFixedSize(picture.size());
  return label;
}

QLabel* TForm1::NewLabel(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QListWidget* TForm1::NewItemList(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

// The start page places its two panels at fixed positions instead of in a layout. Panel4 holds a
// row of seven picture-and-caption links, and Panel3 holds the logo and welcome text.
void TForm1::BuildStartPage() {
  QWidget* content = nullptr;
  ScrollBox9 = NewPanel("ScrollBox9", QSize(900, 580), &content);
  // The extra rule comes later than kPageStyle's own #PageContent rule and has the same selector,
  // so it wins. The background becomes white instead of #FAFAFA.
  content->setStyleSheet(QString(kPageStyle) + "QWidget#PageContent { background: white; }");

  Panel4 = new QWidget(content);
  Panel4->setObjectName("Panel4");
  // Panel4 spans y from 24 to 174, which leaves a 16 px gap before Panel3 starts at y 190.
  Panel4->setGeometry(20, 24, 860, 150);
  auto* links = new QHBoxLayout(Panel4);
  links->setSpacing(4);
  struct LinkSpec {
    TClickLabel** Target;
    const char* Name;
    const char* Caption;
    QPixmap Picture;
  };
  // Each entry gives the member that receives the link, its object name, a UTF-8 caption whose
  // \r\n splits it over two lines, and the picture shown above it.
  const LinkSpec specs[] = {
      {&Label90, "Label90", "Importar ou\r\nDigitar dados", Pictures::DataEntry()},
      {&Label91, "Label91", "Modelos\r\nPrimários", Pictures::PrimaryModels()},
      {&Label93, "Label93", "Modelos\r\nSecundários", Pictures::SecondaryModels()},
      {&Label95, "Label95", "Desenvolver\r\nModelos", Pictures::Development()},
      {&Label1, "Label1", "Opções e\r\nConfigurações", Pictures::Settings()},
      {&Label96, "Label96", "Ajuda e\r\nCréditos", Pictures::Help()},
      {&Label97, "Label97", "Fechar\r\nPrograma", Pictures::Close()},
  };
  for (const LinkSpec& spec : specs) {
    auto* cell = new QVBoxLayout();
    cell->setSpacing(6);
    // The picture is named after its link, for example "Label90Picture". The temporary std::string
    // lives until the end of this statement, so c_str() stays valid for the call.
    auto* picture = NewPicture((std::string(spec.Name) + "Picture").c_str(), spec.Picture, QString(), Panel4);
    *spec.Target = NewLink(spec.Name, QString::fromUtf8(spec.Caption), Panel4);
    (*spec.Target)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // font() returns a copy, so the bold change only takes effect when setFont is called.
    QFont font = (*spec.Target)->font();
    font.setBold(true);
    (*spec.Target)->setFont(font);
    cell->addWidget(picture, 0, Qt::AlignHCenter);
    cell->addWidget(*spec.Target, 1, Qt::AlignHCenter | Qt::AlignTop);
    // Every cell gets a stretch of 1, so the seven cells share Panel4's width equally.
    links->addLayout(cell, 1);
    TClickLabel* link = *spec.Target;
    // Connecting the signal to a signal makes a click on the picture emit the link's own clicked,
    // so one handler on each link covers both widgets.
    connect(picture, &TClickLabel::clicked, link, &TClickLabel::clicked);
  }

  Panel3 = new QWidget(content);
  Panel3->setObjectName("Panel3");
  Panel3->setGeometry(20, 190, 860, 360);
  // The #Panel3 selector limits the border and rounded background to the panel itself, not its
  // child labels.
  Panel3->setStyleSheet("QWidget#Panel3 { background: #F5F9FB; border: 1px solid #D6E4EC; border-radius: 6px; }");
  auto* welcome = new QHBoxLayout(Panel3);
  welcome->setContentsMargins(28, 24, 28, 24);
  welcome->setSpacing(28);
  auto* logo = NewLabel("Image1", QString(), Panel3);
  logo->setPixmap(Pictures::Logo(128));
  // Without this, the logo label could pick up a border or background from the panel's style.
  logo->setStyleSheet("border: none; background: transparent;");
  welcome->addWidget(logo, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  Label44 = NewLabel("Label44", QString::fromUtf8("Seja bem vindo(a) ao Parvela"), Panel3);
  Label44->setStyleSheet("border: none; background: transparent; font-size: 17pt; font-weight: bold; color: #007FA3;");
  Label46 = NewLabel("Label46",
                     QString::fromUtf8(
                         "Parvela é uma ferramenta para ajuste de dados à equações. \n\nAtravés dessa ferramenta é "
                         "possível determinar parâmetros \nque melhor se ajustam a uma determinada equação.\n\nEsses "
                         "parâmetros permitem a tomada de decisões e a criação \nde modelos que representam "
                         "matematicamente situações de \ninteresse prático, como modelos ambientais, físicos e "
                         "químicos."),
                     Panel3);
  Label46->setStyleSheet("border: none; background: transparent; color: #404040; font-size: 11pt;");
  Label46->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  texts->addWidget(Label44);
  texts->addSpacing(10);
  texts->addWidget(Label46, 1);
  welcome->addLayout(texts, 1);
}

// The left column holds the profile list and its save and delete links. The right column holds the
// selected-profile row, the column and row commands, a rule, DataGrid and the clipboard options.
// The page also creates three popup menus.
void TForm1::BuildDataEntryPage() {
  QWidget* content = nullptr;
  ScrollBox1 = NewPanel("ScrollBox1", QSize(1100, 640), &content);
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->setSpacing(16);

  auto* left = new QVBoxLayout();
  left->addWidget(Heading("Perfis de dados", content));
  Perfis = NewItemList("Perfis", content);
  Perfis->setFixedWidth(300);
  left->addWidget(Perfis, 1);
  auto* profileCommands = new QHBoxLayout();
  Label6 = NewLink("Label6", "Salvar Perfil", content);
  Label7 = NewLink("Label7", "Exluir Perfil ", content);
  profileCommands->addWidget(Label6);
  profileCommands->addSpacing(16);
  profileCommands->addWidget(Label7);
  profileCommands->addStretch(1);
  left->addLayout(profileCommands);
  page->addLayout(left);

  auto* right = new QVBoxLayout();
  auto* selected = new QHBoxLayout();
  Label4 = NewLink("Label4", "Importar Dados", content);
  Label5 = NewLink("Label5", "Exportar Dados", content);
  selected->addWidget(Heading("Perfil Selecionado:", content));
  Label19 = NewLabel("Label19", "--", content);
  LabelID = NewLabel("LabelID", "--", content);
  LabelID->setVisible(false);
  selected->addWidget(Label19);
  selected->addWidget(LabelID);
  selected->addStretch(1);
  right->addLayout(selected);

  auto* commands = new QHBoxLayout();
  commands->setSpacing(18);
  Label2 = NewLink("Label2", QString::fromUtf8("Adicionar Parâmetro"), content);
  Label3 = NewLink("Label3", QString::fromUtf8("Remover Parâmetro"), content);
  Label9 = NewLink("Label9", "Adicionar linha", content);
  Label10 = NewLink("Label10", "Remover linha", content);
  Label20 = NewLink("Label20", "Limpar dados", content);
  // The casts give the braced initializer list a single element type, QLabel*, so the loop can run
  // over it.
  for (QLabel* link : {static_cast<QLabel*>(Label2), static_cast<QLabel*>(Label3), static_cast<QLabel*>(Label9),
                       static_cast<QLabel*>(Label10), static_cast<QLabel*>(Label20)})
    commands->addWidget(link);
  commands->addStretch(1);
  right->addLayout(commands);
  // The import and export links are added after the row's stretch is already in place, so they sit
  // at the right end of the selected-profile row.
  selected->addWidget(Label4);
  selected->addSpacing(18);
  selected->addWidget(Label5);
  right->addWidget(Rule(content));

  // This makes 2 rows of 3 columns, with the headers hidden and every cell fixed at 170 by 24 px.
  DataGrid = NewGrid("DataGrid", 3, 2, content);
  DataGrid->horizontalHeader()->hide();
  DataGrid->verticalHeader()->hide();
  DataGrid->horizontalHeader()->setDefaultSectionSize(170);
  DataGrid->verticalHeader()->setDefaultSectionSize(24);
  DataGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  DataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Users cannot start editing a cell in place; any change to the cells has to come from code.
  DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid->setShowGrid(false);
  // With CustomContextMenu, a right click makes the grid emit customContextMenuRequested instead
  // of showing a default menu.
  DataGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  DataGrid->setItemDelegate(new TGridCellDelegate(GridRowGradient, DataGrid));
  right->addWidget(DataGrid, 1);

  auto* options = new QHBoxLayout();
  CheckBox5 = NewCheck("CheckBox5", QString::fromUtf8("Copiar com cabeçalho"), content);
  CheckBox6 = NewCheck("CheckBox6", QString::fromUtf8("Colar com cabeçalho"), content);
  CheckBox7 = NewCheck("CheckBox7", QString::fromUtf8("Converter para vírgula ao copiar"), content);
  // This option is the only one of the three that starts checked.
  CheckBox7->setChecked(true);
  options->addWidget(CheckBox5);
  options->addWidget(CheckBox6);
  options->addWidget(CheckBox7);
  options->addStretch(1);
  right->addLayout(options);
  page->addLayout(right, 1);

  // The menus are children of the form and are not attached to any widget here. Their actions get
  // object names so they can be found by name.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Acima1 = PopupMenu1->addAction("Acima");
  Acima1->setObjectName("Acima1");
  Abaixo1 = PopupMenu1->addAction("Abaixo");
  Abaixo1->setObjectName("Abaixo1");
  PopupMenu1->addSeparator();
  Adicionarvriaslinhas1 = PopupMenu1->addAction(QString::fromUtf8("Adicionar várias linhas..."));
  Adicionarvriaslinhas1->setObjectName("Adicionarvriaslinhas1");

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  Excel1 = PopupMenu2->addAction("Excel");
  Excel1->setObjectName("Excel1");
  CSV1 = PopupMenu2->addAction("CSV");
  CSV1->setObjectName("CSV1");

  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName("PopupMenu4");
  Colardadosdaplanilha1 = PopupMenu4->addAction("Colar dados da planilha");
  Colardadosdaplanilha1->setObjectName("Colardadosdaplanilha1");
  PopupMenu4->addSeparator();
  Copiartudo1 = PopupMenu4->addAction(QString::fromUtf8("Copiar seleção"));
  Copiartudo1->setObjectName("Copiartudo1");
  Copiartudo2 = PopupMenu4->addAction("Copiar tudo");
  Copiartudo2->setObjectName("Copiartudo2");
}

// The left column holds the data source combo, the parameter-to-variable Mapper and the saved
// equation list. The right column holds the equation editor, the axis links, Chart2 and the
// compare and fit controls.
void TForm1::BuildDevelopmentPage() {
  QWidget* content = nullptr;
  ScrollBox4 = NewPanel("ScrollBox4", QSize(1100, 700), &content);
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->setSpacing(16);

  auto* left = new QVBoxLayout();
  left->addWidget(Heading("Fonte de dados", content));
  auto* source = new QHBoxLayout();
  DataSource = NewCombo("DataSource", content);
  Image18 = NewPicture("Image18", Pictures::AddSource(), "Adicionar uma fonte de dados", content);
  source->addWidget(DataSource, 1);
  source->addWidget(Image18);
  left->addLayout(source);
  left->addSpacing(6);
  Label12 = NewLabel("Label12", "Mapeamento", content);
  Label12->setProperty("heading", true);
  left->addWidget(Label12);
  // This makes 0 rows of 2 columns, so the Mapper starts empty with only its two headers.
  Mapper = NewGrid("Mapper", 2, 0, content);
  Mapper->setHorizontalHeaderLabels({QString::fromUtf8("Parâmetro"), QString::fromUtf8("Variável")});
  Mapper->horizontalHeader()->setStretchLastSection(true);
  Mapper->horizontalHeader()->setDefaultSectionSize(150);
  Mapper->verticalHeader()->hide();
  Mapper->setFixedHeight(150);
  left->addWidget(Mapper);
  left->addSpacing(6);
  Label21 = NewLabel("Label21", QString::fromUtf8("Equações"), content);
  Label21->setProperty("heading", true);
  left->addWidget(Label21);
  Eq01 = NewItemList("Eq01", content);
  left->addWidget(Eq01, 1);
  auto* library = new QHBoxLayout();
  Label25 = NewLink("Label25", QString::fromUtf8("Salvar Equação"), content);
  Label26 = NewLink("Label26", QString::fromUtf8("Remover equação"), content);
  library->addWidget(Label25);
  library->addSpacing(16);
  library->addWidget(Label26);
  library->addStretch(1);
  left->addLayout(library);
  auto* leftBox = new QWidget(content);
  // setLayout reparents the widgets that the layout already manages from content to leftBox. This
  // keeps them inside the fixed 330 px box.
  leftBox->setLayout(left);
  leftBox->setFixedWidth(330);
  left->setContentsMargins(0, 0, 0, 0);
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  Label30 = NewLabel("Label30", QString::fromUtf8("Equações"), content);
  Label30->setProperty("heading", true);
  right->addWidget(Label30);
  auto* equationRow = new QHBoxLayout();
  // The editor starts with a sample straight-line equation, and the mono font keeps its characters
  // aligned.
  Equation = new QLineEdit("y = a + b*x", content);
  Equation->setObjectName("Equation");
  QFont mono("DejaVu Sans Mono");
  mono.setPointSize(11);
  Equation->setFont(mono);
  Image22 = NewPicture("Image22", Pictures::Syntax(), "Sintaxe aceita", content);
  equationRow->addWidget(Equation, 1);
  equationRow->addWidget(Image22);
  right->addLayout(equationRow);
  auto* chosen = new QHBoxLayout();
  chosen->addWidget(new QLabel(QString::fromUtf8("Equação da biblioteca:"), content));
  Eq01Name = NewLabel("Eq01Name", "--", content);
  Eq01ID = NewLabel("Eq01ID", "--", content);
  Eq01ID->setVisible(false);
  chosen->addWidget(Eq01Name);
  chosen->addWidget(Eq01ID);
  chosen->addStretch(1);
  right->addLayout(chosen);
  right->addWidget(Rule(content));

  right->addLayout(AxisRow("XAxis", XAxis, "YAxis", YAxis, content));

  // The "Dados" points and "Modelo" line start visible and "Comparativo" starts hidden. The empty
  // right title means every series uses the left axis.
  Chart2 = NewChart("Chart2", QString(),
                    {{"Dados", QColor(0, 120, 190), true, true, false},
                     {"Modelo", QColor(220, 50, 47), false, true, false},
                     {"Comparativo", QColor(46, 139, 87), false, false, false}},
                    QString(), content);
  right->addWidget(Chart2, 1);

  auto* run = new QHBoxLayout();
  CheckBox1 = NewCheck("CheckBox1", "Comparar com", content);
  ComboBox1 = NewCombo("ComboBox1", content);
  // The comparison combo starts disabled, next to its unchecked "Comparar com" box.
  ComboBox1->setEnabled(false);
  run->addWidget(CheckBox1);
  run->addWidget(ComboBox1);
  run->addStretch(1);
  AddFitLinks(run, "Label27", Label27, "Label31", Label31, content);
  right->addLayout(run);
  page->addLayout(right, 1);

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
}

// Reuses ProfileColumn for the profile list and extends it with an equation list and the chosen
// equation's name and hidden id. The right side repeats the axis row, chart and fit links of the
// development page.
void TForm1::BuildPrimaryModelsPage() {
  QWidget* content = nullptr;
  ScrollBox6 = NewPanel("ScrollBox6", QSize(1100, 700), &content);
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->setSpacing(16);

  QWidget* leftBox = nullptr;
  // ProfileColumn installs the returned layout on leftBox, so the widgets added below are created
  // with leftBox as their parent.
  QVBoxLayout* left = ProfileColumn(content, leftBox, "ListBox3", ListBox3, "Label22", Label22, "Data02ID", Data02ID);
  left->addSpacing(6);
  Label61 = NewLabel("Label61", QString::fromUtf8("Equações"), leftBox);
  Label61->setProperty("heading", true);
  left->addWidget(Label61);
  Eq02 = NewItemList("Eq02", leftBox);
  left->addWidget(Eq02, 1);
  auto* equation = new QHBoxLayout();
  equation->addWidget(new QLabel(QString::fromUtf8("Equação:"), leftBox));
  EqNome2 = NewLabel("EqNome2", "--", leftBox);
  EqID2 = NewLabel("EqID2", "--", leftBox);
  EqID2->setVisible(false);
  equation->addWidget(EqNome2, 1);
  equation->addWidget(EqID2);
  left->addLayout(equation);
  // leftBox is added to the page here because ProfileColumn only creates it.
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(QString::fromUtf8("Modelos Primários"), content));
  right->addLayout(AxisRow("Label59", Label59, "Label60", Label60, content));
  Chart1 = NewChart("Chart1", QString(),
                    {{"Dados", QColor(0, 120, 190), true, true, false},
                     {"Modelo", QColor(220, 50, 47), false, true, false},
                     {"Comparativo", QColor(46, 139, 87), false, false, false}},
                    QString(), content);
  right->addWidget(Chart1, 1);
  auto* run = new QHBoxLayout();
  CheckBox3 = NewCheck("CheckBox3", "Comparar com", content);
  ComboBox5 = NewCombo("ComboBox5", content);
  ComboBox5->setEnabled(false);
  run->addWidget(CheckBox3);
  run->addWidget(ComboBox5);
  run->addStretch(1);
  AddFitLinks(run, "Label63", Label63, "Label68", Label68, content);
  right->addLayout(run);
  page->addLayout(right, 1);
}

// Reuses ProfileColumn and stacks the secondary model, dynamic profile source, profile equation
// and comparison combos below it. Its chart is the only one with a right axis.
void TForm1::BuildSecondaryModelsPage() {
  QWidget* content = nullptr;
  ScrollBox2 = NewPanel("ScrollBox2", QSize(1100, 700), &content);
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->setSpacing(16);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left = ProfileColumn(content, leftBox, "DataSec", DataSec, "Label39", Label39, "Label40", Label40);
  left->addSpacing(8);
  left->addWidget(Heading(QString::fromUtf8("Modelo secundário"), leftBox));
  EqSec = NewCombo("EqSec", leftBox);
  left->addWidget(EqSec);
  left->addSpacing(8);
  left->addWidget(Heading(QString::fromUtf8("Fonte de dados do perfil dinâmico"), leftBox));
  DataProf = NewCombo("DataProf", leftBox);
  left->addWidget(DataProf);
  left->addSpacing(8);
  CheckBox4 = NewCheck("CheckBox4", QString::fromUtf8("Equação de perfil dinâmico"), leftBox);
  left->addWidget(CheckBox4);
  EqProf = NewCombo("EqProf", leftBox);
  // The profile equation combo starts disabled, like the comparison combo below it.
  EqProf->setEnabled(false);
  left->addWidget(EqProf);
  left->addSpacing(8);
  CheckBox2 = NewCheck("CheckBox2", "Comparar com", leftBox);
  left->addWidget(CheckBox2);
  ComboBox3 = NewCombo("ComboBox3", leftBox);
  ComboBox3->setEnabled(false);
  left->addWidget(ComboBox3);
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(QString::fromUtf8("Modelos Secundários"), content));
  right->addLayout(AxisRow("XAxis2", XAxis2, "YAxis2", YAxis2, content));
  // The four series appear in this order in the legend. Only "Perfil" asks for the right axis, and
  // this chart gives it a right axis titled "Perfil dinâmico", so its values are scaled apart from
  // "Dados", "Modelo" and "Comparativo".
  Chart3 = NewChart("Chart3", QString::fromUtf8("Dados dinâmicos"),
                    {{"Dados", QColor(0, 120, 190), true, true, false},
                     {"Perfil", QColor(255, 158, 0), false, true, true},
                     {"Modelo", QColor(220, 50, 47), false, true, false},
                     {"Comparativo", QColor(46, 139, 87), false, false, false}},
                    QString::fromUtf8("Perfil dinâmico"), content);
  right->addWidget(Chart3, 1);
  auto* run = new QHBoxLayout();
  // The stretch comes before the fit links so that they sit at the right of the row.
  run->addStretch(1);
  AddFitLinks(run, "Label49", Label49, "Label50", Label50, content);
  right->addLayout(run);
  page->addLayout(right, 1);
}

void TForm1::BuildReportPage() {
  QWidget* content = nullptr;
  // The report page is a single column: a title, the Parametros list, and two export buttons
  // aligned to the right.
  ScrollBox5 = NewPanel("ScrollBox5", QSize(720, 600), &content);
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->addWidget(Title(QString::fromUtf8("Relatório"), content));
  Parametros = NewItemList("Parametros", content);
  page->addWidget(Parametros, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = new QPushButton("Exportar (Excel)", content);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Exportar (CSV)", content);
  Button2->setObjectName("Button2");
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  page->addLayout(buttons);
  // The result table is only exported, never shown.
  ResData = NewGrid("ResData", 7, 1, content);
  ResData->setVisible(false);
}

void TForm1::BuildSettingsPage() {
  QWidget* content = nullptr;
  ScrollBox8 = NewPanel("ScrollBox8", QSize(520, 520), &content);
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(24, 20, 24, 20);
  page->setSpacing(8);
  Label28 = NewLabel("Label28", "Idioma", content);
  Label28->setProperty("heading", true);
  page->addWidget(Label28);
  ComboBox2 = NewCombo("ComboBox2", content);
  // Items are added before the index is cleared. Otherwise the first item would already be
  // selected.
  ComboBox2->addItems({QString::fromUtf8("Português"), "English"});
  ComboBox2->setPlaceholderText("Select your language");
  // With no current item, the combo shows its placeholder text until the user picks a language.
  ComboBox2->setCurrentIndex(-1);
  page->addWidget(ComboBox2);
  page->addSpacing(12);
  auto* initialHeader = new QHBoxLayout();
  Label29 = NewLabel("Label29", QString::fromUtf8("Valor Inicial dos parâmetros"), content);
  Label29->setProperty("heading", true);
  // The plus and minus pictures sit at the right end of the heading row, above ListBox1.
  Image17 = NewPicture("Image17", Pictures::Plus(), "Adicionar uma fonte de dados", content);
  Image25 = NewPicture("Image25", Pictures::Minus(), QString::fromUtf8("Remover Parâmetro"), content);
  initialHeader->addWidget(Label29);
  initialHeader->addStretch(1);
  initialHeader->addWidget(Image17);
  initialHeader->addWidget(Image25);
  page->addLayout(initialHeader);
  ListBox1 = NewItemList("ListBox1", content);
  page->addWidget(ListBox1, 1);
  page->addSpacing(12);
  Label32 = NewLabel("Label32", QString::fromUtf8("Precisão do ajuste"), content);
  Label32->setProperty("heading", true);
  page->addWidget(Label32);
  // The precision starts as the text 0.00000001, that is 1e-8. No validator is set here.
  Edit1 = new QLineEdit("0.00000001", content);
  Edit1->setObjectName("Edit1");
  page->addWidget(Edit1);
}

// The syntax sheet is two labels side by side. Their newline-separated lines pair up by position,
// 14 lines each. For example, the eighth left line "Trigonometrica" pairs with "sin(x), cos(x),
// tan(x)", so adding a line to one label means adding one to the other.
void TForm1::BuildSyntaxPage() {
  QWidget* content = nullptr;
  ScrollBox3 = NewPanel("ScrollBox3", QSize(500, 470), &content);
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(24, 20, 24, 20);
  Label15 = NewLabel("Label15", "Sintaxe aceita:", content);
  Label15->setProperty("title", true);
  page->addWidget(Label15);
  page->addSpacing(8);
  auto* columns = new QHBoxLayout();
  Label41 = NewLabel("Label41",
                     QString::fromUtf8("Parâmetros:\nDerivadas:\nOperadores:\nSímbolos:\nLogarítmos:\nExponeciais:\n"
                                       "Potência:\nTrigonométrica\nArcos:\nHiperbólicas:\nAuxiliares:\nRaiz:\n"
                                       "Arredondamento:\nAgrupadores"),
                     content);
  // Right-aligning the names makes each one end next to its values.
  Label41->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFont bold = Label41->font();
  bold.setBold(true);
  Label41->setFont(bold);
  Label42 = NewLabel("Label42",
                     "a,b,c, x, y, ...\ny',x',t',...\n+, -, *, /\n()\nlog, log10\nexp\npow(x,y)\n"
                     "sin(x), cos(x), tan(x)\nasin(x), acos(x), atan(x)\nsinh(x), cosh(x), tanh(x)\n"
                     "deg2rad(x), rad2deg(x), pi()\nsqrt(x)\nfloor(x), ceil(x)\nmax(x), min(y), avg(t), sum(x)",
                     content);
  Label42->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Both labels get the same two-point increase so their lines stay in step.
  for (QLabel* label : {Label41, Label42}) {
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
  }
  columns->addWidget(Label41);
  columns->addSpacing(10);
  columns->addWidget(Label42, 1);
  page->addLayout(columns);
  page->addStretch(1);
}

void TForm1::BuildHelpPage() {
  QWidget* content = nullptr;
  // The help page shows the logo and title above a browser filled with the HTML from HelpPageHtml.
  ScrollBox7 = NewPanel("ScrollBox7", QSize(780, 640), &content);
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  auto* header = new QHBoxLayout();
  auto* logo = NewLabel("Image2", QString(), content);
  logo->setPixmap(Pictures::Logo(56));
  header->addWidget(logo);
  header->addSpacing(8);
  header->addWidget(Title(QString::fromUtf8("Ajuda e Créditos"), content), 1);
  page->addLayout(header);
  HelpText = new QTextBrowser(content);
  HelpText->setObjectName("HelpText");
  // With setOpenLinks(false), clicking a link emits anchorClicked but does not load the target
  // into the browser.
  HelpText->setOpenLinks(false);
  HelpText->setHtml(HelpPageHtml());
  page->addWidget(HelpText, 1);
}
