#!/usr/bin/env bash
# Whole-process fit times of parvela-fit side by side with gnuplot's `fit`, on y = a*exp(-b*x) with
# 1,000, 100,000 and 1,000,000 rows (noisy data, the same numbers for both programs), plus the peak
# memory of each. Timings are printed, never asserted.
#
#   bench/compare_gnuplot.sh [BUILD_DIR] [ROW_COUNTS...]     (defaults: build 1000 100000 1000000)
#
# Needs hyperfine and gnuplot (Debian: hyperfine gnuplot-nox).
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 100000 1000000)
fit=$(realpath "$build/parvela-fit")
for tool in hyperfine gnuplot; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine gnuplot-nox)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for n in "${sizes[@]}"; do
  # x from 0 to 10, y = 2.5*exp(-0.3*x) with a deterministic +-1% wobble.
  awk -v n="$n" 'BEGIN { print "x;y";
    for (i = 0; i < n; i++) { x = 10.0 * i / n; printf "%.6f;%.9g\n", x, 2.5 * exp(-0.3 * x) * (1 + 0.01 * sin(7.3 * i)) } }' \
    >"$work/exp$n.csv"
  tail -n +2 "$work/exp$n.csv" | tr ';' ' ' >"$work/exp$n.dat"
  cat >"$work/exp$n.gp" <<GP
set fit quiet
set fit logfile '/dev/null'
a = 1; b = 0.1
f(x) = a*exp(-b*x)
fit f(x) '$work/exp$n.dat' using 1:2 via a, b
print a, b
GP
  runs=20
  [ "$n" -ge 1000000 ] && runs=3
  echo "== $n rows"
  echo "parvela-fit: $("$fit" --csv "$work/exp$n.csv" --equation "y = a*exp(0-b*x)" --start a=1,b=0.1 | tr '\n' ' ')"
  echo "gnuplot:     $(gnuplot "$work/exp$n.gp" 2>&1)"
  hyperfine -N --style basic --warmup 1 --runs "$runs" --export-json "$work/t$n.json" \
    -n parvela-fit "$fit --csv $work/exp$n.csv --equation 'y = a*exp(0-b*x)' --start a=1,b=0.1" \
    -n gnuplot "gnuplot $work/exp$n.gp" >/dev/null
  python3 - "$work/t$n.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
p, g = r["parvela-fit"]["median"], r["gnuplot"]["median"]
print(f"median parvela-fit {p:.4f} s, gnuplot {g:.4f} s, ratio {p / g:.3f}")
PY
  for cmd in parvela gnuplot; do
    if [ $cmd = parvela ]; then
      /usr/bin/time -f "%M" -o "$work/mem" "$fit" --csv "$work/exp$n.csv" --equation "y = a*exp(0-b*x)" --start a=1,b=0.1 >/dev/null
    else
      /usr/bin/time -f "%M" -o "$work/mem" gnuplot "$work/exp$n.gp" >/dev/null 2>&1
    fi
    echo "peak memory $cmd: $(( $(tail -1 "$work/mem") / 1024 )) MB"
  done
done
