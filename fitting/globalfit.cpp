// Global fits: several datasets, shared and local parameters, fitted profile-equation parameters.
#include "globalfit.h"

#include "messagetext.h"

// Placeholder until the engine lands on this branch: every call is refused.
TGlobalFitReport RunGlobalFit(TFitEngine&, const TGlobalFitRequest&, const TFitProgress&) {
  TGlobalFitReport report;
  report.Status = TFitStatus::Refused;
  report.Error = "global fit not built yet";
  return report;
}

std::vector<std::string> GlobalParameterNames(TFitEngine&, const TGlobalFitRequest&, std::string& error) {
  error = "global fit not built yet";
  return {};
}

TPredictionResult PredictGlobal(TFitEngine&, const TGlobalFitRequest&, const TGlobalFitReport&, int,
                                const TPredictionRequest&) {
  TPredictionResult r;
  r.Error = "global fit not built yet";
  return r;
}

TFitReport SingleFitReport(const TGlobalFitRequest&, const TGlobalFitReport& report) {
  TFitReport r;
  r.Status = report.Status;
  r.Error = report.Error;
  return r;
}
