#!/usr/bin/env python3
"""Writes the three growth curves of the two-step example (10, 20 and 30 °C).

Each curve is the modified Gompertz model with y0 = 3, A = 5 log UFC/g and the rate mu given by
Ratkowsky's model sqrt(mu) = 0.03*(T - 2) (mu in log UFC/g per hour), lags 20, 7 and 3 h, sampled
every 4 h from 0 to 96 h, plus Gaussian noise of standard deviation 0.1 (seed 20261213), rounded to
two decimals. Run from this folder: python3 make_curves.py
"""
import math
import random

B, TMIN = 0.03, 2.0
LAGS = {10: 20.0, 20: 7.0, 30: 3.0}


def gompertz(t, y0, a, mu, lag):
    return y0 + a * math.exp(-math.exp(mu * math.e / a * (lag - t) + 1))


def main():
    noise = random.Random(20261213)
    for temperature, lag in LAGS.items():
        mu = (B * (temperature - TMIN)) ** 2
        with open(f"curva_{temperature}C.csv", "w", encoding="utf-8") as out:
            out.write("Tempo (h);Log N (log UFC/g)\n")
            for t in range(0, 97, 4):
                out.write(f"{t};{gompertz(t, 3.0, 5.0, mu, lag) + noise.gauss(0, 0.1):.2f}\n")


if __name__ == "__main__":
    main()
