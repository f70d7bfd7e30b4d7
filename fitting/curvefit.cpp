// Least-squares curve fitting over MINPACK's lmdif.
#include "curvefit.h"
#include "messagetext.h"

#include <cminpack.h>

#include <exception>
#include <limits>
#include <vector>

const lm_control_struct lm_control_double = {
    30 * std::numeric_limits<double>::epsilon(),  // ftol
    30 * std::numeric_limits<double>::epsilon(),  // xtol
    30 * std::numeric_limits<double>::epsilon(),  // gtol
    30 * std::numeric_limits<double>::epsilon(),  // epsilon
    100.0,                                        // stepbound
    100,                                          // patience
    1,                                            // scale_diag
    0,                                            // verbosity
};

namespace {

struct CurveData {
  const double* const* rows;
  const double* y;
  TModelFunction f;
  void* context;
  const TFitProgress* progress;
  int maxfev;
  int evaluations = 0;
  bool cancelled = false;
  std::exception_ptr error;
};

// lmdif is C: nothing may unwind through it, so failures are parked and the solver told to stop.
int Residuals(void* p, int m, int /*n*/, const double* x, double* fvec, int /*iflag*/) {
  auto* d = static_cast<CurveData*>(p);
  try {
    for (int i = 0; i < m; ++i) fvec[i] = d->y[i] - d->f(d->rows[i], x, d->context);
    ++d->evaluations;
    if (*d->progress && !(*d->progress)(d->evaluations, d->maxfev)) {
      d->cancelled = true;
      return -1;
    }
  } catch (...) {
    d->error = std::current_exception();
    return -1;
  }
  return 0;
}

}  // namespace

void FitCurve(int n, double* par, int m, const double* const* rows, const double* y, TModelFunction f,
              void* context, const lm_control_struct& control, lm_status_struct& status,
              const TFitProgress& progress) {
  status = lm_status_struct{};
  if (n < 1 || m < n) return;  // outcome 0: improper input

  const int maxfev = control.maxfev > 0 ? control.maxfev : control.patience * (n + 1);
  CurveData data{rows, y, f, context, &progress, maxfev, 0, false, nullptr};
  std::vector<double> x(par, par + n), fvec(static_cast<size_t>(m)), diag(static_cast<size_t>(n), 1.0);
  std::vector<double> fjac(static_cast<size_t>(m) * static_cast<size_t>(n)), qtf(static_cast<size_t>(n));
  std::vector<double> wa1(static_cast<size_t>(n)), wa2(static_cast<size_t>(n)), wa3(static_cast<size_t>(n));
  std::vector<double> wa4(static_cast<size_t>(m));
  std::vector<int> ipvt(static_cast<size_t>(n));
  int nfev = 0;
  const int mode = control.scale_diag ? 1 : 2;
  int info = lmdif(Residuals, &data, m, n, x.data(), fvec.data(), control.ftol, control.xtol, control.gtol, maxfev,
                   control.epsilon, diag.data(), mode, control.stepbound, 0, &nfev, fjac.data(), m, ipvt.data(),
                   qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
  if (data.error) std::rethrow_exception(data.error);
  // lmdif stops where its last steps changed little; along a flat valley a second run from that point,
  // with a fresh Jacobian and step bound, often goes on. Its result is kept only when it lowers the sum
  // of squares, and it spends what is left of the same budget.
  if (info >= 1 && info <= 4 && nfev < maxfev && !data.cancelled) {
    std::vector<double> x2 = x, fvec2(fvec.size());
    int nfev2 = 0;
    const double before = enorm(m, fvec.data());
    const int info2 = lmdif(Residuals, &data, m, n, x2.data(), fvec2.data(), control.ftol, control.xtol, control.gtol,
                            maxfev - nfev, control.epsilon, diag.data(), mode, control.stepbound, 0, &nfev2, fjac.data(),
                            m, ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    nfev += nfev2;
    // A model failure at one of its trial points leaves the first solution as it was.
    const bool failed = static_cast<bool>(data.error);
    data.error = nullptr;
    if (data.cancelled) info = -1;
    if (!failed && info2 >= 1 && info2 <= 4 && enorm(m, fvec2.data()) < before) {
      x = x2;
      fvec = fvec2;
      info = info2;
    }
  }
  for (int k = 0; k < n; ++k) par[k] = x[static_cast<size_t>(k)];
  status.nfev = nfev;
  status.outcome = info;
  status.userbreak = data.cancelled ? 1 : 0;
  status.fnorm = enorm(m, fvec.data());
}

bool FitOutcomeConverged(int outcome) { return outcome >= 1 && outcome <= 8 && outcome != 5; }

std::string FitOutcomeText(int outcome) {
  switch (outcome) {
    case 0: return TranslateText("Fitting", "entrada imprópria para o método de ajuste");
    case 1: return TranslateText("Fitting", "a soma dos quadrados convergiu");
    case 2: return TranslateText("Fitting", "os parâmetros convergiram");
    case 3: return TranslateText("Fitting", "a soma dos quadrados e os parâmetros convergiram");
    case 4: return TranslateText("Fitting", "o gradiente ficou ortogonal aos resíduos");
    case 5: return TranslateText("Fitting", "o limite de avaliações foi atingido sem convergência");
    case 6: return TranslateText("Fitting", "a soma dos quadrados não pode diminuir mais");
    case 7: return TranslateText("Fitting", "os parâmetros não podem melhorar mais");
    case 8: return TranslateText("Fitting", "o gradiente não pode melhorar mais");
    default: return TranslateText("Fitting", "o ajuste foi interrompido");
  }
}
