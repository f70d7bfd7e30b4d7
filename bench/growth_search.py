#!/usr/bin/env python3
"""Growth curves like the example library's (Gompertz, logistic and Baranyi, Zwietering's forms), 200
of them with irregular sampling over 0-72 h and noise of the examples' size, fitted from the all-ones
start: how often parvela-fit (with its automatic start-value search) and gnuplot's fit reach the
least-squares optimum. The optimum of a curve is the lowest sum of squares any of the fits found,
the fit from the true parameters included; a fit reaches it when its sum is within 1e-6 of it.
Timings are printed, never asserted (the search's cost beside a single fit is measured in-process by
fitting_bench's BM_GrowthCurve benchmarks).

    bench/growth_search.py [BUILD_DIR] [CURVES]        (defaults: build 200)
"""
import json
import math
import os
import random
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
fit = os.path.abspath(os.path.join(build, "parvela-fit"))
LN10 = math.log(10)

MODELS = {
    "gompertz": (
        "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))",
        "y0 + a*exp(-exp(mu*2.71828182845905/a*(lag - x) + 1))",
        lambda x, y0, a, mu, lag: y0 + a * math.exp(-math.exp(mu * math.e / a * (lag - x) + 1)),
    ),
    "logistic": (
        "y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))",
        "y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))",
        lambda x, y0, a, mu, lag: y0 + a / (1 + math.exp(4.0 * mu / a * (lag - x) + 2)),
    ),
    "baranyi": (
        "y = y0 + mu*(x + ln(exp(0 - 2.30258509299405*mu*x) + exp(0 - 2.30258509299405*mu*lag) - "
        "exp(0 - 2.30258509299405*mu*(x + lag)))/(2.30258509299405*mu)) - log(1 + (pow(10, mu*(x + "
        "ln(exp(0 - 2.30258509299405*mu*x) + exp(0 - 2.30258509299405*mu*lag) - exp(0 - 2.30258509299405*mu*(x + "
        "lag)))/(2.30258509299405*mu))) - 1)/pow(10, a))",
        "y0 + mu*(x + log(exp(-2.30258509299405*mu*x) + exp(-2.30258509299405*mu*lag) - "
        "exp(-2.30258509299405*mu*(x + lag)))/(2.30258509299405*mu)) - log10(1 + (10**(mu*(x + "
        "log(exp(-2.30258509299405*mu*x) + exp(-2.30258509299405*mu*lag) - exp(-2.30258509299405*mu*(x + "
        "lag)))/(2.30258509299405*mu))) - 1)/10**a)",
        None,
    ),
}


def baranyi(x, y0, a, mu, lag):
    k = LN10 * mu
    A = x + math.log(math.exp(-k * x) + math.exp(-k * lag) - math.exp(-k * (x + lag))) / k
    return y0 + mu * A - math.log10(1 + (10 ** (mu * A) - 1) / 10 ** a)


def curves():
    rng = random.Random(20261213)
    out = []
    kinds = sorted(MODELS)
    for i in range(count):
        kind = kinds[i % len(kinds)]
        y0, a = rng.uniform(1.5, 3.5), rng.uniform(3, 6)
        # mu in log units per hour: Zwietering's maximum slope, Baranyi's rate of log10 N.
        mu, lag = rng.uniform(0.1, 0.6), rng.uniform(2, 20)
        rows = rng.randint(10, 25)
        times = sorted({0.0} | {round(rng.uniform(0, 72), 1) for _ in range(rows - 1)})
        f = baranyi if kind == "baranyi" else MODELS[kind][2]
        data = [(t, f(t, y0, a, mu, lag) + rng.gauss(0, 0.1)) for t in times]
        out.append((kind, (y0, a, mu, lag), data))
    return out


def model_value(kind, x, p):
    f = baranyi if kind == "baranyi" else MODELS[kind][2]
    try:
        v = f(x, *p)
        return v if math.isfinite(v) else None
    except (OverflowError, ValueError, ZeroDivisionError):
        return None


def sse(kind, data, p):
    total = 0.0
    for x, y in data:
        v = model_value(kind, x, p)
        if v is None:
            return math.inf
        total += (y - v) ** 2
    return total


def parvela(kind, path, extra):
    done = subprocess.run([fit, "--csv", path, "--equation", MODELS[kind][0], "--json"] + extra,
                          capture_output=True, text=True)
    if done.returncode not in (0, 3, 4):
        return None, done.returncode, False
    report = json.loads(done.stdout)
    values = {p["name"]: p["value"] for p in report["parameters"]}
    if any(values.get(n) is None for n in ("y0", "a", "mu", "lag")):
        return None, done.returncode, report["searched"]
    return (values["y0"], values["a"], values["mu"], values["lag"]), done.returncode, report["searched"]


def gnuplot(kind, path):
    script = ("set fit quiet; set fit logfile '/dev/null'; set datafile separator ';';"
              "y0 = 1; a = 1; mu = 1; lag = 1;"
              "f(x) = %s;"
              "fit f(x) '%s' using 1:2 via y0, a, mu, lag;"
              "print sprintf('%%.17g %%.17g %%.17g %%.17g', y0, a, mu, lag)" % (MODELS[kind][1], path))
    done = subprocess.run(["gnuplot", "-e", script], capture_output=True, text=True)
    try:
        return tuple(float(v) for v in (done.stdout + done.stderr).strip().splitlines()[-1].split())
    except (ValueError, IndexError):
        return None


def main():
    work = tempfile.mkdtemp()
    reached = {"parvela": 0, "plain": 0, "gnuplot": 0}
    searched = 0
    by_kind = {k: {"parvela": 0, "plain": 0, "gnuplot": 0, "n": 0} for k in MODELS}
    for i, (kind, truth, data) in enumerate(curves()):
        path = os.path.join(work, "curve%03d.csv" % i)
        with open(path, "w") as f:
            f.write("t;y\n" + "".join("%r;%r\n" % (x, y) for x, y in data))
        found = {}
        found["parvela"], _, was_searched = parvela(kind, path, [])
        searched += was_searched
        found["plain"], _, _ = parvela(kind, path, ["--no-search"])
        found["gnuplot"] = gnuplot(kind, path)
        start = ",".join("%s=%r" % (n, v) for n, v in zip(("y0", "a", "mu", "lag"), truth))
        reference, _, _ = parvela(kind, path, ["--no-search", "--start", start])
        sums = {k: sse(kind, data, p) if p else math.inf for k, p in found.items()}
        optimum = min(list(sums.values()) + [sse(kind, data, reference) if reference else math.inf])
        by_kind[kind]["n"] += 1
        for k, s in sums.items():
            if s <= optimum * (1 + 1e-6) + 1e-12:
                reached[k] += 1
                by_kind[kind][k] += 1
    print("%d curves (%s), start y0 = a = mu = lag = 1" %
          (count, ", ".join("%s %d" % (k, v["n"]) for k, v in sorted(by_kind.items()))))
    print("reached the least-squares optimum:")
    print("  parvela-fit (automatic search): %3d / %d   [%s]" %
          (reached["parvela"], count, ", ".join("%s %d" % (k, v["parvela"]) for k, v in sorted(by_kind.items()))))
    print("  parvela-fit --no-search:        %3d / %d   [%s]" %
          (reached["plain"], count, ", ".join("%s %d" % (k, v["plain"]) for k, v in sorted(by_kind.items()))))
    print("  gnuplot fit:                    %3d / %d   [%s]" %
          (reached["gnuplot"], count, ", ".join("%s %d" % (k, v["gnuplot"]) for k, v in sorted(by_kind.items()))))
    print("searched automatically: %d of %d" % (searched, count))


main()
