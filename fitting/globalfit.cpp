// Global fits: several datasets, shared and local parameters, fitted profile-equation parameters.
#include "globalfit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "dedupinghost.h"
#include "diagnostics.h"
#include "equationcheck.h"
#include "fitsolve.h"
#include "messagetext.h"
#include "parameterspace.h"
#include "trajectoryguard.h"
#include "value.h"

namespace {

// Labels a message with the dataset's name, or with its 1-based position when it has none: an
// unnamed dataset at index 2 is called "3".
std::string DatasetError(const TGlobalDataset& dataset, size_t index, const std::string& what) {
  const std::string name = dataset.Name.empty() ? IntToText(static_cast<int64_t>(index) + 1) : dataset.Name;
  return FillText(TranslateText("Fitting", "Conjunto de dados '%1': %2"), {name, what});
}

// One dataset bound for the fit: its own interpreter, which holds its data's aggregates, its rate
// factors for dyn and its trajectory, and, with a dynamic profile, a second one evaluating the
// profile equation over the profile's rows.
struct TDatasetModel {
  // Each dataset gets its own interpreter so that its aggregates, rate points and trajectory never
  // mix with another dataset's; Engine and Trajectory both work on this interpreter.
  std::unique_ptr<TActionInterpreter> Interpreter;
  std::unique_ptr<TFitEngine> Engine;
  std::unique_ptr<TrajectoryGuard> Trajectory;
  // Filled by BindFit: the dataset's rows, observed y and the column indexes that evaluation and
  // the report read.
  TFitBinding Binding;
  TModelFunction Callback = nullptr;
  std::vector<size_t> ModelIndex;  // the fitted vector's index of each of the equation's parameters
  // Scratch buffer, refilled from the fitted vector before every evaluation, in the same order as
  // ModelIndex.
  std::vector<double> ModelPar;

  bool HasProfile = false;
  std::unique_ptr<TActionInterpreter> ProfileInterpreter;
  std::unique_ptr<TFitEngine> ProfileEngine;
  std::vector<std::vector<double>> ProfileRows;
  std::vector<size_t> ProfileIndex;  // the fitted vector's index of each profile-equation parameter
  std::vector<double> ProfilePar;
  std::vector<double> RatesFor;  // the profile parameters of the rates loaded
  // False forces the next LoadRates to rebuild the points, whatever RatesFor holds.
  bool RatesLoaded = false;

  // The rate factors for the profile parameters in `par`, loaded for dyn when they changed.
  void LoadRates(const double* par) {
    // A dataset without a dynamic profile has no rate points to load here.
    if (!HasProfile) return;
    for (size_t j = 0; j < ProfileIndex.size(); ++j) ProfilePar[j] = par[ProfileIndex[j]];
    // Rates are rebuilt only when a profile parameter changed exactly, so fit steps that move only
    // the model's parameters do not re-evaluate the profile rows.
    if (RatesLoaded && ProfilePar == RatesFor) return;
    // Marked unloaded before the points are cleared, so that if the profile equation throws
    // partway, the partial point set is not taken as loaded on the next call.
    RatesLoaded = false;
    Interpreter->ClearPoints();
    // Each profile row gives one rate point: its first column as x, and the profile equation at
    // that row as the rate.
    for (const auto& row : ProfileRows)
      Interpreter->AddPoint(row[0], ProfileEngine->EvaluateCompiledModel(row.data(), ProfilePar.data()));
    RatesFor = ProfilePar;
    RatesLoaded = true;
    // Any cached trajectory was integrated with the old rates, so it must be integrated again.
    Engine->TrajectoryCached = false;
  }

  double Value(size_t row, const double* par) { return ValueAt(Binding.Rows[row], par); }
  double ValueAt(const double* row, const double* par) {
    // Rates are loaded before the model parameters are gathered because the callback reads the
    // interpreter's rate points.
    LoadRates(par);
    for (size_t k = 0; k < ModelIndex.size(); ++k) ModelPar[k] = par[ModelIndex[k]];
    return Callback(row, ModelPar.data(), Engine.get());
  }
};

// The stacked model: a row is (dataset, row of the dataset).
struct TStackedModel {
  std::vector<std::unique_ptr<TDatasetModel>>* Datasets = nullptr;
  // A stacked row is a pair of doubles cast back to indexes: {1, 4} evaluates the fifth row of
  // dataset 1. `par` is the whole fitted vector, and each dataset picks its own entries through
  // its index tables.
  static double Value(const double* row, const double* par, void* context) {
    auto& datasets = *static_cast<TStackedModel*>(context)->Datasets;
    return datasets[static_cast<size_t>(row[0])]->Value(static_cast<size_t>(row[1]), par);
  }
};

// Everything a global fit binds: the datasets, the names of the two equations and the fitted
// vector's layout.
struct TGlobalSetup {
  std::vector<std::unique_ptr<TDatasetModel>> Datasets;
  std::vector<std::string> ModelNames;    // the equation's, x0 first in a differential one
  std::vector<std::string> ProfileNames;  // the profile equation's
  std::vector<std::string> Names;         // the union: the equation's, then the profile's it lacks
  std::vector<TGlobalParameter> Vector;   // the fitted vector's entries
  // Where a name's value lies in Vector: a shared name's index, or a local name's place within each
  // dataset's block of local values (the blocks follow the shared values, one per dataset).
  std::unordered_map<std::string, size_t> SharedIndex, LocalOffset;
  bool IsDifferential = false;
  // Zero for a non-differential equation.
  double IntegrationStep = 0;
};

// The fitted vector's index of name's value for dataset d.
size_t VectorIndex(const TGlobalSetup& setup, const std::string& name, int d) {
  // A shared name has one value for all datasets, so `d` is not consulted.
  if (auto shared = setup.SharedIndex.find(name); shared != setup.SharedIndex.end()) return shared->second;
  auto local = setup.LocalOffset.find(name);
  // Vector.size() is the "not found" value: an unknown name, or a local name asked for without a
  // dataset (d < 0).
  if (local == setup.LocalOffset.end() || d < 0) return setup.Vector.size();
  // With 2 shared names and 3 local ones, a local name at offset 2 in dataset 1 lies at 2 + 1*3 +
  // 2 = 7.
  const size_t i = setup.SharedIndex.size() + static_cast<size_t>(d) * setup.LocalOffset.size() + local->second;
  // An index past the vector, for example a dataset beyond those laid out, also gives the "not
  // found" value.
  return i < setup.Vector.size() ? i : setup.Vector.size();
}

// Binds `profile` as the dataset's dynamic profile, rated by the request's profile equation in an
// interpreter of its own. False with `error` saying what is wrong with the profile.
bool BindProfile(TDatasetModel& model, const TGlobalFitRequest& request, const TDataTable& profile, TInterpreterHost* host,
                 std::string& error) {
  std::string problem;
  model.ProfileRows.clear();
  // The profile table must convert to numbers; the conversion's own message is wrapped into
  // `error`.
  if (!TableToNumbers(profile, model.ProfileRows, problem)) {
    error = FillText(TranslateText("Fitting", "perfil dinâmico: %1"), {problem});
    return false;
  }
  // A profile with no rows or no columns is refused before anything is bound.
  if (model.ProfileRows.empty() || profile.Columns.empty()) {
    error = TranslateText("Fitting", "O perfil dinâmico está vazio");
    return false;
  }
  // The profile has an interpreter of its own, so evaluating the profile equation does not disturb
  // the dataset's interpreter, which holds the rate points built from it.
  model.ProfileInterpreter = std::make_unique<TActionInterpreter>(host);
  model.ProfileEngine = std::make_unique<TFitEngine>(*model.ProfileInterpreter);
  const int cols = static_cast<int>(profile.Columns.size());
  // Default symbols are chosen by the profile table's own column count, not the dataset's.
  const std::vector<std::string> symbols = request.Symbols.empty() ? DefaultSymbolsFor(cols) : request.Symbols;
  try {
    model.ProfileEngine->BindProfileEquation(model.ProfileRows, symbols, request.ProfileEquation);
  } catch (const InterpreterError& e) {
    error = FillText(TranslateText("Fitting", "Erro ao avaliar a equação do perfil dinâmico '%1': %2"),
                     {request.ProfileEquation, e.what()});
    return false;
  }
  model.ProfileEngine->CompileModel();
  model.HasProfile = true;
  // The next LoadRates then builds the points from this profile.
  model.RatesLoaded = false;
  return true;
}

// The fitted vector's indexes of the profile equation's parameters for dataset d; false when the
// vector lacks one.
bool IndexProfile(TDatasetModel& model, const TGlobalSetup& setup, int d) {
  // Stops and returns false at the first profile name the vector lacks.
  model.ProfileIndex.clear();
  for (const std::string& name : model.ProfileEngine->EquationSymbols) {
    model.ProfileIndex.push_back(VectorIndex(setup, name, d));
    if (model.ProfileIndex.back() >= setup.Vector.size()) return false;
  }
  model.ProfilePar.assign(model.ProfileIndex.size(), 0.0);
  return true;
}

// Binds every dataset (and its dynamic profile) in its own interpreter, and lays out the fitted
// vector. False with `error` naming the dataset or the name at fault.
bool BindDatasets(TFitEngine& engine, const TGlobalFitRequest& request, TGlobalSetup& setup, std::string& error) {
  if (request.Datasets.empty()) {
    error = TranslateText("Fitting", "O ajuste global não tem conjuntos de dados");
    return false;
  }
  // Both equations are syntax-checked before anything is bound, using the symbols of the first
  // dataset's columns.
  for (const std::string* equation : {&request.Equation, &request.ProfileEquation}) {
    if (equation->empty()) continue;
    const std::vector<std::string> symbols =
        request.Symbols.empty() ? DefaultSymbolsFor(static_cast<int>(request.Datasets[0].Data.Columns.size())) : request.Symbols;
    const TEquationReview review = ReviewEquation(*equation, symbols);
    if (!review.SyntaxError.empty()) {
      error = FillText(TranslateText("Fitting", "A equação '%1' não pode ser lida.\n\n%2"), {*equation, review.SyntaxError});
      return false;
    }
  }
  // Mapped columns that every dataset must have.
  int needed = std::max(request.XColumn, request.YColumn) + 1;
  for (size_t c = 0; c < request.Symbols.size(); ++c)
    if (!request.Symbols[c].empty()) needed = std::max(needed, static_cast<int>(c) + 1);

  // The host is shared by every interpreter made here, profile interpreters included.
  TInterpreterHost* host = engine.Interpreter().Host();
  for (size_t d = 0; d < request.Datasets.size(); ++d) {
    const TGlobalDataset& dataset = request.Datasets[d];
    const int cols = static_cast<int>(dataset.Data.Columns.size());
    if (cols < needed) {
      error = DatasetError(dataset, d,
                           FillText(TranslateText("Fitting", "tem %1 colunas, mas o mapeamento e os eixos usam %2"),
                                    {IntToText(cols), IntToText(needed)}));
      return false;
    }
    auto model = std::make_unique<TDatasetModel>();
    model->Interpreter = std::make_unique<TActionInterpreter>(host);
    model->Engine = std::make_unique<TFitEngine>(*model->Interpreter);
    model->Trajectory = std::make_unique<TrajectoryGuard>(*model->Interpreter);
    TFitEngine& own = *model->Engine;
    // Each dataset's engine starts with the main engine's integration step and solver control.
    own.IntegrationStep = engine.IntegrationStep;
    own.FitControl = engine.FitControl;
    // A single-fit request for this dataset alone, so that BindFit binds it exactly as a single
    // fit would.
    TFitRequest single;
    single.Data = dataset.Data;
    single.Symbols = request.Symbols;
    // The mapping is cut or padded to this dataset's column count.
    if (!single.Symbols.empty()) single.Symbols.resize(static_cast<size_t>(cols));
    single.XColumn = request.XColumn;
    single.YColumn = request.YColumn;
    single.IntegrationStep = request.IntegrationStep;
    std::string why;
    if (own.BindFit(single, request.Equation, *model->Trajectory, model->Binding, why) != TFitStatus::Ok) {
      error = DatasetError(dataset, d, why);
      return false;
    }
    model->Interpreter->FPointLinear = request.LinearRates;
    // The callback follows from whether the equation is differential and whether it compiled, one
    // of four choices.
    const bool compiled = own.CompileModel();
    model->Callback = own.IsDifferentialModel ? (compiled ? CompiledDifferentialModelCallback : DifferentialModelCallback)
                                              : (compiled ? CompiledModelCallback : ModelCallback);
    // The first dataset fixes the parameter names, the differential flag and the step; every later
    // dataset must give the same names in the same order.
    if (d == 0) {
      setup.ModelNames = own.EquationSymbols;
      setup.IsDifferential = own.IsDifferentialModel;
      setup.IntegrationStep = own.IsDifferentialModel ? own.IntegrationStep : 0;
    } else if (own.EquationSymbols != setup.ModelNames) {
      // Names depend on the mapping only, which every dataset shares; a difference means columns differ.
      error = DatasetError(dataset, d,
                           FillText(TranslateText("Fitting", "a equação tem aqui os parâmetros %1, e não %2 como no primeiro"),
                                    {JoinNames(own.EquationSymbols), JoinNames(setup.ModelNames)}));
      return false;
    }

    // A dataset with a dynamic profile needs the profile equation to rate it.
    if (dataset.DynamicProfile) {
      if (request.ProfileEquation.empty()) {
        error = DatasetError(dataset, d, TranslateText("Fitting", "tem um perfil dinâmico, mas não há equação de perfil dinâmico"));
        return false;
      }
      std::string why;
      if (!BindProfile(*model, request, *dataset.DynamicProfile, host, why)) {
        error = DatasetError(dataset, d, why);
        return false;
      }
      // Profile names gather across datasets in first-seen order, each once.
      for (const std::string& name : model->ProfileEngine->EquationSymbols)
        if (std::find(setup.ProfileNames.begin(), setup.ProfileNames.end(), name) == setup.ProfileNames.end())
          setup.ProfileNames.push_back(name);
    }
    setup.Datasets.push_back(std::move(model));
  }
  // The profile equation's names when no dataset has a profile (they are fitted all the same, and
  // reported as without influence).
  if (setup.ProfileNames.empty() && !request.ProfileEquation.empty()) {
    // With no profile bound, the names come from reviewing the equation alone, against the
    // request's symbols or the defaults for two columns.
    const TEquationReview review = ReviewEquation(
        request.ProfileEquation, request.Symbols.empty() ? DefaultSymbolsFor(2) : request.Symbols);
    setup.ProfileNames = review.Parameters;
  }

  // Sets of the names beside the lists, so that an equation of many parameters is set up in time
  // proportional to their number.
  const std::unordered_set<std::string> modelNames(setup.ModelNames.begin(), setup.ModelNames.end());
  std::unordered_set<std::string> names = modelNames;
  // The model's names, then the profile-only ones: a model with {x0, k} and a profile with {k, a}
  // give {x0, k, a}.
  setup.Names = setup.ModelNames;
  for (const std::string& name : setup.ProfileNames)
    if (names.insert(name).second) setup.Names.push_back(name);

  auto known = [&](const std::string& name) { return names.count(name) > 0; };
  // Each shared name must be in one of the equations.
  for (const std::string& name : request.Shared) {
    if (!known(name)) {
      error = FillText(TranslateText("Fitting", "O parâmetro compartilhado '%1' não está nas equações (parâmetros: %2)"),
                       {name, JoinNames(setup.Names)});
      return false;
    }
  }
  // A local start list must not name a shared parameter, must name a known one, and must hold
  // exactly one value per dataset.
  for (const auto& [name, values] : request.LocalStartValues) {
    if (request.Shared.count(name)) {
      error = FillText(TranslateText("Fitting", "O parâmetro '%1' é marcado ao mesmo tempo como compartilhado e como local"), {name});
      return false;
    }
    if (!known(name)) {
      error = FillText(TranslateText("Fitting", "Valores iniciais por conjunto para um parâmetro que as equações não têm: '%1' (parâmetros: %2)"),
                       {name, JoinNames(setup.Names)});
      return false;
    }
    if (values.size() != request.Datasets.size()) {
      error = FillText(TranslateText("Fitting", "O parâmetro local '%1' tem %2 valores iniciais para %3 conjuntos de dados"),
                       {name, IntToText(static_cast<int64_t>(values.size())), IntToText(static_cast<int64_t>(request.Datasets.size()))});
      return false;
    }
  }

  // The fitted vector: the shared parameters, then each dataset's local ones.
  auto isProfileOnly = [&](const std::string& name) { return modelNames.count(name) == 0; };
  auto entry = [&](const std::string& name, int dataset) {
    TGlobalParameter p;
    p.Name = name;
    p.Dataset = dataset;
    p.FromProfileEquation = isProfileOnly(name);
    return p;
  };
  // Both passes walk Names in the same order, so each local offset matches the position of that
  // name in every dataset's block.
  for (const std::string& name : setup.Names) {
    if (request.Shared.count(name)) {
      setup.SharedIndex.emplace(name, setup.Vector.size());
      setup.Vector.push_back(entry(name, -1));
    } else {
      setup.LocalOffset.emplace(name, setup.LocalOffset.size());
    }
  }
  // With Names {a, b, c}, shared {b} and two datasets, the vector is [b, a of 0, c of 0, a of 1, c
  // of 1].
  for (size_t d = 0; d < request.Datasets.size(); ++d)
    for (const std::string& name : setup.Names)
      if (!request.Shared.count(name)) setup.Vector.push_back(entry(name, static_cast<int>(d)));

  // Each dataset's index tables map the equations' parameters to its entries in the fitted vector.
  for (size_t d = 0; d < setup.Datasets.size(); ++d) {
    TDatasetModel& model = *setup.Datasets[d];
    for (const std::string& name : setup.ModelNames) model.ModelIndex.push_back(VectorIndex(setup, name, static_cast<int>(d)));
    model.ModelPar.assign(model.ModelIndex.size(), 0.0);
    // Profile indexes are built only for datasets that bound a profile.
    if (model.HasProfile) IndexProfile(model, setup, static_cast<int>(d));
  }
  return true;
}

// Start values, fixed flags and bounds of the fitted vector, checked by name as a single fit checks
// them, for each dataset's view of the names.
bool ApplySettings(const TGlobalFitRequest& request, const TGlobalSetup& setup, std::vector<double>& start,
                   std::vector<bool>& fixed, std::vector<TParameterBounds>& bounds, std::string& error) {
  // Defaults: start 1, not fixed, default bounds.
  const size_t size = setup.Vector.size();
  start.assign(size, 1.0);
  fixed.assign(size, false);
  bounds.assign(size, TParameterBounds{});
  // Each dataset sees the global start values with its own local values laid over them, so checks
  // run as they would for a single fit of that dataset.
  for (size_t d = 0; d < request.Datasets.size(); ++d) {
    TFitRequest view;
    view.StartValues = request.StartValues;
    for (const auto& [name, values] : request.LocalStartValues) view.StartValues[name] = values[d];
    view.Fixed = request.Fixed;
    view.Bounds = request.Bounds;
    // Start values are laid out by Names, with 1 when none is given.
    std::vector<double> values(setup.Names.size(), 1.0);
    for (size_t k = 0; k < setup.Names.size(); ++k)
      if (auto it = view.StartValues.find(setup.Names[k]); it != view.StartValues.end()) {
        // A non-finite start value is refused.
        if (!std::isfinite(it->second)) {
          error = FillText(TranslateText("Fitting", "Valor inicial inválido para '%1'"), {it->first});
          return false;
        }
        values[k] = it->second;
      }
    // A start value for a name that no equation has is refused, local ones included since they
    // were merged in above.
    for (const auto& [name, value] : view.StartValues) {
      (void)value;
      if (std::find(setup.Names.begin(), setup.Names.end(), name) == setup.Names.end()) {
        error = FillText(TranslateText("Fitting", "Valor inicial para um parâmetro que a equação não tem: '%1' (parâmetros: %2)"),
                         {name, JoinNames(setup.Names)});
        return false;
      }
    }
    std::vector<bool> viewFixed;
    std::vector<TParameterBounds> viewBounds;
    // Fills this view's fixed flags and bounds per name, and may refuse with `error`.
    if (!ApplyParameterSettings(view, setup.Names, values, viewFixed, viewBounds, false, nullptr, error)) return false;
    for (size_t k = 0; k < setup.Names.size(); ++k) {
      const size_t i = VectorIndex(setup, setup.Names[k], static_cast<int>(d));
      // A shared entry is taken from the first dataset's view only; later views map to the same
      // index and are skipped. Names the vector lacks are skipped too.
      if (i >= size || (setup.Vector[i].Dataset == -1 && d > 0)) continue;
      start[i] = values[k];
      fixed[i] = viewFixed[k];
      bounds[i] = viewBounds[k];
    }
  }
  return true;
}

// A shared entry is labelled by its name; a local one by its name and dataset, as "k [name]" or "k
// [2]" when the dataset is unnamed.
std::string EntryLabel(const TGlobalParameter& p, const TGlobalFitRequest& request) {
  if (p.Dataset < 0) return p.Name;
  const TGlobalDataset& dataset = request.Datasets[static_cast<size_t>(p.Dataset)];
  const std::string name = dataset.Name.empty() ? IntToText(p.Dataset + 1) : dataset.Name;
  return p.Name + " [" + name + "]";
}

}  // namespace

std::vector<std::string> GlobalParameterNames(TFitEngine& engine, const TGlobalFitRequest& request,
                                              std::string& error) {
  TDedupedRun dedup(engine.Interpreter());
  TGlobalSetup setup;
  // Shared and local settings are cleared so that the checks against them cannot refuse a request
  // that only asks for the names; Names does not depend on them.
  TGlobalFitRequest names = request;
  names.Shared.clear();
  names.LocalStartValues.clear();
  if (!BindDatasets(engine, names, setup, error)) return {};
  return setup.Names;
}

TGlobalFitReport RunGlobalFit(TFitEngine& engine, const TGlobalFitRequest& request, const TFitProgress& progress) {
  TGlobalFitReport report;
  TDedupedRun dedup(engine.Interpreter());
  TGlobalSetup setup;
  // Ends the fit with `status` and `error`, returning the report as it stands.
  auto refuse = [&](TFitStatus status, const std::string& error) {
    report.Status = status;
    report.Error = error;
    return report;
  };
  std::string error;
  if (!BindDatasets(engine, request, setup, error)) return refuse(TFitStatus::Refused, error);
  report.IsDifferential = setup.IsDifferential;
  report.IntegrationStep = setup.IntegrationStep;

  std::vector<double> par;
  std::vector<bool> fixed;
  std::vector<TParameterBounds> bounds;
  if (!ApplySettings(request, setup, par, fixed, bounds, error)) return refuse(TFitStatus::Refused, error);

  // The stacked rows: (dataset, row) pairs.
  std::vector<std::array<double, 2>> keys;
  std::vector<double> observedY;
  for (size_t d = 0; d < setup.Datasets.size(); ++d) {
    const TFitBinding& binding = setup.Datasets[d]->Binding;
    for (size_t r = 0; r < binding.Rows.size(); ++r) {
      keys.push_back({static_cast<double>(d), static_cast<double>(r)});
      observedY.push_back(binding.ObservedY[r]);
    }
  }
  const int m = static_cast<int>(keys.size());
  const int p = static_cast<int>(std::count(fixed.begin(), fixed.end(), false));
  // Refused when the stacked rows are fewer than the free values: two datasets of 3 rows give 6
  // rows, too few for 7 free values.
  if (m < p) {
    return refuse(TFitStatus::Refused,
                  FillText(TranslateText("Fitting", "São necessárias pelo menos %1 linhas de dados para ajustar %1 valores; os conjuntos têm %2"),
                           {IntToText(p), IntToText(m)}));
  }

  TStackedModel stacked{&setup.Datasets};
  TSolveProblem problem;
  for (const TGlobalParameter& entry : setup.Vector) problem.Names.push_back(EntryLabel(entry, request));
  problem.Fixed = fixed;
  problem.Bounds = bounds;
  // Row pointers point into `keys`, which is complete by now and does not grow afterwards.
  for (const auto& key : keys) problem.Rows.push_back(key.data());
  problem.ObservedY = observedY;
  // No weights are used: the solver sees the plain observations and model, and Weights stays
  // empty.
  problem.FitY = observedY;
  problem.Model = problem.FitModel = TStackedModel::Value;
  problem.Context = problem.FitContext = &stacked;
  problem.Control = engine.FitControl;
  // The caller's budget, or a default per free value: with p = 4, 5 *
  // kDefaultEvaluationsPerParameter.
  problem.Control.maxfev =
      request.MaxEvaluations > 0 ? request.MaxEvaluations : kDefaultEvaluationsPerParameter * (p + 1);
  problem.Search = request.StartSearch;
  // A budget the caller set stops the fit without a start-value search.
  problem.OwnBudget = request.MaxEvaluations > 0;

  TFitResult result;
  // Model and domain errors escaping SolveFit end the fit as Failed with their message.
  try {
    const TFitStatus solved = SolveFit(problem, progress, result, par, error);
    if (solved != TFitStatus::Ok) return refuse(solved, error);
  } catch (const InterpreterError& e) {
    return refuse(TFitStatus::Failed, FillText(TranslateText("Fitting", "O ajuste falhou: %1"), {e.what()}));
  } catch (const std::domain_error& e) {
    return refuse(TFitStatus::Failed, FillText(TranslateText("Fitting", "O ajuste falhou: %1"), {e.what()}));
  }

  // The report: every value with its figures, then the datasets.
  for (size_t i = 0; i < setup.Vector.size(); ++i) {
    TGlobalParameter entry = setup.Vector[i];
    entry.Value = par[i];
    // The start falls back to 1 when the result lists fewer start values.
    entry.Start = i < result.Start.size() ? result.Start[i] : 1.0;
    entry.Fixed = fixed[i];
    entry.OnBound = i < result.ParamOnBound.size() && result.ParamOnBound[i];
    if (i < result.Uncertainty.StdError.size()) entry.StdError = result.Uncertainty.StdError[i];
    if (i < result.Uncertainty.Ci95.size()) entry.Ci95 = result.Uncertainty.Ci95[i];
    report.Parameters.push_back(entry);
    // Shared values are also listed apart.
    if (entry.Dataset < 0) report.Shared.push_back(entry);
  }
  // Each dataset's figures count the free shared values plus its own free locals as its
  // parameters.
  const int sharedFitted = static_cast<int>(std::count_if(report.Shared.begin(), report.Shared.end(),
                                                          [](const TGlobalParameter& e) { return !e.Fixed; }));
  // Walks the stacked model values and residuals; the datasets are visited in the order they were
  // stacked, so each one gets its own slice.
  size_t at = 0;
  for (size_t d = 0; d < setup.Datasets.size(); ++d) {
    TDatasetModel& model = *setup.Datasets[d];
    TGlobalDatasetResult out;
    out.Name = request.Datasets[d].Name;
    int localFitted = 0;
    for (const TGlobalParameter& entry : report.Parameters)
      if (entry.Dataset == static_cast<int>(d)) {
        out.Local.push_back(entry);
        localFitted += entry.Fixed ? 0 : 1;
      }
    const TFitBinding& binding = model.Binding;
    out.Rows = static_cast<int>(binding.Rows.size());
    if (setup.IsDifferential) out.MinY = model.Interpreter->GetAggregate("min(y)");
    // Squares are summed in long double.
    long double sse = 0;
    for (size_t r = 0; r < binding.Rows.size(); ++r, ++at) {
      out.X.push_back(binding.RowValues[r][static_cast<size_t>(binding.XIndex)]);
      out.ObservedY.push_back(binding.ObservedY[r]);
      out.ModelY.push_back(result.ModelY[at]);
      out.Residuals.push_back(result.Residuals[at]);
      sse += static_cast<long double>(result.Residuals[at]) * result.Residuals[at];
    }
    out.Sse = static_cast<double>(sse);
    const int fitted = sharedFitted + localFitted;
    out.Statistics = FitStatistics(out.ObservedY.data(), out.ModelY.data(), out.Rows, fitted);
    out.Criteria = InformationCriteria(out.Sse, out.Rows, fitted);
    if (const std::string undefined =
            UndefinedFiguresWarning(out.Statistics, out.Criteria, out.ObservedY, out.Residuals, fitted);
        !undefined.empty())
      report.Warnings.push_back(DatasetError(request.Datasets[d], d, undefined));
    // The dataset's model at the solution: its trajectory, or its values at the rows; for a
    // differential model, whether the step suits its data.
    try {
      // Evaluating every row at the solution leaves the interpreter's trajectory and rate points
      // at the solution for the curve and rates read below. A model error here is dropped so the
      // report is still given.
      for (size_t r = 0; r < binding.Rows.size(); ++r) model.Value(r, par.data());
      if (setup.IsDifferential) {
        const std::string warning = model.Engine->IntegrationStepWarning(*model.Trajectory, binding, model.Callback,
                                                                         model.ModelPar, out.ModelY, out.Residuals);
        if (!warning.empty()) report.Warnings.push_back(DatasetError(request.Datasets[d], d, warning));
      }
    } catch (const InterpreterError&) {
    }
    // A differential model's curve is its integrated trajectory; otherwise it is the model value
    // at each x of the data.
    if (setup.IsDifferential) {
      const TActionInterpreter& in = *model.Interpreter;
      for (int i = 0; i < in.FTrajCount; ++i)
        out.Curve.push_back({in.FTrajTime[static_cast<size_t>(i)], in.FTrajValue[static_cast<size_t>(i)], ""});
    } else {
      for (size_t r = 0; r < out.X.size(); ++r) out.Curve.push_back({out.X[r], out.ModelY[r], ""});
    }
    const TActionInterpreter& in = *model.Interpreter;
    // The rate points as the interpreter holds them after the evaluation at the solution.
    for (int i = 0; i < in.FPointCount; ++i)
      out.Rates.emplace_back(in.FPointX[static_cast<size_t>(i)], in.FPointY[static_cast<size_t>(i)]);
    report.Datasets.push_back(std::move(out));
  }
  report.Rows = m;
  report.FittedCount = p;
  report.Sse = result.Sse;
  report.Statistics = result.Statistics;
  report.Criteria = result.Criteria;
  report.Uncertainty = result.Uncertainty;
  report.Converged = result.Converged;
  report.Searched = result.Searched;
  report.Evaluations = result.Evaluations;
  // The solver's warnings go ahead of the per-dataset ones.
  report.Warnings.insert(report.Warnings.begin(), result.Warnings.begin(), result.Warnings.end());
  // A fit that did not converge puts that warning first of all.
  if (!result.Converged)
    report.Warnings.insert(report.Warnings.begin(),
                           FillText(TranslateText("Fitting", "O ajuste global parou sem convergir: %1 (%2 avaliações)"),
                                    {FitOutcomeText(result.SolverStatus.outcome), IntToText(result.SolverStatus.nfev)}));
  return report;
}

namespace {

// One dataset of a global fit as a prediction evaluates it: bound with the other datasets as the fit
// bound them, its trajectory long enough for the span, rated by its own dynamic profile or the
// prediction's. Refits fit every dataset again.
class TGlobalDatasetModel : public TPredictionModel {
 public:
  // Holds references only: the engine, request, report and setup must outlive this model.
  TGlobalDatasetModel(TFitEngine& engine, const TGlobalFitRequest& request, const TGlobalFitReport& report,
                      TGlobalSetup& setup, int dataset, double spanEnd)
      : FEngine(engine), FRequest(request), FReport(report), FSetup(setup), FDataset(dataset), FSpanEnd(spanEnd) {}

  void Prepare() override {
    TDatasetModel& model = *FSetup.Datasets[static_cast<size_t>(FDataset)];
    if (FSetup.IsDifferential) {
      // The trajectory must reach both the end of the prediction's span and the data's own span.
      const double span = std::max(FSpanEnd, model.Binding.Span);
      model.Trajectory->Alloc(span, model.Engine->IntegrationStep);
      // The newly allocated trajectory has not been integrated, so any cached one is dropped.
      model.Engine->TrajectoryCached = false;
    }
    // The dataset's first row is the template into which each predicted x is placed.
    FBase = model.Binding.RowValues.front();
    // A differential model takes x at index 0 of the row; otherwise it goes in the binding's x
    // column.
    FXIndex = FSetup.IsDifferential ? 0 : model.Binding.XIndex;
  }
  double Value(double x, const std::vector<double>& par) override {
    std::vector<double> row = FBase;
    row[static_cast<size_t>(FXIndex)] = x;
    // `par` is the whole fitted vector, as in the fit.
    return FSetup.Datasets[static_cast<size_t>(FDataset)]->ValueAt(row.data(), par.data());
  }
  bool Refit(const std::vector<double>& y, std::vector<double>& par) override {
    TGlobalFitRequest refit = FRequest;
    // A refit starts from the reported solution without a start-value search: shared values become
    // global start values, locals become per-dataset ones, and any dataset a local lacks gets 1.
    refit.StartSearch = TFitRequest::TStartSearch::Never;
    refit.StartValues.clear();
    refit.LocalStartValues.clear();
    for (const TGlobalParameter& p : FReport.Parameters) {
      if (p.Dataset < 0) {
        refit.StartValues[p.Name] = p.Value;
      } else {
        auto& values = refit.LocalStartValues[p.Name];
        values.resize(refit.Datasets.size(), 1.0);
        values[static_cast<size_t>(p.Dataset)] = p.Value;
      }
    }
    size_t at = 0;
    // `y` is stacked like the fit's rows, dataset by dataset; each value replaces the text in that
    // dataset's y column, and rows past the end of `y` keep their data.
    for (size_t d = 0; d < refit.Datasets.size(); ++d) {
      const int yColumn = FSetup.Datasets[d]->Binding.YIndex;
      for (auto& row : refit.Datasets[d].Data.Rows)
        if (at < y.size()) row[static_cast<size_t>(yColumn)] = ExactNumberText(y[at++]);
    }
    // Every dataset is fitted again, not only the predicted one.
    const TGlobalFitReport again = RunGlobalFit(FEngine, refit, RefitProgress);
    // A refit counts only when it succeeded, converged and gave a vector of the same size.
    if (again.Status != TFitStatus::Ok || !again.Converged || again.Parameters.size() != FReport.Parameters.size())
      return false;
    par.clear();
    for (const TGlobalParameter& p : again.Parameters) par.push_back(p.Value);
    return true;
  }

  static std::string ExactNumberText(double v) {
    char buffer[40];
    // Seventeen significant digits give back the same double when read: 0.1 is written
    // "0.10000000000000001".
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
  }

 private:
  TFitEngine& FEngine;
  const TGlobalFitRequest& FRequest;
  const TGlobalFitReport& FReport;
  TGlobalSetup& FSetup;
  int FDataset;
  double FSpanEnd;
  std::vector<double> FBase;
  int FXIndex = 0;
};

}  // namespace

TPredictionResult PredictGlobal(TFitEngine& engine, const TGlobalFitRequest& request, const TGlobalFitReport& report,
                                int dataset, const TPredictionRequest& prediction, const TPredictionProgress& progress) {
  TPredictionResult out;
  out.Seed = prediction.Seed;
  std::vector<double> xs;
  // The x grid is built first; an invalid span ends the prediction with its message.
  if (!PredictionGrid(prediction.Span, xs, out.Error)) return out;
  if (report.Status != TFitStatus::Ok || report.Parameters.empty()) {
    out.Error = TranslateText("Prediction", "Não há ajuste para prever");
    return out;
  }
  if (dataset < 0 || dataset >= static_cast<int>(report.Datasets.size())) {
    out.Error = FillText(TranslateText("Prediction", "O ajuste global não tem o conjunto de dados %1 (são %2)"),
                         {IntToText(dataset + 1), IntToText(static_cast<int64_t>(report.Datasets.size()))});
    return out;
  }
  if (!CheckPrediction(prediction, report.IsDifferential, xs, out)) return out;

  TDedupedRun dedup(engine.Interpreter());
  TGlobalSetup setup;
  std::string error;
  // The datasets are bound again from the request; the vector must match the report's, or there is
  // nothing to predict with.
  if (!BindDatasets(engine, request, setup, error) || setup.Vector.size() != report.Parameters.size()) {
    out.Error = error.empty() ? TranslateText("Prediction", "Não há ajuste para prever") : error;
    return out;
  }
  TDatasetModel& model = *setup.Datasets[static_cast<size_t>(dataset)];
  // A profile given with the prediction replaces the dataset's own, bound and indexed again for
  // this dataset.
  if (prediction.Profile) {
    if (request.ProfileEquation.empty()) {
      out.Error = FillText(TranslateText("Prediction", "Perfil dinâmico da previsão: %1"),
                           {TranslateText("Fitting", "não há equação de perfil dinâmico")});
      return out;
    }
    if (!BindProfile(model, request, prediction.Profile->Data, engine.Interpreter().Host(), error) ||
        !IndexProfile(model, setup, dataset)) {
      out.Error = FillText(TranslateText("Prediction", "Perfil dinâmico da previsão: %1"), {error});
      return out;
    }
  }

  // The fit as the prediction reads it: the whole vector, its covariance, the stacked residuals.
  TFitResult fit;
  fit.Equation = request.Equation;
  fit.IsDifferential = report.IsDifferential;
  fit.IntegrationStep = report.IntegrationStep;
  for (const TGlobalParameter& p : report.Parameters) {
    fit.ParamNames.push_back(EntryLabel(p, request));
    fit.ParamValues.push_back(p.Value);
    fit.ParamFixed.push_back(p.Fixed);
  }
  fit.Uncertainty = report.Uncertainty;
  fit.Sse = report.Sse;
  // Model values and residuals are stacked in dataset order, as the fit stacked them.
  for (const TGlobalDatasetResult& d : report.Datasets) {
    fit.ModelY.insert(fit.ModelY.end(), d.ModelY.begin(), d.ModelY.end());
    fit.Residuals.insert(fit.Residuals.end(), d.Residuals.begin(), d.Residuals.end());
  }
  // The span needed reaches the highest x of the grid, and never ends below 0.
  const double highest = std::max(xs.front(), xs.back());
  TGlobalDatasetModel predicted(engine, request, report, setup, dataset, std::max(highest, 0.0));
  return PredictWith(predicted, fit, xs, prediction, std::move(out), progress);
}

TFitReport SingleFitReport(const TGlobalFitRequest& request, const TGlobalFitReport& report, int datasetIndex) {
  TFitReport out;
  out.Status = report.Status;
  out.Error = report.Error;
  out.Converged = report.Converged;
  out.Warnings = report.Warnings;
  // Status, error and warnings are always copied; an unsuccessful fit or an index outside the
  // datasets gives nothing more.
  if (report.Status != TFitStatus::Ok || datasetIndex < 0 || datasetIndex >= static_cast<int>(report.Datasets.size()))
    return out;
  const TGlobalDatasetResult& dataset = report.Datasets[static_cast<size_t>(datasetIndex)];
  TFitResult& main = out.Main;
  main.Equation = request.Equation;
  main.IsDifferential = report.IsDifferential;
  main.IntegrationStep = report.IntegrationStep;
  // The shared values and this dataset's own, with their part of the uncertainty.
  std::vector<size_t> taken;
  // The shared values and this dataset's locals, in vector order; other datasets' locals are
  // skipped.
  for (size_t i = 0; i < report.Parameters.size(); ++i) {
    const TGlobalParameter& p = report.Parameters[i];
    if (p.Dataset >= 0 && p.Dataset != datasetIndex) continue;
    taken.push_back(i);
    main.ParamNames.push_back(p.Name);
    main.ParamValues.push_back(p.Value);
    main.ParamFixed.push_back(p.Fixed);
    main.ParamOnBound.push_back(p.OnBound);
    main.Start.push_back(p.Start);
  }
  const TParameterUncertainty& all = report.Uncertainty;
  TParameterUncertainty& part = main.Uncertainty;
  part.Rank = all.Rank;
  part.DegreesOfFreedom = all.DegreesOfFreedom;
  part.Warnings = all.Warnings;
  // The full correlation matrix is n × n, row by row. With n = 5 and taken {0, 3, 4}, the part is
  // the 3 × 3 block of entries a*5 + b; if the full matrix is not n × n, every entry is empty.
  const size_t n = report.Parameters.size();
  for (size_t a : taken) {
    part.StdError.push_back(a < all.StdError.size() ? all.StdError[a] : std::nullopt);
    part.Ci95.push_back(a < all.Ci95.size() ? all.Ci95[a] : std::nullopt);
    for (size_t b : taken)
      part.Correlation.push_back(all.Correlation.size() == n * n ? all.Correlation[a * n + b] : std::nullopt);
  }
  main.Statistics = dataset.Statistics;
  main.Criteria = dataset.Criteria;
  main.ModelY = dataset.ModelY;
  main.Residuals = dataset.Residuals;
  main.Sse = dataset.Sse;
  main.MinY = dataset.MinY;
  main.Points = dataset.Curve;
  main.Converged = report.Converged;
  main.Warnings = report.Warnings;
  main.Searched = report.Searched;
  main.Evaluations = report.Evaluations;
  main.Compiled = true;
  // Given starts are looked up by plain name in the request's start values, with 1 when a name has
  // none.
  for (const std::string& name : main.ParamNames) {
    const auto given = request.StartValues.find(name);
    main.GivenStart.push_back(given == request.StartValues.end() ? 1.0 : given->second);
  }

  // With several datasets, each one's report says whose it is.
  out.Parametros.push_back(report.Datasets.size() > 1 ? request.Equation + " [" + dataset.Name + "]" : request.Equation);
  for (size_t k = 0; k < main.ParamNames.size(); ++k)
    out.Parametros.push_back("@" + main.ParamNames[k] + " = " + RealToText(main.ParamValues[k]));
  out.Parametros.push_back("@R² = " + StatisticText(main.Statistics.R2));
  out.Parametros.push_back("@" + TranslateText("Fitting", "R² (Ajustado)") + " = " + StatisticText(main.Statistics.R2Adjusted));
  out.Parametros.push_back("@" + TranslateText("Fitting", "Erro Medio") + " = " + StatisticText(main.Statistics.MeanError));

  // A header row, then one row per data point with x, observed y and model y.
  out.ResData.push_back({"", TranslateText("Fitting", "Dados"), TranslateText("Fitting", "Valores"), "", "X", "Y",
                         TranslateText("Fitting", "Y (Modelo)")});
  for (size_t r = 0; r < dataset.X.size(); ++r)
    out.ResData.push_back({"", "", "", "", RealToText(dataset.X[r]), RealToText(dataset.ObservedY[r]),
                           RealToText(dataset.ModelY[r])});
  return out;
}
