#!/usr/bin/env python3
"""The NIST StRD nonlinear regression problems in fitting/tests/nist through parvela-fit, from both
published starts: the digits of agreement with the certified parameters (the worst parameter's log
relative error), how many problems reach 6 digits per start, and the whole-process time of all fits
(median of several passes); and, where the file gives the certified standard deviations, the digits
of agreement of the reported standard errors. Timings are printed, never asserted. Further arguments
go to parvela-fit (for example --search).

    bench/nist_strd.py [BUILD_DIR] [PASSES] [PARVELA-FIT OPTIONS...]   (defaults: build 3)
"""
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else "build"
passes = int(sys.argv[2]) if len(sys.argv) > 2 else 3
extra = sys.argv[3:]
fit = os.path.abspath(os.path.join(build, "parvela-fit"))
folder = os.path.join(root, "fitting", "tests", "nist")


def load(path):
    problem = {"response": "", "rows": []}
    data = False
    for line in open(path):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if data:
            problem["rows"].append(line.split())
            continue
        key, value = line.split(":", 1)
        problem[key] = value.strip()
        data = key == "data"
    return problem


def csv_for(problem, directory, name):
    # Columns x, y[, z]: the first predictor, the response, the second predictor.
    columns = problem["data"].split()
    path = os.path.join(directory, name + ".csv")
    with open(path, "w") as out:
        out.write(";".join(["x", "y"] + (["z"] if "z" in columns else [])) + "\n")
        for row in problem["rows"]:
            cell = dict(zip(columns, row))
            y = float(cell["y"])
            y_text = repr(math.log(y)) if problem["response"] == "ln" else cell["y"]
            out.write(";".join([cell["x"], y_text] + ([cell["z"]] if "z" in cell else [])) + "\n")
    return path


def digits(estimate, certified):
    if estimate == certified:
        return 15.0
    return max(0.0, -math.log10(abs(estimate - certified) / abs(certified)))


def main():
    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".txt"))
    problems = {n: load(os.path.join(folder, n + ".txt")) for n in names}
    work = tempfile.mkdtemp()
    runs = []
    for n in names:
        p = problems[n]
        path = csv_for(p, work, n)
        count = len(p["certified"].split())
        for start in (1, 2):
            values = p["start%d" % start].split()
            starts = ",".join("b%d=%s" % (k + 1, v) for k, v in enumerate(values))
            runs.append((n, start, [fit, "--csv", path, "--equation", p["equation"], "--start", starts] + extra, count))

    results = {}
    totals = []
    for _ in range(passes):
        began = time.perf_counter()
        for n, start, command, count in runs:
            done = subprocess.run(command, capture_output=True, text=True)
            results[(n, start)] = (done.returncode, done.stdout)
        totals.append(time.perf_counter() - began)

    reached = {1: 0, 2: 0}
    se_checked = se_agree = 0
    for n, start, _, count in runs:
        code, out = results[(n, start)]
        values, errors = {}, {}
        for line in out.splitlines():
            if " = " in line and line.split(" = ")[0].startswith("b"):
                values[line.split(" = ")[0]] = float(line.split(" = ")[1])
            if line.startswith("Erro padrão de b"):
                name, rest = line[len("Erro padrão de "):].split(" = ", 1)
                text = rest.split(";")[0]
                errors[name] = None if text == "indefinido" else float(text)
        certified = [float(v) for v in problems[n]["certified"].split()]
        if len(values) != count:
            print("%-9s start %d: exit %d, no parameters" % (n, start, code))
            continue
        worst = min(digits(values["b%d" % (k + 1)], c) for k, c in enumerate(certified))
        if worst >= 6:
            reached[start] += 1
        se_text = ""
        if "stddev" in problems[n] and worst >= 5 and code in (0, 4):
            sds = [float(v) for v in problems[n]["stddev"].split()]
            got = [errors.get("b%d" % (k + 1)) for k in range(count)]
            se_worst = min(digits(g, c) if g is not None else 0.0 for g, c in zip(got, sds))
            se_checked += 1
            se_agree += se_worst >= 3
            se_text = "; standard errors %4.1f digits" % se_worst
        print("%-9s start %d: %5.1f digits%s%s" % (n, start, worst, se_text, "" if code == 0 else "  (exit %d)" % code))
    print("problems: %d; 6 digits from start 1: %d, from start 2: %d" % (len(names), reached[1], reached[2]))
    print("standard errors to 3 digits: %d of %d converged fits with certified deviations" % (se_agree, se_checked))
    print("all %d fits, whole process: median %.3f s over %d passes (%s)" %
          (len(runs), statistics.median(totals), passes, ", ".join("%.3f" % t for t in totals)))


main()
