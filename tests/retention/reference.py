#!/usr/bin/env python3
"""The independent model of the retention times: the K-centric retention factor
and the migration integral, integrated with mpmath's tanh-sinh quadrature in
25 digits and the elution found by bisection on the integral, against
retention-driver (retention::Predict). The cases: constant and
temperature-dependent hold-up times, linear ramps with and without holds, a
hold-up time that also changes in time (as under a pressure program), another
phase ratio than the table's, elution beyond the program's end and an oven
held for ever.

    reference.py DRIVER [EXAMPLE_CSV]

Exit status 0 when every retention time agrees to the module's tolerance
(1e-6 relative), 1 when one does not, 77 (skipped) without mpmath.
"""

import csv
import subprocess
import sys

try:
    import mpmath as mp
except ImportError:
    print("skipped: reference.py needs Python's mpmath (Debian package python3-mpmath)")
    sys.exit(77)

mp.mp.dps = 25
R = mp.mpf("8.31446261815324")
ZERO_CELSIUS = mp.mpf("273.15")
TOLERANCE = mp.mpf("1e-6")


def kelvin(celsius):
    return mp.mpf(celsius) + ZERO_CELSIUS


def ln_k(solute, T, beta):
    """Blumberg's K-centric model on a column of phase ratio beta."""
    tchar, theta, dcp, beta_ref = solute
    C = dcp / R
    return (C + tchar / theta) * (tchar / T - 1) + C * mp.log(T / tchar) + mp.log(beta_ref / beta)


def oven(start, hold, ramps):
    """Corners (min, K) of: start (°C), hold, then (rate, to, hold) ramps."""
    corners = [(mp.mpf(0), kelvin(start))]
    t, c = mp.mpf(0), mp.mpf(start)
    if hold > 0:
        t += hold
        corners.append((t, kelvin(c)))
    for rate, to, h in ramps:
        t += (mp.mpf(to) - c) / rate
        c = mp.mpf(to)
        corners.append((t, kelvin(c)))
        if h > 0:
            t += h
            corners.append((t, kelvin(c)))
    return corners


def elution(solute, corners, holdup, beta):
    """(t_R, T at elution, where) by quadrature and bisection."""
    total = mp.mpf(0)
    for (t0, T0), (t1, T1) in zip(corners, corners[1:]):
        if t1 == t0:
            continue

        def T(t, t0=t0, T0=T0, t1=t1, T1=T1):
            return T0 + (T1 - T0) * (t - t0) / (t1 - t0)

        def g(t, T=T):
            return 1 / (holdup(t, T(t)) * (1 + mp.exp(ln_k(solute, T(t), beta))))

        # Pieces, so that a steep rise of the integrand falls inside one.
        pieces = mp.linspace(t0, t1, 9)
        part = mp.quad(g, pieces)
        if total + part >= 1:
            low, high = t0, t1
            low_sum = total
            # Bisection on the integral to a ten-thousandth, then Newton's
            # steps from the last point below 1 (the integrand is the
            # derivative).
            while high - low > mp.mpf("1e-4") * high:
                mid = (low + high) / 2
                inside = low_sum + mp.quad(g, [low, mid])
                if inside < 1:
                    low, low_sum = mid, inside
                else:
                    high = mid
            t = (low + high) / 2
            for _ in range(8):
                step = (low_sum + mp.quad(g, [low, t]) - 1) / g(t)
                t -= step
                if abs(step) < mp.mpf("1e-18") * t:
                    break
            return t, T(t), "program"
        total += part
    t_end, T_end = corners[-1]
    k = mp.exp(ln_k(solute, T_end, beta))
    return t_end + (1 - total) * holdup(t_end, T_end) * (1 + k), T_end, "beyond"


def constant(tm):
    return ("constant %s" % tm, lambda t, T: mp.mpf(tm))


def power(tm, t0, exponent, rate=None):
    if rate is None:
        return ("power %s %s %s" % (tm, t0, exponent),
                lambda t, T: mp.mpf(tm) * (T / mp.mpf(t0)) ** mp.mpf(exponent))
    return ("pressure %s %s %s %s" % (tm, t0, exponent, rate),
            lambda t, T: mp.mpf(tm) * (T / mp.mpf(t0)) ** mp.mpf(exponent) / (1 + mp.mpf(rate) * t))


def example_solutes(path):
    """The example file's rows, read with Python's csv: T_char in °C."""
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.lstrip().startswith("#")]
    for row in csv.DictReader(lines):
        rows.append((kelvin(row["Tchar"]), mp.mpf(row["thetachar"]), mp.mpf(row["dCp"]),
                     mp.mpf(row["beta_ref"])))
    return rows


def cases(alkanes):
    others = [
        (kelvin("64.6"), mp.mpf("26.3"), mp.mpf("-65.3"), mp.mpf(250)),  # a negative dCp
        (kelvin("250"), mp.mpf("37"), mp.mpf("140"), mp.mpf(125)),  # another reference column
    ]
    solutes = alkanes + others
    return [
        ("constant-hold-up-linear-ramp", solutes, oven(40, 1, [(10, 300, 5)]), constant("1.2"), 250),
        ("one-ramp-no-holds", solutes, oven(50, 0, [(5, 250, 0)]), constant("0.9"), 125),
        ("two-ramps-vacuum-outlet", solutes, oven(40, 2, [(8, 150, 1), (20, 280, 3)]),
         power("1.4", "313.15", "0.7"), 250),
        ("pressure-program-like", solutes, oven(40, 2, [(8, 150, 1), (20, 280, 3)]),
         power("1.4", "313.15", "0.7", "0.01"), 500),
        ("fast-ramp", solutes, oven(40, 0.2, [(60, 320, 1)]), power("0.3", "313.15", "0.7"), 250),
        ("ends-early", solutes, oven(40, 1, [(10, 120, 0.5)]), power("1.1", "313.15", "0.7"), 250),
        ("held-for-ever", solutes[:4], [(mp.mpf(0), kelvin(60))], constant("1.3"), 250),
    ]


def driver_input(all_cases):
    lines = []
    for name, solutes, corners, (holdup_line, _), beta in all_cases:
        for s in solutes:
            lines.append("solute " + " ".join(mp.nstr(v, 20) for v in s))
        lines.append("beta %s" % beta)
        lines.append("holdup " + holdup_line)
        for t, T in corners:
            lines.append("corner %s %s" % (mp.nstr(t, 20), mp.nstr(T, 20)))
        lines.append("run " + name)
    return "\n".join(lines) + "\n"


def main():
    driver = sys.argv[1]
    example = sys.argv[2] if len(sys.argv) > 2 else None
    alkanes = example_solutes(example) if example else []
    all_cases = cases(alkanes)
    run = subprocess.run([driver], input=driver_input(all_cases), capture_output=True, text=True,
                         check=True)
    rows = {}
    for line in run.stdout.splitlines():
        words = line.split()
        if words[1] == "error":
            print("FAIL %s: the driver refused it (%s)" % (words[0], words[2]))
            return 1
        rows.setdefault(words[0], []).append(words[1:])

    failures = 0
    largest = mp.mpf(0)
    for name, solutes, corners, (_, holdup), beta in all_cases:
        got = rows.get(name, [])
        if len(got) != len(solutes):
            print("FAIL %s: %d rows for %d solutes" % (name, len(got), len(solutes)))
            failures += 1
            continue
        times = []
        for index, t_r, t_elu, k_elu, k_init, where in got:
            solute = solutes[int(index)]
            want_t, want_T, want_where = elution(solute, corners, holdup, beta)
            want_k = mp.exp(ln_k(solute, want_T, beta))
            want_k0 = mp.exp(ln_k(solute, corners[0][1], beta))
            deviation = abs(mp.mpf(t_r) / want_t - 1)
            largest = max(largest, deviation)
            checks = [
                ("retention time", deviation <= TOLERANCE),
                ("elution temperature", abs(mp.mpf(t_elu) - want_T) <= TOLERANCE * want_T),
                ("k at elution", abs(mp.mpf(k_elu) / want_k - 1) <= 100 * TOLERANCE),
                ("k at the start", abs(mp.mpf(k_init) / want_k0 - 1) <= mp.mpf("1e-13")),
                ("where", where == want_where),
            ]
            for what, ok in checks:
                if not ok:
                    failures += 1
                    print("FAIL %s, solute %s, %s: got %s %s %s %s %s, want %s %s %s %s %s" % (
                        name, index, what, t_r, t_elu, k_elu, k_init, where,
                        mp.nstr(want_t, 12), mp.nstr(want_T, 12), mp.nstr(want_k, 12),
                        mp.nstr(want_k0, 12), want_where))
            times.append(float(t_r))
        if times != sorted(times):
            failures += 1
            print("FAIL %s: rows not sorted by retention time" % name)
    print("%d cases, largest relative deviation of a retention time %s (tolerance %s)" % (
        len(all_cases), mp.nstr(largest, 3), mp.nstr(TOLERANCE, 3)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
