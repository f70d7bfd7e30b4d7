#!/usr/bin/env bash
# Whole-process time of a parvela-fit batch: 50 growth curves of 20 rows (CSV files), fitted with the
# 4-parameter Gompertz model from the example library's starts and bounds, printed as the CSV table.
# Timings are printed, never asserted.
#
#   bench/batch_cli.sh [BUILD_DIR] [PROFILES] [ROWS]     (defaults: build 50 20)
#
# Needs hyperfine (Debian: hyperfine).
set -euo pipefail
build=${1:-build}
profiles=${2:-50}
rows=${3:-20}
fit=$(realpath "$build/parvela-fit")
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Curve p: rate 0.1 + 0.02 p log/h, lag 1 + p mod 10 h, sampled up to the lag plus twice the growth
# time, with a deterministic ±0.1 log wobble.
args=()
for ((p = 0; p < profiles; p++)); do
  awk -v p="$p" -v n="$rows" 'BEGIN { print "Tempo (h);Log N"; mu = 0.1 + 0.02 * p; lag = 1 + p % 10;
    end = lag + 2 * 5 / mu;
    for (i = 0; i < n; i++) { x = end * i / (n - 1);
      printf "%.4f;%.4f\n", x, 2 + 5 * exp(-exp(mu * exp(1) / 5 * (lag - x) + 1)) + 0.1 * sin(7.3 * i + p) } }' \
    >"$work/curve$p.csv"
  args+=(--csv "$work/curve$p.csv")
done
equation="y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))"
"$fit" "${args[@]}" --equation "$equation" --start y0=2,a=5,mu=0.5,lag=3 --bounds a=0:,mu=0:,lag=0: \
  >"$work/table.csv" || true
echo "profiles fitted: $(grep -c ';ok;' "$work/table.csv") of $profiles"
printf '%q ' "$fit" "${args[@]}" --equation "$equation" --start y0=2,a=5,mu=0.5,lag=3 --bounds a=0:,mu=0:,lag=0: \
  >"$work/command"
hyperfine -N -w 3 -r 30 --export-json "$work/times.json" "$(cat "$work/command")" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"parvela-fit, batch: median {r['median'] * 1000:.1f} ms, mean {r['mean'] * 1000:.1f} ms "
      f"± {r['stddev'] * 1000:.1f} ms over {len(r['times'])} runs")
PY
