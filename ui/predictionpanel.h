// The prediction panel of the model pages: the span, bands, bootstrap and level to reach of a
// prediction from the page's fit, its curve and bands drawn on the page's chart, the line saying when
// the level is reached, and the predicted table written to a file or copied as text.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prediction.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TClickLabel;
class TUiHost;

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
class QChartView;
QT_END_NAMESPACE

// What the panel predicts from: a single fit, a batch row or a dataset of a global fit.
struct TPredictionTarget {
  // Runs one prediction; a result that is not Ok says what went wrong (or that it was cancelled).
  std::function<TPredictionResult(const TPredictionRequest&)> Predict;
  // The fitted data's x range, the span offered first. A differential model is not predicted before
  // time 0.
  double DataFrom = 0;
  double DataTo = 0;
  bool Differential = false;
  // The dynamic profile of the data source at an index of the catalog's order, rated as the fit's
  // profile was, for "Outro perfil dinâmico"; empty when the fit cannot be predicted under another
  // profile. nullopt after setting error when the source cannot serve.
  std::function<std::optional<TDynamicProfileRequest>(int source, std::string& error)> OtherProfile;
  // A global fit's datasets by name, offered in the panel's dataset choice with Dataset chosen first;
  // PredictDataset then predicts the dataset chosen (by index) instead of Predict. Empty for a fit of
  // one dataset.
  std::vector<std::string> Datasets;
  int Dataset = 0;
  std::function<TPredictionResult(int dataset, const TPredictionRequest&)> PredictDataset;
  // What the prediction is made from (the profile, the equation), as label and value; an exported
  // table ends with these lines, the dataset predicted, the date and the program's version.
  std::vector<std::pair<QString, QString>> Source;
};

class TPredictionPanel : public QWidget {
  Q_OBJECT
 public:
  // Draws on chart (and keeps linked's horizontal axis in line with it, when given). With
  // profileChoice the panel offers "Outro perfil dinâmico" among the data sources it is given.
  TPredictionPanel(const char* name, QChartView* chart, QChartView* linked, TUiHost& host, bool profileChoice,
                   QWidget* parent);

  QLineEdit* fromEdit = nullptr;           // "Prever de"
  QLineEdit* toEdit = nullptr;             // "até"
  QLineEdit* stepEdit = nullptr;           // "passo"
  QCheckBox* predictionBandBox = nullptr;  // "Banda de previsão"
  QCheckBox* bootstrapBox = nullptr;       // "Bootstrap"
  QSpinBox* resamplesBox = nullptr;        // its resamples
  QLineEdit* seedEdit = nullptr;           // its seed
  QLineEdit* reachEdit = nullptr;          // "Alcançar y ="
  QCheckBox* riseBox = nullptr;            // "subida sobre y(0)"
  QComboBox* profileBox = nullptr;         // "Outro perfil dinâmico"; nullptr without the choice
  QComboBox* datasetBox = nullptr;         // "Conjunto de dados" of a global fit; hidden otherwise
  TClickLabel* predictLink = nullptr;      // "Prever"
  TClickLabel* clearLink = nullptr;        // "Limpar previsão"
  TClickLabel* exportLink = nullptr;       // "Exportar previsão": to a CSV or .xlsx file
  TClickLabel* copyLink = nullptr;         // "Copiar previsão": the same table as text
  QLabel* resultLabel = nullptr;           // the reach line and what the bands are

  // A new fit to predict from: the prediction drawn goes, and the span becomes the fit's data range
  // with a round step giving about 100 points.
  void SetTarget(TPredictionTarget target);
  // The page's fit went: so does the prediction, and nothing can be predicted until the next fit.
  void DropTarget();
  bool HasTarget() const { return static_cast<bool>(FTarget.Predict) || static_cast<bool>(FTarget.PredictDataset); }
  // The data sources "Outro perfil dinâmico" offers after "O do ajuste", in the catalog's order.
  // The choice is kept when the list has the same length (its texts renamed in another language).
  void SetSourceNames(const std::vector<std::string>& names);

  // The prediction drawn now, if any.
  const std::optional<TPredictionResult>& Shown() const { return FShown; }
  // The series the panel added to the chart (none when nothing is drawn).
  const std::vector<QAbstractSeries*>& DrawnSeries() const { return FSeries; }
  // The table of the prediction drawn: a header row, then x, y, the confidence band and, when drawn,
  // the prediction band of each point. Empty when nothing is drawn.
  std::vector<QStringList> Table() const;
  // The text "Copiar previsão" copies: the table's rows, tab-separated.
  QString TableText() const;

 public slots:
  void onPredictClicked();
  void onClearClicked();
  void onExportClicked();
  void onCopyClicked();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The request the fields describe; nullopt after a message naming the field that cannot serve.
  std::optional<TPredictionRequest> ReadRequest();
  void Draw(const TPredictionResult& result);
  // Draws the chart's data points again over the bands just drawn, so that the bands lie beneath them.
  void DrawPointsOverBands(QChart* chart);
  void RemoveSeries();
  void ShowResultText();
  // Runs the request for the dataset chosen (a global fit's) or the fit's own.
  TPredictionResult RunPrediction(const TPredictionRequest& request);
  void Guarded(const std::function<void()>& action);

  QChartView* FChart;
  QChartView* FLinked;
  TUiHost& FHost;
  TPredictionTarget FTarget;
  std::optional<TPredictionResult> FShown;
  TPredictionRequest FShownRequest;  // what the prediction drawn asked for
  QString FShownProfile;  // the data source it was predicted under, when not the fitted one
  QString FShownDataset;  // the global fit's dataset it was predicted for; empty for a single fit
  int FShownDatasetIndex = -1;
  QLabel* FDatasetCaption = nullptr;
  std::vector<QAbstractSeries*> FSeries;
};
