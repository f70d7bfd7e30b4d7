// The primary models page ("Modelos Primários"): a stored profile and a library equation,
// fitted with the profile's columns bound to their default symbols.
#pragma once

#include <optional>

#include "batch.h"
#include "modelpage.h"

class QLabel;
class QListWidget;
class QTableWidget;
struct TListTheme;

class TPrimaryModelsPage : public TModelPage {
  Q_OBJECT
 public:
  TPrimaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent);

  QListWidget* profileList = nullptr;
  QListWidget* equationList = nullptr;
  QLabel* profileIdLabel = nullptr;
  QLabel* profileNameLabel = nullptr;
  QLabel* equationIdLabel = nullptr;
  QLabel* equationNameLabel = nullptr;
  QLabel* equationHeading = nullptr;

  // The batch: "Ajustar em lote" fits the equation to every profile selected in the list; the
  // results panel under the chart lists one row per profile.
  TClickLabel* batchLink = nullptr;
  QWidget* batchPanel = nullptr;
  QTableWidget* batchTable = nullptr;
  QLabel* batchSummary = nullptr;
  TClickLabel* openBatchRowLink = nullptr;  // "Abrir perfil"
  TClickLabel* saveBatchLink = nullptr;     // "Salvar resultados como perfil"
  TClickLabel* closeBatchLink = nullptr;    // "Fechar"
  // The table's column of the fit's state ("Situação"), and the colours of marked rows.
  static QColor WarningRowColour();
  static QColor FailedRowColour();
  // The last batch's result, while its panel is shown.
  const std::optional<TBatchResult>& LastBatch() const { return FBatch; }

 public slots:
  void onProfileDoubleClicked();
  void onEquationDoubleClicked();
  void onFitClicked();
  void onProfilesChanged();
  void onLibraryChanged();
  void onBatchClicked();
  // Shows the profile of a results row on the page with its fitted curve, and its report.
  void onBatchRowOpened(int row);
  void onSaveBatchClicked();

 protected:
  void ShowProfileChoice(std::int64_t pid, const QString& name) override;
  bool PrepareFit() override;
  QString EquationName() const override;
  void changeEvent(QEvent* event) override;

 public:
  void StartOver() override;

 private:
  QWidget* BuildBatchPanel(QWidget* parent);
  void ShowBatch(const TBatchResult& result);
  // The source index of a stored profile id in the catalog; -1 when it is no longer there.
  int SourceIndexOf(std::int64_t pid) const;

  std::optional<TBatchResult> FBatch;
  // The page's axes and weights when the batch ran: a row is opened with them.
  TModelSetup FBatchSetup;
  // The request each row was fitted with (nullopt for a profile refused before its fit).
  std::vector<std::optional<TFitRequest>> FBatchRequests;
  QString FBatchEquationName;
  QString FBatchEquationId;
};
