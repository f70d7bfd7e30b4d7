// The one-step global fit on synthetic studies: four growth curves of 20 rows, each under its own
// temperature history of 200 rows (10 °C, 25 °C, a step from 8 to 20 °C, a daily cycle between 5
// and 25 °C), from the growth model without lag whose rate follows Ratkowsky's model with b = 0.03
// and Tmin = 2 °C, noise of 0.1 log10 rounded to two decimals (globalstudy.h). Each study is fitted
// by one global fit from the example library's stored starts and bounds, b and Tmin shared, x0 and a
// per curve. Prints how often the 95% intervals of Tmin and b hold the truth, how often each curve's
// 95% confidence band (delta method) holds the true curve at 41 times over its span, and how often the
// interval of the time to a 2-log rise holds the true time. Then the engine's curves with every
// parameter at the truth, against the closed form, show the integration's own error; and the same
// studies fitted through the closed form (cminpack, covariance s²(JᵀJ)⁻¹, Student's t) give the
// figures of the method without any integration error, to tell the engine's share from the model's.
// Usage: global_study [STUDIES] [FIRST_SEED] [STEP]   (STEP: the integration step in hours; 0 keeps
// the engine's)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <boost/math/distributions/students_t.hpp>
#include <cminpack.h>

#include "globalfit.h"
#include "globalstudy.h"
#include "quiet_host.h"
#include "value.h"

namespace {

constexpr int kBandPoints = 41;
constexpr double kRise = 2.0;

struct TCoverage {
  long Held = 0, Total = 0;
  void Add(bool held) {
    ++Total;
    if (held) ++Held;
  }
  double Percent() const { return Total ? 100.0 * static_cast<double>(Held) / static_cast<double>(Total) : NAN; }
};

struct TEstimates {
  std::vector<double> Values, StdErrors;
  TCoverage Coverage;
  void Add(const TGlobalParameter& p, double truth) {
    Values.push_back(p.Value);
    if (p.StdError) StdErrors.push_back(*p.StdError);
    Coverage.Add(p.Ci95 && p.Ci95->first <= truth && truth <= p.Ci95->second);
  }
  void Print(const char* name, double truth) const {
    double mean = 0, sd = 0, se = 0;
    for (double v : Values) mean += v / static_cast<double>(Values.size());
    for (double v : Values) sd += (v - mean) * (v - mean) / static_cast<double>(std::max<size_t>(Values.size() - 1, 1));
    for (double s : StdErrors) se += s / static_cast<double>(StdErrors.size());
    const std::string truthText = std::isnan(truth) ? "per curve" : "true " + std::to_string(truth);
    std::printf("%-5s %-15s mean %.5g  sd %.3g  mean SE %.3g  95%% interval holds the truth in %ld of %ld (%.1f%%)\n",
                name, truthText.c_str(), mean, std::sqrt(sd), se, Coverage.Held, Coverage.Total, Coverage.Percent());
  }
};

const TGlobalParameter* Find(const std::vector<TGlobalParameter>& list, const std::string& name) {
  for (const TGlobalParameter& p : list)
    if (p.Name == name) return &p;
  return nullptr;
}

// The reference fit: the closed form of every curve with the parameters b, tmin, then x0 and a of
// each curve, measured from its lowest count as the library's model is.
struct TReferenceModel {
  const TGlobalStudy* Study;
  std::vector<std::vector<double>> Times, Counts;
  std::vector<double> Lowest;
  explicit TReferenceModel(const TGlobalStudy& study) : Study(&study) {
    for (const TStudyCurve& c : study.Curves) {
      Times.emplace_back();
      Counts.emplace_back();
      for (const auto& row : c.Counts.Rows) {
        Times.back().push_back(static_cast<double>(TextToReal(row[0])));
        Counts.back().push_back(static_cast<double>(TextToReal(row[1])));
      }
      Lowest.push_back(c.MinObserved());
    }
  }
  int Rows() const { return static_cast<int>(Study->Curves.size()) * kStudyCurveRows; }
  int Parameters() const { return 2 + 2 * static_cast<int>(Study->Curves.size()); }
  double Curve(size_t d, double t, const double* p) const {
    const double x0 = p[2 + 2 * d], a = p[3 + 2 * d];
    const double m = CumulativeRate(Study->Curves[d], p[0], p[1], t);
    return Lowest[d] + a - std::log10(1 + (std::pow(10, a - x0) - 1) * std::pow(10, -m));
  }
  void Residuals(const double* p, double* r) const {
    for (size_t d = 0; d < Times.size(); ++d)
      for (size_t i = 0; i < Times[d].size(); ++i) *r++ = Counts[d][i] - Curve(d, Times[d][i], p);
  }
  // The gradient of one curve's value with respect to every parameter, by central differences.
  Eigen::VectorXd Gradient(size_t d, double t, const std::vector<double>& p) const {
    Eigen::VectorXd g(Parameters());
    std::vector<double> q = p;
    for (int k = 0; k < Parameters(); ++k) {
      const double h = 1e-6 * std::max(1.0, std::fabs(p[static_cast<size_t>(k)]));
      q[static_cast<size_t>(k)] = p[static_cast<size_t>(k)] + h;
      const double up = Curve(d, t, q.data());
      q[static_cast<size_t>(k)] = p[static_cast<size_t>(k)] - h;
      g[k] = (up - Curve(d, t, q.data())) / (2 * h);
      q[static_cast<size_t>(k)] = p[static_cast<size_t>(k)];
    }
    return g;
  }
};

int ReferenceResiduals(void* context, int, int, const double* p, double* r, int) {
  static_cast<const TReferenceModel*>(context)->Residuals(p, r);
  for (int i = 0; i < static_cast<const TReferenceModel*>(context)->Rows(); ++i)
    if (!std::isfinite(r[i])) return -1;
  return 0;
}

struct TReferenceFit {
  bool Ok = false;
  std::vector<double> Values;
  Eigen::MatrixXd Covariance;
  double T975 = 0;  // Student's t quantile of the residual degrees of freedom
};

TReferenceFit FitReference(const TReferenceModel& model, const std::map<std::string, double>& start) {
  TReferenceFit fit;
  const int m = model.Rows(), n = model.Parameters();
  fit.Values = {start.at("b"), start.at("tmin")};
  for (size_t d = 0; d < model.Times.size(); ++d) {
    fit.Values.push_back(start.at("x0"));
    fit.Values.push_back(start.at("a"));
  }
  std::vector<double> r(static_cast<size_t>(m)), wa(static_cast<size_t>(m * n + 5 * n + m));
  std::vector<int> iwa(static_cast<size_t>(n));
  const int info = lmdif1(ReferenceResiduals, const_cast<TReferenceModel*>(&model), m, n, fit.Values.data(), r.data(),
                          1e-10, iwa.data(), wa.data(), static_cast<int>(wa.size()));
  if (info < 1 || info > 3) return fit;
  model.Residuals(fit.Values.data(), r.data());
  double sse = 0;
  for (double v : r) sse += v * v;
  Eigen::MatrixXd j(m, n);
  for (int d = 0, row = 0; d < static_cast<int>(model.Times.size()); ++d)
    for (double t : model.Times[static_cast<size_t>(d)]) j.row(row++) = model.Gradient(static_cast<size_t>(d), t, fit.Values).transpose();
  fit.Covariance = (sse / (m - n)) * (j.transpose() * j).inverse();
  fit.T975 = boost::math::quantile(boost::math::complement(boost::math::students_t(m - n), 0.025));
  fit.Ok = fit.Covariance.allFinite();
  return fit;
}

}  // namespace

int main(int argc, char** argv) {
  const int studies = argc > 1 ? std::atoi(argv[1]) : 100;
  const auto firstSeed = static_cast<std::uint32_t>(argc > 2 ? std::atoll(argv[2]) : 1);
  const double step = argc > 3 ? std::atof(argv[3]) : 0;
  TLibraryModel growth, rate;
  std::string error;
  if (!ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryGrowthModel, growth, error) ||
      !ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryRateModel, rate, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);

  int failed = 0, unconverged = 0, warned = 0, searched = 0;
  long evaluations = 0;
  TEstimates tmin, b, x0, a;
  TCoverage both;  // studies whose intervals of tmin and of b both hold the truth
  std::vector<TCoverage> band(4), reach(4);
  std::vector<double> bandWidth(4, 0);
  std::vector<double> truthGap(4, 0);  // the engine's curve at the truth against the closed form
  int predictionsFailed = 0;
  TCoverage referenceTmin, referenceB, referenceBand;
  int referenceFailed = 0;
  std::map<std::string, double> starts = growth.Start;
  starts.insert(rate.Start.begin(), rate.Start.end());
  for (int s = 0; s < studies; ++s) {
    const TGlobalStudy study = MakeGlobalStudy(firstSeed + static_cast<std::uint32_t>(s));
    TGlobalFitRequest request = GlobalStudyRequest(study, growth, rate);
    request.IntegrationStep = step;
    {
      const TReferenceModel model(study);
      const TReferenceFit fit = FitReference(model, starts);
      if (!fit.Ok) {
        ++referenceFailed;
      } else {
        auto holds = [&](int k, double truth) {
          return std::fabs(fit.Values[static_cast<size_t>(k)] - truth) <= fit.T975 * std::sqrt(fit.Covariance(k, k));
        };
        referenceB.Add(holds(0, kStudyB));
        referenceTmin.Add(holds(1, kStudyTmin));
        for (size_t d = 0; d < study.Curves.size(); ++d)
          for (int i = 0; i < kBandPoints; ++i) {
            const double t = study.Curves[d].Span() * i / (kBandPoints - 1);
            const Eigen::VectorXd g = model.Gradient(d, t, fit.Values);
            const double half = fit.T975 * std::sqrt(g.dot(fit.Covariance * g));
            referenceBand.Add(std::fabs(model.Curve(d, t, fit.Values.data()) - TrueLogCount(study.Curves[d], t)) <= half);
          }
      }
    }
    const TGlobalFitReport report = RunGlobalFit(engine, request);
    if (report.Status != TFitStatus::Ok) {
      if (failed++ < 5) std::printf("study %u: %s\n", study.Seed, report.Error.c_str());
      continue;
    }
    evaluations += report.Evaluations;
    const long heldBefore = tmin.Coverage.Held + b.Coverage.Held;
    if (!report.Converged) ++unconverged;
    if (report.Searched) ++searched;
    if (!report.Warnings.empty()) {
      if (warned++ < 5)
        for (const std::string& w : report.Warnings) std::printf("study %u: %s\n", study.Seed, w.c_str());
    }
    const TGlobalParameter* fittedTmin = Find(report.Shared, "tmin");
    const TGlobalParameter* fittedB = Find(report.Shared, "b");
    if (fittedTmin) tmin.Add(*fittedTmin, kStudyTmin);
    if (fittedB) b.Add(*fittedB, kStudyB);
    both.Add(fittedTmin && fittedB && tmin.Coverage.Held + b.Coverage.Held == heldBefore + 2);
    for (size_t d = 0; d < study.Curves.size() && d < report.Datasets.size(); ++d) {
      const TStudyCurve& curve = study.Curves[d];
      if (const TGlobalParameter* p = Find(report.Datasets[d].Local, "x0")) x0.Add(*p, TrueX0(curve));
      if (const TGlobalParameter* p = Find(report.Datasets[d].Local, "a")) a.Add(*p, TrueA(curve));
      TPredictionRequest prediction;
      prediction.Span = {0, curve.Span(), curve.Span() / (kBandPoints - 1)};
      prediction.Reach = kRise;
      prediction.ReachRise = true;
      const TPredictionResult predicted = PredictGlobal(engine, request, report, static_cast<int>(d), prediction);
      if (!predicted.Ok) {
        if (predictionsFailed++ < 5) std::printf("study %u, curve %zu: %s\n", study.Seed, d + 1, predicted.Error.c_str());
        continue;
      }
      for (const TPredictionPoint& point : predicted.Points) {
        const double truth = TrueLogCount(curve, point.X);
        band[d].Add(point.Lower <= truth && truth <= point.Upper);
        bandWidth[d] += point.Upper - point.Lower;
      }
      if (predicted.Reach.Ci95) {
        const double truth = TrueRiseTime(curve, kRise);
        reach[d].Add(predicted.Reach.Ci95->first <= truth && truth <= predicted.Reach.Ci95->second);
      }
    }

    // Every parameter held at the truth: the engine's curve at the data times, against the closed form.
    TGlobalFitRequest atTruth = request;
    atTruth.StartValues["b"] = kStudyB;
    atTruth.StartValues["tmin"] = kStudyTmin;
    for (const TStudyCurve& curve : study.Curves) {
      atTruth.LocalStartValues["x0"].push_back(TrueX0(curve));
      atTruth.LocalStartValues["a"].push_back(TrueA(curve));
    }
    atTruth.Fixed = {"b", "tmin", "x0", "a"};
    const TGlobalFitReport truth = RunGlobalFit(engine, atTruth);
    for (size_t d = 0; truth.Status == TFitStatus::Ok && d < truth.Datasets.size(); ++d)
      for (size_t r = 0; r < truth.Datasets[d].X.size(); ++r)
        truthGap[d] = std::max(truthGap[d], std::fabs(truth.Datasets[d].ModelY[r] -
                                                      TrueLogCount(study.Curves[d], truth.Datasets[d].X[r])));
  }

  const TGlobalStudy example = MakeGlobalStudy(firstSeed);
  std::printf("studies %d from seed %u, integration step %s; fits failed %d, not converged %d, with warnings %d, "
              "searched %d; %.0f evaluations per fit\n",
              studies, firstSeed, step > 0 ? std::to_string(step).c_str() : "the engine's", failed, unconverged, warned,
              searched, studies > failed ? static_cast<double>(evaluations) / (studies - failed) : 0.0);
  tmin.Print("tmin", kStudyTmin);
  b.Print("b", kStudyB);
  std::printf("both intervals hold the truth in %ld of %ld studies (%.1f%%)\n", both.Held, both.Total, both.Percent());
  x0.Print("x0", NAN);
  a.Print("a", NAN);
  TCoverage allBands, allReach;
  for (size_t d = 0; d < band.size(); ++d) {
    std::printf("curve %zu (%s): band holds the true curve at %.1f%% of %ld points, mean width %.3f log; "
                "reach of +%g log: interval holds the true time in %ld of %ld; engine at the truth differs by "
                "up to %.4f log\n",
                d + 1, example.Curves[d].History.c_str(), band[d].Percent(), band[d].Total,
                band[d].Total ? bandWidth[d] / static_cast<double>(band[d].Total) : NAN, kRise, reach[d].Held,
                reach[d].Total, truthGap[d]);
    allBands.Held += band[d].Held;
    allBands.Total += band[d].Total;
    allReach.Held += reach[d].Held;
    allReach.Total += reach[d].Total;
  }
  std::printf("all curves: band %.1f%% of %ld points; reach %.1f%% of %ld intervals; predictions failed %d\n",
              allBands.Percent(), allBands.Total, allReach.Percent(), allReach.Total, predictionsFailed);
  std::printf("closed-form reference (no integration): failed %d; tmin interval holds the truth in %.1f%%, b in "
              "%.1f%% of %ld studies; band %.1f%% of %ld points\n",
              referenceFailed, referenceTmin.Percent(), referenceB.Percent(), referenceTmin.Total,
              referenceBand.Percent(), referenceBand.Total);
  return 0;
}
