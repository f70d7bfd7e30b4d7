#!/usr/bin/env python3
"""Writes store/examples.sql: the example equations and profiles of a new parvela.s3db.

The data are generated from the models and parameter values written below, with Gaussian noise
from Python's random.Random and a fixed seed, and rounded; EXAMPLES.md states the same values.
Run from the store folder: python3 examples/make_examples.py > examples.sql
"""
import math
import random

LN10 = "2.30258509299405"
E = "2.71828182845905"

# Baranyi–Roberts in log10 units: mu in log10 units per hour, lag in hours, a = ymax - y0.
# A(t) = t + ln(exp(-k*mu*t) + exp(-k*mu*lag) - exp(-k*mu*(t + lag))) / (k*mu), k = ln 10.
BARANYI_A = (f"(x + ln(exp(0 - {LN10}*mu*x) + exp(0 - {LN10}*mu*lag)"
             f" - exp(0 - {LN10}*mu*(x + lag)))/({LN10}*mu))")

# A typed equation starts every parameter at 1, so amplitudes are written relative to the start (a)
# where a raw ymax near 1 would send the solver away from the data; the library's equations also
# come with the start values and bounds of PARAMETERS below.
# Division keeps a real operand on its left: two whole-number operands divide as integers in the
# script language.
EQUATIONS = [
    ("Linear", "y = a + b*x"),
    ("Gompertz modificado (Zwietering)",
     f"y = y0 + a*exp(0 - exp(mu*{E}/a*(lag - x) + 1))"),
    ("Logístico modificado (Zwietering)",
     "y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))"),
    ("Baranyi-Roberts (a = ymax - y0)",
     f"y = y0 + mu*{BARANYI_A} - log(1 + (pow(10, mu*{BARANYI_A}) - 1)/pow(10, a))"),
    ("Inativação log-linear (Bigelow, k = 1/D)", "y = y0 - k*x"),
    ("Inativação de Weibull (Mafart)", "y = y0 - pow(1.0*x/delta, p)"),
    ("Crescimento sem fase lag (diferencial, ymax = min(y) + a)", "y' = mu*(1 - pow(10, y - min(y) - a))"),
    ("Fator de temperatura (raiz quadrada, Tmin 2 °C, Tref 25 °C)",
     "y = ((y - 2.0)/23.0)*((y - 2.0)/23.0)"),
    # Secondary models: the growth rate mu (y) against the temperature T (x), in °C.
    # Ratkowsky: sqrt(mu) = b*(T - Tmin), squared so that mu itself is fitted.
    ("Ratkowsky (raiz quadrada)", "y = (b*(x - tmin))*(b*(x - tmin))"),
    # Cardinal temperature model with inflection (Rosso et al., 1993), for Tmin < T < Tmax.
    ("Modelo cardinal de temperatura (CTMI, Rosso)",
     "y = 1.0*muopt*(x - tmax)*(x - tmin)*(x - tmin)/((topt - tmin)*((topt - tmin)*(x - topt)"
     " - (topt - tmax)*(topt + tmin - 2*x)))"),
    # The pair of a global fit under temperature histories: growth without lag at the rate the
    # profile equation gives (dyn multiplies the right-hand side by it), and that rate from the
    # temperature in the dynamic profile's second column (symbol y there) by Ratkowsky's model.
    ("Crescimento sem fase lag sob perfil dinâmico", "y' = 1 - pow(10, y - min(y) - a)"),
    ("Taxa de Ratkowsky para perfil de temperatura", "y = (b*(y - tmin))*(b*(y - tmin))"),
]

# Growth curve: modified Gompertz, y0 = 2.0, A = 5.0 log10 CFU/g, mu = 0.5 log10 CFU/g per hour,
# lag = 3 h, hourly from 0 to 24 h, noise sd 0.1, seed 20240401, two decimals.
def gompertz(t, y0=2.0, a=5.0, mu=0.5, lag=3.0):
    return y0 + a * math.exp(-math.exp(mu * math.e / a * (lag - t) + 1))

# Temperature history: 15 + 6 sin(2 pi (t - 6) / 24) °C, hourly from 0 to 24 h, noise sd 0.2,
# seed 20240402, one decimal.
def temperature(t):
    return 15 + 6 * math.sin(2 * math.pi * (t - 6) / 24)


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def profile(pid, first_row_pid, name, columns, rows):
    out = [f"INSERT INTO perfis(pid,rowcount,colcount,name,params) VALUES({pid},{len(rows)},{len(columns)},"
           f"{sql_text(name)},{sql_text('|'.join(columns))});"]
    cols = ",".join(f"c{k:02d}" for k in range(1, len(columns) + 1))
    for rid, row in enumerate(rows, start=1):
        values = ",".join(row)
        out.append(f"INSERT INTO dados(pid,rid,fid,{cols}) VALUES({first_row_pid + rid - 1},{rid},{pid},{values});")
    return out


# Start values and bounds of the example models, by equation id: (name, start, lower, upper), in
# the order the names first appear in the equation. Growth starts near the example profile's
# values (y0 2, A 5, mu 0.5, lag 3 h), inactivation from 7 log; rates, lags and amplitudes are not
# negative, and the Weibull scale and shape stay above zero. With them every model reaches its
# least-squares optimum without the start-value search, on the example profile and on irregular
# 0-72 h curves (fitting/tests/examplelibrary_test.cpp).
PARAMETERS = {
    1: [("a", 1.0, None, None), ("b", 1.0, None, None)],
    2: [("y0", 2.0, None, None), ("a", 5.0, 0.0, None), ("mu", 0.5, 0.0, None), ("lag", 3.0, 0.0, None)],
    3: [("y0", 2.0, None, None), ("a", 5.0, 0.0, None), ("mu", 0.5, 0.0, None), ("lag", 3.0, 0.0, None)],
    4: [("y0", 2.0, None, None), ("mu", 0.5, 0.0, None), ("lag", 3.0, 0.0, None), ("a", 5.0, 0.0, None)],
    5: [("y0", 7.0, None, None), ("k", 0.5, 0.0, None)],
    6: [("y0", 7.0, None, None), ("delta", 5.0, 0.000001, None), ("p", 1.0, 0.000001, None)],
    7: [("x0", 0.0, None, None), ("mu", 0.5, 0.0, None), ("a", 5.0, 0.0, None)],
    # Secondary models start from a mesophile's values (Tmin near 2-5 °C, Topt 37 °C, Tmax 45 °C,
    # mu in log10 units per hour): b stays positive, the cardinal temperatures within -20-60 °C.
    9: [("b", 0.03, 0.0, None), ("tmin", 2.0, -20.0, 30.0)],
    10: [("muopt", 1.0, 0.0, None), ("tmax", 45.0, 25.0, 60.0), ("tmin", 5.0, -20.0, 25.0),
         ("topt", 37.0, 15.0, 55.0)],
    # Under a temperature history the rate comes from the profile equation: the growth model keeps
    # only the start and the increase (3 log), and the rate model starts from a mesophile's b with
    # Tmin at 0 °C.
    11: [("x0", 0.0, None, None), ("a", 3.0, 0.0, None)],
    12: [("b", 0.03, 0.0, None), ("tmin", 0.0, -20.0, 30.0)],
}


def sql_number(value):
    return "NULL" if value is None else repr(float(value))


def main():
    lines = ["-- Example library and profiles of a new parvela.s3db; written by examples/make_examples.py.",
             "-- Models, parameter values and noise: EXAMPLES.md."]
    for pid, (name, equation) in enumerate(EQUATIONS, start=1):
        lines.append(f"INSERT INTO equacoes(pid,name,equation) VALUES({pid},{sql_text(name)},{sql_text(equation)});")
    for eid, parameters in PARAMETERS.items():
        for position, (name, start, lower, upper) in enumerate(parameters):
            lines.append("INSERT INTO parametros(eid,position,name,start,fixed,lower,upper) VALUES("
                         f"{eid},{position},{sql_text(name)},{sql_number(start)},0,{sql_number(lower)},{sql_number(upper)});")

    noise = random.Random(20240401)
    growth = [[str(t), f"{gompertz(t) + noise.gauss(0, 0.1):.2f}"] for t in range(25)]
    noise = random.Random(20240402)
    temps = [[str(t), f"{temperature(t) + noise.gauss(0, 0.2):.1f}"] for t in range(25)]

    lines += profile(1, 1, "Exemplo: crescimento a 25 °C (Gompertz)", ["Tempo (h)", "Log N (log UFC/g)"], growth)
    lines += profile(2, 1 + len(growth), "Exemplo: histórico de temperatura", ["Tempo (h)", "Temperatura (°C)"], temps)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
