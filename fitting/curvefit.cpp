// Least-squares curve fitting over MINPACK's lmdif.
#include "curvefit.h"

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
  for (int k = 0; k < n; ++k) par[k] = x[static_cast<size_t>(k)];
  status.nfev = nfev;
  status.outcome = info;
  status.userbreak = data.cancelled ? 1 : 0;
  status.fnorm = enorm(m, fvec.data());
}

bool FitOutcomeConverged(int outcome) { return outcome >= 1 && outcome <= 8 && outcome != 5; }

std::string FitOutcomeText(int outcome) {
  switch (outcome) {
    case 0: return "entrada imprópria para o método de ajuste";
    case 1: return "a soma dos quadrados convergiu";
    case 2: return "os parâmetros convergiram";
    case 3: return "a soma dos quadrados e os parâmetros convergiram";
    case 4: return "o gradiente ficou ortogonal aos resíduos";
    case 5: return "o limite de avaliações foi atingido sem convergência";
    case 6: return "a soma dos quadrados não pode diminuir mais";
    case 7: return "os parâmetros não podem melhorar mais";
    case 8: return "o gradiente não pode melhorar mais";
    default: return "o ajuste foi interrompido";
  }
}
