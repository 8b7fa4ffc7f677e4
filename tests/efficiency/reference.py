#!/usr/bin/env python3
"""A second, independent model of the plate height, used to check the
program's (core/separation/efficiency) on a table of columns.

    python3 tests/efficiency/reference.py --program build/tests/efficiency/efficiency_dump

runs the program on the cases below and compares its D1, its plate height at
a velocity and both optima with the ones computed here, and prints the table.
Exit status 1 on a difference, 77 (skipped) without Python's mpmath (Debian
package python3-mpmath).

Written apart from the C++ on purpose:
- the formula is read with a regular expression;
- the inlet pressure of a velocity comes from bisection on the velocity
  equation written with the mass flux and the compression factor, not from the
  engine's Newton solver on the pressure ratio;
- f1 is taken as written, 9 (P^4 - 1)(P^2 - 1) / (8 (P^3 - 1)^2), in the
  pressures, at 50 digits (where it cancels, the digits carry it);
- the optima are where the derivative with respect to the inlet pressure
  vanishes (mpmath's numerical derivative, bisection on its sign), not a
  golden section in the velocity.
"""

import argparse
import re
import subprocess
import sys

try:
    import mpmath
    from mpmath import mpf
except ImportError:
    print("skipped: reference.py needs Python's mpmath (Debian package python3-mpmath)")
    sys.exit(77)

mpmath.mp.dps = 50

# Fuller, Schettler & Giddings (1966) with the diffusion volumes of Fuller et
# al. (1969) as Poling, Prausnitz & O'Connell tabulate them; standard atomic
# weights.
VOLUME = {"C": "15.9", "H": "2.31", "O": "6.11", "N": "4.54", "F": "14.7",
          "Cl": "21.0", "Br": "21.9", "I": "29.8", "S": "22.9"}
MASS = {"C": "12.011", "H": "1.008", "O": "15.999", "N": "14.007", "F": "18.998",
        "Cl": "35.45", "Br": "79.904", "I": "126.90", "S": "32.06"}
RING = mpf("-18.3")

# Gas code: (diffusion volume, molar mass, viscosity fit a, b, c in
# a + b sqrt(T) + c T, Pa s: the window's fit, physics/gases.cpp).
GASES = {
    1: ("18.5", "28.014", "-8.56474720937986E-6", "1.52881968002727E-6", "0"),
    2: ("16.2", "39.948", "-1.37083907313193E-5", "2.0952664456142E-6", "5.28604289892391E-10"),
    3: ("2.67", "4.0026", "-1.40906982462401E-6", "9.59375391341048E-7", "1.55420458590736E-8"),
    4: ("6.12", "2.016", "-1.28799173115954E-6", "4.91302151063598E-7", "5.77626419094257E-9"),
}
NITROGEN, ARGON, HELIUM, HYDROGEN = 1, 2, 3, 4

ATM = mpf(101325)
LIMIT = mpf(10) ** 6  # Pa above ambient: the optima's search limit
T_REF = mpf(298)      # K, of the column flow
P_REF = ATM           # Pa, of the column flow

# name, length m, diameter m, film m, gas, T K, outlet Pa, ambient Pa,
# formula, rings, k, D_s cm^2/s, velocity cm/s
CASES = [
    ("he-30m-250um-dodecane", "30", "0.00025", "0.25e-6", HELIUM, "373.15", "101325", "101325",
     "C12H26", 0, "5", "1e-6", "35"),
    ("he-30m-250um-vacuum", "30", "0.00025", "0.25e-6", HELIUM, "373.15", "0", "101325",
     "C12H26", 0, "5", "1e-6", "35"),
    ("h2-15m-100um-vacuum", "15", "0.0001", "0.1e-6", HYDROGEN, "423.15", "0", "101325",
     "C8H10", 1, "3", "1e-6", "60"),
    ("h2-30m-320um-xylene", "30", "0.00032", "1e-6", HYDROGEN, "353.15", "101325", "101325",
     "C8H10", 1, "2", "5e-6", "45"),
    ("n2-30m-320um-chloroform", "30", "0.00032", "0.5e-6", NITROGEN, "333.15", "101325",
     "101325", "CHCl3", 0, "8", "1e-6", "12"),
    ("ar-10m-530um-thick", "10", "0.00053", "3e-6", ARGON, "393.15", "101325", "101325",
     "C6H5Br", 1, "10", "1e-6", "20"),
    ("he-bare-k0", "25", "0.0002", "0", HELIUM, "313.15", "101325", "101325",
     "C2H5OH", 0, "0", "1e-6", "25"),
    ("he-high-outlet", "30", "0.00025", "0", HELIUM, "373.15", "250000", "101325",
     "C10H22", 0, "5", "1e-6", "30"),
    # Needs more than the search limit for either optimum.
    ("n2-100m-50um-beyond", "100", "0.00005", "0.05e-6", NITROGEN, "373.15", "101325",
     "101325", "C12H26", 0, "5", "1e-6", "20"),
    # Long and narrow with hydrogen: the efficiency optimum inside, the speed
    # optimum beyond.
    ("h2-100m-100um-split", "100", "0.0001", "0.1e-6", HYDROGEN, "373.15", "101325", "101325",
     "C12H26", 0, "5", "1e-6", "40"),
]


def molecule(text, rings):
    if not re.fullmatch(r"(?:[A-Z][a-z]?\d*)+", text):
        raise ValueError(text)
    volume = mass = mpf(0)
    for symbol, count in re.findall(r"([A-Z][a-z]?)(\d*)", text):
        n = int(count) if count else 1
        volume += n * mpf(VOLUME[symbol])
        mass += n * mpf(MASS[symbol])
    return volume + rings * RING, mass


def fuller(volume, mass, gas, t):
    gv, gm = mpf(GASES[gas][0]), mpf(GASES[gas][1])
    mab = 2 / (1 / mass + 1 / gm)
    return (mpf("0.00143") * t ** mpf("1.75")
            / (mpf("1.01325") * mpmath.sqrt(mab) * (mpmath.cbrt(volume) + mpmath.cbrt(gv)) ** 2))


class Column:
    def __init__(self, case):
        (self.name, length, diameter, film, self.gas, t, outlet, ambient, self.formula,
         self.rings, k, ds, velocity) = case
        self.L, self.df, self.T = mpf(length), mpf(film), mpf(t)
        self.po, self.pa = mpf(outlet), mpf(ambient)
        self.d = mpf(diameter) - 2 * self.df  # the open bore
        self.r = self.d / 2
        self.k, self.ds = mpf(k), mpf(ds) * mpf("1e-4")
        self.u_set = mpf(velocity)
        a, b, c = (mpf(x) for x in GASES[self.gas][2:])
        self.eta = a + b * mpmath.sqrt(self.T) + c * self.T
        volume, mass = molecule(self.formula, self.rings)
        self.d1 = fuller(volume, mass, self.gas, self.T)  # cm^2/s
        self.d1p1 = self.d1 * mpf("1e-4") * ATM

    # The state of the column at an absolute inlet pressure pi.
    def flux(self, pi):
        return self.r ** 2 * (pi ** 2 - self.po ** 2) / (16 * self.eta * self.L)

    def velocity(self, pi):
        """Mean velocity, m/s: u = j u_o with u_o = C / p_o, j = 3/2 (P^2-1)/(P^3-1),
        that is u = 3/2 C (pi^2 - po^2) / (pi^3 - po^3), finite at po = 0."""
        return mpf(3) / 2 * self.flux(pi) * (pi ** 2 - self.po ** 2) / (pi ** 3 - self.po ** 3)

    def flow(self, pi):
        """Column flow at T_REF and P_REF, ml/min."""
        q = mpmath.pi * self.r ** 4 * (pi ** 2 - self.po ** 2) / (16 * self.eta * self.L * P_REF)
        return q * T_REF / self.T * mpf("6e7")

    def f1(self, pi):
        po = self.po
        return 9 * (pi ** 4 - po ** 4) * (pi ** 2 - po ** 2) / (8 * (pi ** 3 - po ** 3) ** 2)

    def height(self, pi):
        c = self.flux(pi)
        k = self.k
        golay = (1 + 6 * k + 11 * k ** 2) / (96 * (1 + k) ** 2)
        gas = 2 * self.d1p1 / c + golay * self.d ** 2 * c / self.d1p1
        film = 2 * k * self.df ** 2 * self.velocity(pi) / (3 * (1 + k) ** 2 * self.ds)
        return self.f1(pi) * gas + film

    def per_velocity(self, pi):
        return self.height(pi) / self.velocity(pi)

    def inlet_for(self, u_cm):
        """The absolute inlet pressure of a mean velocity (cm/s), by bisection."""
        u = u_cm / 100
        lo = self.po
        hi = max(self.po, mpf(1000)) * 2
        while self.velocity(hi) < u:
            hi *= 2
        for _ in range(400):
            mid = (lo + hi) / 2
            if self.velocity(mid) < u:
                lo = mid
            else:
                hi = mid
            if hi - lo < hi * mpf("1e-40"):
                break
        return (lo + hi) / 2

    def point(self, pi):
        h = self.height(pi)
        u = self.velocity(pi)
        return {"u": u * 100, "flow": self.flow(pi), "pi": pi, "f1": self.f1(pi), "H": h,
                "N": self.L / h, "tpp": h / u}

    def optimum(self, fn):
        """The inlet pressure where fn is least, up to the search limit: the root
        of its derivative, bracketed on a grid of inlet pressures."""
        top = self.pa + LIMIT
        base = self.po if self.po > 0 else mpf(0)
        grid = [base + (top - base) * mpf(2) ** -i for i in range(80, -1, -1)]
        grid = [p for p in grid if p > self.po]
        slope = lambda p: mpmath.diff(fn, p)
        if slope(top) < 0:
            return "beyond", None
        lo = next(p for p in grid if slope(p) < 0)
        hi = next(p for p in grid if p > lo and slope(p) > 0)
        for _ in range(200):
            mid = (lo + hi) / 2
            if slope(mid) < 0:
                lo = mid
            else:
                hi = mid
            if hi - lo < hi * mpf("1e-30"):
                break
        return "inside", (lo + hi) / 2


def run(program, cases):
    lines = []
    for case in cases:
        fields = [str(x) for x in case]
        lines.append(" ".join(fields))
    out = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    results = {}
    for line in out.splitlines():
        name, *pairs = line.split()
        results[name] = dict(pair.split("=", 1) for pair in pairs)
    return results


class Checker:
    def __init__(self):
        self.failures = 0

    def same(self, label, program, model, rel):
        got = mpf(program)
        if model == 0 or mpmath.isnan(got):
            ok = got == model
        else:
            ok = abs(got / model - 1) <= rel
        if not ok:
            self.failures += 1
            print(f"MISMATCH {label}: program {program}, model {mpmath.nstr(model, 17)}")
        return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the efficiency_dump program")
    args = parser.parse_args()
    results = run(args.program, CASES)
    check = Checker()
    print("case | D1 cm2/s | H at u mm | eff u cm/s | eff flow ml/min | eff H mm | "
          "speed u cm/s | speed H mm")
    for case in CASES:
        col = Column(case)
        got = results[col.name]
        label = col.name
        check.same(f"{label} D1", got["D1"], col.d1, 1e-14)
        # The set velocity: the engine's inlet pressure and the plate height there.
        pi = col.inlet_for(col.u_set)
        at = col.point(pi)
        check.same(f"{label} inlet at u", mpf(got["p"]) + col.pa, pi, 1e-13)
        check.same(f"{label} flow at u", got["flow"], at["flow"], 1e-12)
        for key in ("f1", "H", "N", "tpp"):
            check.same(f"{label} {key} at u", got[key], at[key], 1e-12)
        shown = [mpmath.nstr(col.d1, 5), mpmath.nstr(at["H"] * 1000, 5)]
        for goal, fn in (("eff", col.height), ("speed", col.per_velocity)):
            found, p_opt = col.optimum(fn)
            if got[goal] != found:
                check.failures += 1
                print(f"MISMATCH {label} {goal}: program {got[goal]}, model {found}")
                shown += ["?", "?"] if goal == "speed" else ["?", "?", "?"]
                continue
            if found != "inside":
                shown += [found, ""] if goal == "speed" else [found, "", ""]
                continue
            opt = col.point(p_opt)
            # Located to about 1e-9 of the velocity: the least value to about
            # its square, the velocity, flow and pressure to a few times 1e-9.
            check.same(f"{label} {goal} u", got[f"{goal}_u"], opt["u"], 1e-7)
            check.same(f"{label} {goal} flow", got[f"{goal}_flow"], opt["flow"], 1e-7)
            check.same(f"{label} {goal} inlet", mpf(got[f"{goal}_p"]) + col.pa, opt["pi"], 1e-7)
            value = "H" if goal == "eff" else "tpp"
            check.same(f"{label} {goal} {value}", got[f"{goal}_{value}"], opt[value], 1e-12)
            check.same(f"{label} {goal} H", got[f"{goal}_H"], opt["H"], 1e-7)
            shown += [mpmath.nstr(opt["u"], 6), mpmath.nstr(opt["flow"], 5)] if goal == "eff" \
                else [mpmath.nstr(opt["u"], 6)]
            shown += [mpmath.nstr(opt["H"] * 1000, 5)]
        print(label, "|", " | ".join(shown))
    if check.failures:
        print(f"{check.failures} difference(s) between the program and the model")
        return 1
    print(f"{len(CASES)} columns: the program agrees with the model")
    return 0


if __name__ == "__main__":
    sys.exit(main())
