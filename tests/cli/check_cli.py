#!/usr/bin/env python3
"""Checks of tessaron-calc, each run by CTest as its own test:

    check_cli.py values  TESSARON_CALC
    check_cli.py errors  TESSARON_CALC
    check_cli.py window  TESSARON_CALC TESSARON_REPLAY
    check_cli.py docs    TESSARON_CALC MAN_PAGE README COMPATIBLE_EXAMPLES
    check_cli.py long    TESSARON_CALC
    check_cli.py method  TESSARON_CALC
    check_cli.py translate TESSARON_CALC
    check_cli.py viscosity TESSARON_CALC
    check_cli.py efficiency TESSARON_CALC
    check_cli.py predict TESSARON_CALC EXAMPLE_SOLUTES
    check_cli.py translate-example TESSARON_CALC EXAMPLE_SOLUTES
    check_cli.py numbers TESSARON_CALC
    check_cli.py refusals TESSARON_CALC

values: a table of invocations whose json, csv and table output is compared
with the same quantities worked out here again, independently, from the flow
equations in plain Python floats (the velocity-to-pressure step by bisection
rather than Newton's method, a vacuum outlet by its closed form).
errors: a table of wrong command lines with their exit status and message.
numbers: what csv, json and a table write for a value not known, and how a
table writes a value in scientific notation.
window: the program's numbers against those of the window's recalculation,
as tessaron-replay prints them, for the same inputs at atmospheric outlet.
docs: --help names every option, the manual page documents each, and the
README's examples show what the program prints; with --viscosity compatible
they print what they printed before the reference correlations became the
default (compatible_examples.json).
method: the hold-up time, the film and the column solved for, against closed
forms and by round trips; what --keep holds by default.
translate: method translations against the same independent model; the
control of each method and the speed gain along the program.
translate-example: the worked example of a translation to a narrow column
against the independent retention model of tests/retention/reference.py
(skipped without Python's mpmath).
viscosity: the reference viscosity changes only the viscosity; each row names
its model; a temperature outside the model's range is warned about.
efficiency: tessaron-calc efficiency and translate --to-optimum against the
independent model of the plate height, tests/efficiency/reference.py (which
needs Python's mpmath; without it the check is skipped).
predict: retention times against closed forms (isothermal, a pressure ramp
into a vacuum) with the model's hold-up time and the K-centric retention
factor; csv, json and table agree; wrong solute files.
refusals: ring counts beyond the formula, translations whose new method
cannot run, solute values that no compound has, a tab-separated solute file.
long: an oven program of 30,000 temperatures as a table and as csv, under a
time limit of CTest; csv and json of 100,000 rows in little more memory
than one row.

Only the Python standard library is used, but for the efficiency check.
"""

import csv
import importlib.util
import io
import json
import math
import os
import re
import subprocess
import sys

# --- an independent model of the flow equations ---------------------------

VISCOSITY = {  # A + B sqrt(T) + C T, Pa s
    "nitrogen": (-8.56474720937986e-6, 1.52881968002727e-6, 0.0),
    "argon": (-1.37083907313193e-5, 2.0952664456142e-6, 5.28604289892391e-10),
    "helium": (-1.40906982462401e-6, 9.59375391341048e-7, 1.55420458590736e-8),
    "hydrogen": (-1.28799173115954e-6, 4.91302151063598e-7, 5.77626419094257e-9),
}
PA_PER_PSI = 0.45359237 * 9.80665 / 0.0254 ** 2  # a pound-force per square inch
ATM = 101325.0


class Column:
    """A column at one temperature and its conditions (SI units). The gas
    flows through the open bore, the radius less the film."""

    def __init__(self, case, celsius):
        a, b, c = VISCOSITY[case["gas"]]
        self.t = celsius + 273.15
        self.eta = a + b * math.sqrt(self.t) + c * self.t
        self.length = case["length"]
        self.r = case["diameter"] / 2000.0 - case.get("film", 0.0) * 1e-6
        self.p_out = case["outlet"]
        self.p_amb = case["ambient"]
        self.p_ref = case["ref_p"]
        self.t_ref = case["ref_t"]

    def velocity(self, p_in):  # m/s, James-Martin mean velocity
        if p_in == self.p_out:
            return 0.0
        a, b = p_in * p_in, self.p_out * self.p_out
        return (3 / 32) * self.r ** 2 / (self.eta * self.length) * (a - b) ** 2 / (
            p_in * a - self.p_out * b)

    def outlet_volume_flow(self, p_in):  # m^3/s at column temperature and outlet pressure
        return math.pi * self.r ** 4 / (16 * self.eta * self.length) * (
            p_in ** 2 - self.p_out ** 2) / self.p_out

    def flow(self, p_in):  # m^3/s at the reference conditions
        return (math.pi * self.r ** 4 / (16 * self.eta * self.length)
                * (p_in ** 2 - self.p_out ** 2) / self.p_ref * self.t_ref / self.t)

    def inlet_for_flow(self, f):
        k = 16 * self.eta * self.length * self.p_ref * self.t / (math.pi * self.r ** 4 * self.t_ref)
        return math.sqrt(self.p_out ** 2 + f * k)

    def inlet_for_velocity(self, u):
        if u == 0:
            return self.p_out
        if self.p_out == 0:
            return 32 * self.eta * self.length * u / (3 * self.r ** 2)
        lo, hi = self.p_out, 2 * self.p_out
        while self.velocity(hi) < u:
            hi *= 2
        while True:  # bisection down to adjacent doubles
            mid = (lo + hi) / 2
            if not lo < mid < hi:
                return mid
            lo, hi = (mid, hi) if self.velocity(mid) < u else (lo, mid)

    def inlet_for(self, kind, value):
        """The absolute inlet pressure of a set point in the command line's units."""
        return {"pressure": lambda: value + self.p_amb,
                "flow": lambda: self.inlet_for_flow(value / 6e7),
                "velocity": lambda: self.inlet_for_velocity(value / 100),
                "hold-up-time": lambda: self.inlet_for_velocity(
                    self.length / (value * 60))}[kind]()

    def results(self, p):
        """Every value at inlet pressure p, in the json keys."""
        u, f = self.velocity(p), self.flow(p) * 6e7
        vacuum = self.p_out == 0
        big_p = None if vacuum else p / self.p_out
        return {"inlet_pressure_kpa": (p - self.p_amb) / 1000, "inlet_pressure_abs_kpa": p / 1000,
                "column_flow_ml_min": f, "velocity_cm_s": u * 100,
                "hold_up_time_min": self.length / u / 60 if u > 0 else None,
                "outlet_velocity_cm_s": None if vacuum else
                self.outlet_volume_flow(p) / (math.pi * self.r ** 2) * 100,
                "outlet_flow_ml_min": None if vacuum else self.outlet_volume_flow(p) * 6e7,
                "pressure_ratio": big_p,
                # j tends to 0 towards a vacuum outlet, and to 1 as P tends to 1.
                "compression_factor": 0.0 if vacuum else 1.0 if big_p == 1 else
                1.5 * (big_p ** 2 - 1) / (big_p ** 3 - 1)}


def phase_ratio(diameter_mm, film_um):
    r, df = diameter_mm / 2000, film_um * 1e-6
    return (r - df) ** 2 / (r * r - (r - df) ** 2) if film_um else None


def program_corners(program):
    """(time, value) of each start and end of a ramp or hold of V0:H0,R:V:H,...
    (an oven or a pressure program) as a list of tuples."""
    (v0, h0), ramps = program[0], program[1:]
    corners = [(0.0, v0), (h0, v0)]
    t, last = h0, v0
    for rate, value, hold in ramps:
        t += abs(value - last) / rate
        corners.append((t, value))
        t += hold
        corners.append((t, value))
        last = value
    return corners


def value_at(corners, x):
    """A program's value at time x: on the line of its ramp, its last after its end."""
    for (ta, a), (tb, b) in zip(corners, corners[1:]):
        if ta <= x <= tb:
            return a if tb == ta else a + (b - a) * (x - ta) / (tb - ta)
    return corners[-1][1]


def oven_points(program, every, also=()):
    """(time, temperature) of each row of --oven: every `every` min, each
    corner, each time of `also` within it (a pressure program's corners), the
    end."""
    corners = program_corners(program)
    end = corners[-1][0]
    times = sorted({round(c[0], 9) for c in corners} |
                   {round(k * every, 9) for k in range(int(end / every) + 1)} |
                   {round(a, 9) for a in also if 0 < a < end})
    return [(x, value_at(corners, x)) for x in times]


def expected_rows(case):
    """What every temperature of the case should show, in the json keys."""
    kind, value = case["set"]
    pressures = program_corners(case["pressures"]) if case["pressures"] else None
    if case["oven"]:
        points = oven_points(case["oven"], case["every"], [t for t, _ in pressures or []])
    else:
        points = [(None, c) for c in case["temps"]]
    first = Column(case, points[0][1])
    p_in = first.inlet_for(kind, value)
    kept = {"pressure": p_in, "flow": first.flow(p_in), "velocity": first.velocity(p_in)}
    keep = case["keep"] or ("velocity" if kind == "hold-up-time" else kind)
    rows = []
    for time, celsius in points:
        col = Column(case, celsius)
        p = {"pressure": lambda: kept["pressure"],
             "flow": lambda: col.inlet_for_flow(kept["flow"]),
             "velocity": lambda: col.inlet_for_velocity(kept["velocity"])}[keep]()
        if pressures:  # the program's pressure at the row's time, kPa gauge
            p = col.p_amb + 1000 * value_at(pressures, time)
        row = {"temperature_c": celsius, "outlet_pressure_kpa": col.p_out / 1000,
               "ambient_pressure_kpa": col.p_amb / 1000,
               "split_flow_ml_min": None, "split_ratio": None,
               "reference_temperature_k": col.t_ref, "reference_pressure_kpa": col.p_ref / 1000,
               "length_m": col.length, "diameter_mm": case["diameter"], "gas": case["gas"],
               "film_um": case.get("film", 0.0),
               "phase_ratio": phase_ratio(case["diameter"], case.get("film", 0.0))}
        row.update(col.results(p))
        if time is not None:
            row["time_min"] = time
        if case["split"]:
            split_kind, split = case["split"]
            f = row["column_flow_ml_min"]
            ratio = split if split_kind == "ratio" else split / f
            row["split_ratio"], row["split_flow_ml_min"] = ratio, ratio * f
        rows.append(row)
    return rows


def case(name, args, **model):
    c = {"name": name, "args": args.split(), "gas": "helium", "length": 100.0,
         "diameter": 0.25, "temps": [35.0], "set": ("pressure", 350000.0), "keep": None,
         "split": None, "ambient": ATM, "ref_p": ATM, "ref_t": 298.0, "table": None,
         "oven": None, "every": 1.0, "pressures": None}
    c.update(model)
    c.setdefault("outlet", c["ambient"])
    return c


CASES = [
    case("a GC-MS column at 1 ml/min into a vacuum",
         "--length 30 --diameter 0.25 --temperature 40 --gas helium --flow 1.0 --outlet vacuum",
         length=30.0, temps=[40.0], set=("flow", 1.0), outlet=0.0),
    case("a velocity into a vacuum: the closed form",
         "-l 30 -t 40 -g He --velocity 40 --outlet vacuum",
         length=30.0, temps=[40.0], set=("velocity", 40.0), outlet=0.0),
    case("the published helium example in psi",
         "-l 50 -t 100 --pressure 32.3 --unit psi",
         length=50.0, temps=[100.0], set=("pressure", 32.3 * PA_PER_PSI),
         table=["100", "32.3", "47.0", "1.87", "34.8", "2.397"]),
    case("an oven program at constant pressure with a split ratio",
         "-l 30 -d 0.32 -g N2 --pressure 100 -t 50:250:50 --split-ratio 20",
         gas="nitrogen", length=30.0, diameter=0.32, temps=[50.0, 100.0, 150.0, 200.0, 250.0],
         set=("pressure", 100000.0), split=("ratio", 20.0)),
    case("an oven program at constant flow from a velocity, with a split flow",
         "-l 30 -d 0.25 -g hydrogen --velocity 40 --temperature 40:320:20 --keep flow "
         "--split-flow 50",
         gas="hydrogen", length=30.0, temps=[40.0 + 20 * i for i in range(15)],
         set=("velocity", 40.0), keep="flow", split=("flow", 50.0)),
    case("a falling program at constant velocity into a vacuum",
         "-l 15 -d 0.18 -g argon --flow 0.8 -t 200:80:-40 --keep velocity --outlet VACUUM",
         gas="argon", length=15.0, diameter=0.18, temps=[200.0, 160.0, 120.0, 80.0],
         set=("flow", 0.8), keep="velocity", outlet=0.0),
    case("a sweep whose steps miss STOP ends at STOP; the flow set is kept",
         "-l 30 --flow 1.5 -t 40:100:25",
         length=30.0, temps=[40.0, 65.0, 90.0, 100.0], set=("flow", 1.5)),
    case("a lab at altitude with other reference conditions",
         "--pressure 1.5 --unit bar --ambient 80 --reference-temperature 20 "
         "--reference-pressure 100",
         set=("pressure", 150000.0), ambient=80000.0, ref_p=100000.0, ref_t=293.15),
    case("pressures with their units, with and without a space",
         "--pressure 15psi --ambient 11.6psi --outlet=80000Pa --reference-pressure 1.01325bar",
         set=("pressure", 15 * PA_PER_PSI), ambient=11.6 * PA_PER_PSI, outlet=80000.0,
         ref_p=101325.0),
    case("pressures in mbar, hPa, atm and MPa",
         "--pressure 1.5atm --ambient 950mbar --reference-pressure 1013.25hPa --outlet 0.09MPa",
         set=("pressure", 1.5 * ATM), ambient=95000.0, ref_p=101325.0, outlet=90000.0),
    case("an outlet pressure of its own, from a velocity",
         "-l 25 --outlet 50 --velocity 30 --keep velocity -t 35:95:30",
         length=25.0, outlet=50000.0, temps=[35.0, 65.0, 95.0], set=("velocity", 30.0),
         keep="velocity"),
    case("a velocity of zero has no hold-up time",
         "--velocity 0", set=("velocity", 0.0), table=["35", "0.0", "101.3", "0.00", "0.0"]),
    case("a hold-up time sets the velocity, which is kept",
         "-l 30 -d 0.25 --hold-up-time 1.5 -t 40:200:80",
         length=30.0, temps=[40.0, 120.0, 200.0], set=("hold-up-time", 1.5)),
    case("a film narrows the bore; its phase ratio",
         "-l 30 -d 0.32 --film 1 -g H2 --flow 2 --outlet vacuum",
         gas="hydrogen", length=30.0, diameter=0.32, film=1.0, outlet=0.0, set=("flow", 2.0)),
    case("an oven program in time at constant flow into a vacuum",
         "-l 30 -d 0.25 --film 0.25 -g helium --flow 1.2 --outlet vacuum --oven 50:1,10:320:5",
         length=30.0, film=0.25, outlet=0.0, set=("flow", 1.2),
         oven=[(50.0, 1.0), (10.0, 320.0, 5.0)]),
    case("an inlet below the ambient pressure into a vacuum",
         "-l 15 -d 0.53 --outlet vacuum --pressure -60",
         length=15.0, diameter=0.53, set=("pressure", -60000.0), outlet=0.0),
    case("a flow too small for the usual decimals beside its split",
         "--flow 0.004 --split-ratio 400 -t 35:45:10",
         temps=[35.0, 45.0], set=("flow", 0.004), split=("ratio", 400.0)),
    case("rows a thousandth of a minute apart",
         "-l 30 --oven 50:0,20:50.1:0 --every 0.001",
         length=30.0, every=0.001, oven=[(50.0, 0.0), (20.0, 50.1, 0.0)]),
    case("a pressure program beside an oven program into a vacuum",
         "-l 30 -d 0.25 --film 0.25 --outlet vacuum --oven 40:1,10:300:5 "
         "--pressure-program 50:1,5:150:0 --every 5",
         length=30.0, film=0.25, outlet=0.0, every=5.0, oven=[(40.0, 1.0), (10.0, 300.0, 5.0)],
         pressures=[(50.0, 1.0), (5.0, 150.0, 0.0)]),
    case("a falling pressure program that outlasts its oven program, with a split",
         "-l 15 -d 0.32 -g hydrogen --oven 60:0.5,20:200:1 --split-ratio 50 "
         "--pressure-program 120:2,10:90:1,30:200:30 --every 0.75",
         gas="hydrogen", length=15.0, diameter=0.32, every=0.75, split=("ratio", 50.0),
         oven=[(60.0, 0.5), (20.0, 200.0, 1.0)],
         pressures=[(120.0, 2.0), (10.0, 90.0, 1.0), (30.0, 200.0, 30.0)]),
    case("a falling oven program, a row every 0.7 min",
         "-l 15 --pressure 80 --oven 200:0.5,25:120:0,5:100:1.2 --every 0.7 --keep velocity",
         length=15.0, set=("pressure", 80000.0), keep="velocity", every=0.7,
         oven=[(200.0, 0.5), (25.0, 120.0, 0.0), (5.0, 100.0, 1.2)]),
]

KEYS = ["temperature_c", "length_m", "diameter_mm", "film_um", "phase_ratio", "gas",
        "inlet_pressure_kpa", "inlet_pressure_abs_kpa", "outlet_pressure_kpa",
        "ambient_pressure_kpa", "column_flow_ml_min", "velocity_cm_s", "hold_up_time_min",
        "outlet_velocity_cm_s", "outlet_flow_ml_min", "pressure_ratio", "compression_factor",
        "split_flow_ml_min", "split_ratio", "reference_temperature_k", "reference_pressure_kpa",
        "viscosity_upa_s", "viscosity_model"]
REL = 1e-12  # float model against extended precision rounded once


def run(program, args, env=None):
    return subprocess.run([program] + args, capture_output=True, text=True, check=False,
                          env=env)


# The model above takes the window's viscosity fit, which the program
# computes with when asked for it: its default is the reference
# correlations (checked by the viscosity check).
COMPATIBLE = ["--viscosity", "compatible"]


def fit(args):
    """The arguments with the fit's viscosity, unless they name a model."""
    return args if "--viscosity" in args else args + COMPATIBLE


def besides_viscosity_warnings(text):
    """Standard error without the warnings on the viscosity model's range and
    on ramps that run down (a falling oven program is computed as given)."""
    return "".join(line for line in text.splitlines(keepends=True)
                   if not re.match(r"tessaron-calc: warning: (.* viscosity of |ramp \d+ runs down)",
                                   line))


def significant_digits(text):
    mantissa = re.split("[eE]", text.lstrip("-"))[0].replace(".", "")
    return len(mantissa.strip("0")) or 1


def check_values(program):
    failures = []
    for c in CASES:
        def fail(what):
            failures.append(c["name"] + ": " + what)

        out = {fmt: run(program, fit(c["args"]) + ["--format", fmt])
               for fmt in ("json", "csv", "table")}
        if any(r.returncode != 0 or besides_viscosity_warnings(r.stderr) for r in out.values()):
            fail("did not run cleanly: " + " | ".join(r.stderr for r in out.values()))
            continue
        rows = json.loads(out["json"].stdout)
        expected = expected_rows(c)
        if len(rows) != len(expected):
            fail("%d rows, expected %d" % (len(rows), len(expected)))
            continue
        for row, want in zip(rows, expected):
            keys = (["time_min"] if c["oven"] else []) + KEYS
            if list(row) != keys:
                fail("keys %s" % list(row))
            for key, value in want.items():
                got = row.get(key)
                if value is None or isinstance(value, str):
                    ok = got == value
                else:
                    ok = isinstance(got, (int, float)) and math.isclose(
                        got, value, rel_tol=REL, abs_tol=1e-9 if value == 0 else 0)
                if not ok:
                    fail("at %s C, %s = %r, expected %r" % (row["temperature_c"], key, got, value))

        # csv carries the same numbers as json, each in its shortest text.
        records = list(csv.DictReader(io.StringIO(out["csv"].stdout)))
        for record, row in zip(records, rows):
            for key, value in row.items():
                text = record[key]
                if value is None or isinstance(value, str):
                    if text != ("" if value is None else value):
                        fail("csv %s = %r, json %r" % (key, text, value))
                elif float(text) != value:
                    fail("csv %s = %s, json %r" % (key, text, value))
                elif significant_digits(text) != significant_digits(repr(float(text))):
                    fail("csv %s = %s is not the shortest text of its double" % (key, text))

        table = out["table"].stdout.splitlines()
        if c["table"] is not None and table[-1].split() != c["table"]:
            fail("table row %r, expected %s" % (table[-1], c["table"]))
        # The table shows no number other than zero as zero, and nothing for
        # a value that cannot be computed.
        cells = table_cells(table)
        for row, shown in zip(rows, cells):
            for (title, unit), text in shown.items():
                key = TABLE_KEYS.get((title, unit.split()[-1]))
                if key is None or row.get(key) is None:
                    if key is not None and text:
                        fail("%s shows %r for no value" % (title, text))
                    continue
                if row[key] != 0 and not re.search("[1-9]", text):
                    fail("%s %s = %r shows as %r" % (title, unit, row[key], text))
    return failures


# The table's columns by title and the last word of their unit, with the
# json key of the value each shows.
TABLE_KEYS = {("Time", "min"): "time_min", ("Temperature", "°C"): "temperature_c",
              ("Inlet pressure", "gauge"): "inlet_pressure_kpa",
              ("Inlet pressure", "absolute"): "inlet_pressure_abs_kpa",
              ("Column flow", "ml/min"): "column_flow_ml_min", ("Velocity", "cm/s"): "velocity_cm_s",
              ("Hold-up time", "min"): "hold_up_time_min",
              ("Split flow", "ml/min"): "split_flow_ml_min", ("Split ratio", "1"): "split_ratio"}


def table_cells(lines):
    """The rows of a table as {(title, unit): cell}: its columns are
    right-aligned under their two header lines, two spaces apart, and an
    unknown value leaves its place blank."""
    start = lines.index("") + 1
    titles, units = lines[start], lines[start + 1]
    ends = [m.end() for m in re.finditer(r"\S+( \S+)*", units)]
    starts = [0] + [e + 2 for e in ends[:-1]]
    heads = [(titles[s:e].strip(), units[s:e].strip()) for s, e in zip(starts, ends)]
    return [{head: line[s:e].strip() for head, s, e in zip(heads, starts, ends)}
            for line in lines[start + 2:]]


# --- hold-up time, film, solving for the column -------------------------------

def first_row(program, args):
    r = run(program, fit(args) + ["--format", "json"])
    if r.returncode != 0:
        raise AssertionError("%s: %s" % (" ".join(args), r.stderr))
    return json.loads(r.stdout)[0]


def check_method(program):
    failures = []

    def expect(what, got, want, rel=REL):
        if got is None or not math.isclose(got, want, rel_tol=rel):
            failures.append("%s: %r, expected %r" % (what, got, want))

    vacuum = case("", "", length=30.0, outlet=0.0)
    col = Column(vacuum, 40.0)
    p_in = 100000.0 + ATM
    # t_M = 32 eta L^2 / (3 r^2 p_in) at a vacuum outlet.
    row = first_row(program, "-l 30 -t 40 --pressure 100 --outlet vacuum".split())
    t_m = 32 * col.eta * 30.0 ** 2 / (3 * col.r ** 2 * p_in) / 60
    expect("the hold-up time into a vacuum", row["hold_up_time_min"], t_m)
    # L = sqrt(3 r^2 p_in t_M / (32 eta)) at a vacuum outlet.
    row = first_row(program, "-t 40 --pressure 100 --hold-up-time 2.1 --solve length "
                    "--outlet vacuum".split())
    expect("the length solved into a vacuum", row["length_m"],
           math.sqrt(3 * col.r ** 2 * p_in * 2.1 * 60 / (32 * col.eta)))
    expect("its hold-up time", row["hold_up_time_min"], 2.1)

    # Round trips at an atmospheric outlet.
    t_m = first_row(program, "-l 30 --pressure 100".split())["hold_up_time_min"]
    row = first_row(program, ["-l", "30", "--hold-up-time", repr(t_m)])
    expect("--hold-up-time back to the pressure", row["inlet_pressure_kpa"], 100.0)
    row = first_row(program, "-l 30 -d 0.32 --pressure 100 --hold-up-time 2.1 --solve length"
                    .split())
    length = row["length_m"]
    row = first_row(program, ["-l", repr(length), "-d", "0.32", "--pressure", "100"])
    expect("--solve length back to the hold-up time", row["hold_up_time_min"], 2.1)
    row = first_row(program, "-l 30 --film 0.5 --pressure 100 --hold-up-time 1.7 "
                    "--solve diameter".split())
    diameter = row["diameter_mm"]
    row = first_row(program, ["-l", "30", "--film", "0.5", "-d", repr(diameter),
                              "--pressure", "100"])
    expect("--solve diameter back to the hold-up time", row["hold_up_time_min"], 1.7)

    # The phase ratio, and a film as a narrower bore.
    row = first_row(program, "-d 0.25 --film 0.25".split())
    if round(row["phase_ratio"], 4) != 249.2503:
        failures.append("phase ratio of 0.25 mm x 0.25 um: %r" % row["phase_ratio"])
    filmed = first_row(program, "-l 30 -d 0.25 --film 1 --pressure 80".split())
    bare = first_row(program, "-l 30 -d 0.248 --pressure 80".split())
    expect("the flow with a film of 1 um", filmed["column_flow_ml_min"],
           bare["column_flow_ml_min"], 1e-14)

    # The header gives the conditions in 6 significant digits.
    lines = run(program, "--ambient 12.2psi --reference-pressure 14.7psi".split()).stdout
    for want in ("Outlet:    atmosphere (84.116 kPa absolute), ambient 84.116 kPa\n",
                 "Flows at:  298 K, 101.353 kPa\n"):
        if want not in lines:
            failures.append("no line %r in %r" % (want, lines))
    # What --keep holds when it is not given.
    for args, kept in (("--flow 1 -t 40:60:20", "flow"), ("--hold-up-time 2 -t 40:60:20",
                                                          "velocity"), ("--velocity 30", "velocity"),
                       ("", "pressure"),
                       ("--oven 50:1 --pressure-program 60:1,5:80:0",
                        "the pressure program 60:1,5:80:0 (kPa gauge), then its last pressure")):
        lines = run(program, args.split()).stdout.splitlines()
        if "Kept:      " + kept not in lines:
            failures.append("%r: no line 'Kept: %s'" % (args, kept))
    return failures


# --- method translation ------------------------------------------------------------

def translate_model(args, to, target):
    """The independent translation of a method at its first temperature:
    (original hold-up time, translated row, speed gain)."""
    first = Column(args, args["temps"][0])
    p1 = first.inlet_for(*args["set"])
    t1 = first.length / first.velocity(p1) / 60
    new = Column(to, args["temps"][0])
    kind, value = target
    if kind == "speed-gain":
        p2 = new.inlet_for("hold-up-time", t1 / value)
    else:
        p2 = new.inlet_for(kind, value)
    row = new.results(p2)
    return t1, row, t1 / row["hold_up_time_min"]


def check_translate(program):
    failures = []

    def r(radius, beta):
        """The film (m) whose phase ratio on a bore of `radius` m is beta."""
        return radius * (1 - math.sqrt(beta / (1 + beta)))

    def translation(args):
        r = run(program, ["translate"] + fit(args.split()) + ["--format", "json"])
        if r.returncode != 0:
            failures.append("translate %s: exit %d, %s" % (args, r.returncode, r.stderr))
            return None, r.stderr
        return json.loads(r.stdout), r.stderr

    def expect(what, got, want, rel=REL):
        if got is None or not math.isclose(got, want, rel_tol=rel):
            failures.append("%s: %r, expected %r" % (what, got, want))

    oven = "50:1,10:320:5"
    original = case("", "", length=30.0, film=0.25, outlet=0.0, set=("flow", 1.2), temps=[50.0])
    smaller = case("", "", gas="hydrogen", length=20.0, diameter=0.18, film=0.18, outlet=0.0,
                   temps=[50.0])
    base = "-l 30 -d 0.25 --film 0.25 -g helium --flow 1.2 --outlet vacuum --oven " + oven
    to = " --to-length 20 --to-diameter 0.18 --to-film 0.18 --to-gas hydrogen"
    for name, extra, target in (("the same hold-up time", "", ("speed-gain", 1.0)),
                                ("45 cm/s", " --to-velocity 45", ("velocity", 45.0)),
                                ("twice as fast", " --speed-gain 2", ("speed-gain", 2.0))):
        doc, _ = translation(base + to + extra + " --retention-times 12.5,20")
        if doc is None:
            continue
        t1, want, gain = translate_model(original, smaller, target)
        name = "30 m x 0.25 mm helium to 20 m x 0.18 mm hydrogen, " + name
        expect(name + ": original hold-up time", doc["original"]["hold_up_time_min"], t1)
        expect(name + ": speed gain", doc["speed_gain"], gain)
        for key in ("inlet_pressure_kpa", "column_flow_ml_min", "velocity_cm_s",
                    "hold_up_time_min"):
            expect(name + ": " + key, doc["translated"][key], want[key])
        steps = doc["translated"]["oven"]
        if [s["temperature_c"] for s in steps] != [50, 320]:
            failures.append(name + ": temperatures %r" % steps)
        expect(name + ": rate", steps[1]["rate_c_min"], 10 * gain)
        expect(name + ": last hold", steps[1]["hold_min"], 5 / gain)
        expect(name + ": run time", doc["translated"]["run_time_min"], 33 / gain)
        for pair, t in zip(doc["retention_times_min"], (12.5, 20.0)):
            expect(name + ": retention time", pair["translated"], t / gain)
        expect(name + ": phase ratio", doc["translated"]["phase_ratio"],
               phase_ratio(0.18, 0.18), 1e-9)

    # A speed gain of 1 keeps the hold-up time and the program as they are.
    doc, _ = translation("-l 30 --flow 1 --oven 40:1,10:300:2 --to-gas hydrogen")
    if doc is not None:
        expect("G = 1: hold-up time", doc["translated"]["hold_up_time_min"],
               doc["original"]["hold_up_time_min"])
        if doc["speed_gain"] != 1 or doc["translated"]["oven"] != doc["original"]["oven"]:
            failures.append("G = 1 changed the program: %r" % doc)
    # A program of any length: the translation computes no rows.
    doc, _ = translation("--oven 50:1e308")
    if doc is not None and doc["translated"]["oven"][0]["hold_min"] != 1e308:
        failures.append("a hold of 1e308 min: %r" % doc["translated"]["oven"])
    # A new inlet below the ambient pressure, into a vacuum.
    doc, _ = translation("-l 15 -d 0.53 --outlet vacuum --flow 1 --to-pressure -60")
    if doc is not None:
        wide = case("", "", length=15.0, diameter=0.53, outlet=0.0)
        col = Column(wide, 35.0)
        expect("a sub-ambient --to-pressure: its flow", doc["translated"]["column_flow_ml_min"],
               col.flow(ATM - 60000.0) * 6e7)
        expect("its pressure", doc["translated"]["inlet_pressure_kpa"], -60.0)
    # Helium to hydrogen on the same column at a velocity of its own.
    doc, note = translation("-l 30 -d 0.25 --velocity 30 -t 60 --to-gas H2 --to-velocity 50")
    if doc is not None:
        expect("helium to hydrogen at 50 cm/s: speed gain", doc["speed_gain"], 50 / 30)
        expect("its velocity", doc["translated"]["velocity_cm_s"], 50.0)
        same = case("", "", length=30.0, gas="hydrogen")
        expect("its pressure", doc["translated"]["inlet_pressure_kpa"],
               (Column(same, 60.0).inlet_for_velocity(0.5) - ATM) / 1000)
        if note:
            failures.append("a kept phase ratio gave a note: %r" % note)
    # Another phase ratio, or a film on one column only: the note says so and
    # names what keeps the original's. Both without a film: no note.
    keeps = r(0.09e-3, phase_ratio(0.25, 0.25)) * 1e6  # the film of 249.3 on 0.18 mm
    for args, words in (
            ("-l 30 -d 0.25 --film 0.25 --to-film 0.5",
             ["changes from 249.3 to 124.3,", "a film of 0.25 um keeps it on 0.25 mm"]),
            ("-l 30 -d 0.25 --film 0.25 -t 100 --to-diameter 0.18 --to-film 0",
             ["the new column has no film, the original a phase ratio of 249.3,",
              "um keeps it on 0.18 mm"]),
            ("-l 30 -d 0.25 -t 100 --to-diameter 0.18 --to-film 0.2",
             ["the original column has no film, the new one a phase ratio of 224.",
              "without a film (--to-film 0) keeps it"]),
            ("-l 30 -d 0.25 -t 100 --to-diameter 0.18", None)):
        doc, note = translation(args)
        lines = note.splitlines()
        if words is None:
            if note:
                failures.append("%s: a note without a film on either side: %r" % (args, note))
            continue
        film = re.search(r"a film of (\S+) um", note)
        if film and not math.isclose(float(film.group(1)), keeps, rel_tol=1e-9) and "0.18" in args:
            failures.append("%s: a film of %s um, expected %r" % (args, film.group(1), keeps))
        elif len(lines) != 1 or "elution pattern will change" not in note or any(
                w not in note for w in words) or " to ," in note:
            failures.append("%s: the note %r, expected one line with %r" % (args, note, words))
    failures += check_control(program, translation, expect)
    return failures


# The worked example of a translation to a narrow column: 30 m x 0.25 mm x
# 0.25 um at 1.0 ml/min to 10 m x 0.1 mm x 0.1 um at 40 cm/s.
WIDE = "-l 30 -d 0.25 --film 0.25 --flow 1.0 --oven 50:1,10:300:5"
NARROW = " --to-length 10 --to-diameter 0.1 --to-film 0.1 --to-velocity 40"


def narrow_model():
    """The independent model of the example: (the original's hold-up time at
    a temperature, the new column at a temperature, the speed gain, the new
    method's flow in m^3/s at the reference conditions)."""
    wide = case("", "", length=30.0, film=0.25)
    narrow = case("", "", length=10.0, diameter=0.1, film=0.1)

    def t_wide(celsius):
        col = Column(wide, celsius)
        return col.length / col.velocity(col.inlet_for_flow(1.0 / 6e7)) / 60
    first = Column(narrow, 50.0)
    p_first = first.inlet_for_velocity(0.4)
    gain = t_wide(50.0) / (first.length / 0.4 / 60)
    return t_wide, (lambda celsius: Column(narrow, celsius)), gain, first.flow(p_first), p_first


def check_control(program, translation, expect):
    """Each method's control: by default the new one keeps the speed gain
    all along, a constant velocity from a constant velocity, else a pressure
    program whose pressures give the original's hold-up time over G; with
    --to-keep, G at the last temperature and a warning when it drifts."""
    failures = []
    t_wide, narrow, gain, flow, p_first = narrow_model()
    doc, err = translation(WIDE + NARROW)
    if doc is not None:
        steps = doc["translated"]["pressure_program"] or [{}]
        if doc["original"]["control"] != "flow" or \
                doc["translated"]["control"] != "pressure_program" or \
                doc["original"]["pressure_program"] is not None or \
                not doc["speed_gain_largest_deviation"] <= 0.001 or \
                besides_viscosity_warnings(err):
            failures.append("the default control from a constant flow: %r, %r" % (doc, err))
        # The first and last pressures give the original's hold-up time over G,
        # in five significant digits.
        for step, celsius in ((steps[0], 50.0), (steps[-1], 300.0)):
            col = narrow(celsius)
            want = col.inlet_for_velocity(col.length / (t_wide(celsius) / gain * 60))
            expect("the pressure program at %s C" % celsius, step.get("pressure_kpa"),
                   (want - ATM) / 1000, 5e-5)
        expect("the speed gain", doc["speed_gain"], gain, 1e-12)
    doc, err = translation("-l 30 -d 0.25 --velocity 30 --oven 50:1,10:300:5 --to-length 10 "
                           "--to-diameter 0.1")
    if doc is not None and (doc["translated"]["control"] != "velocity" or
                            doc["translated"]["pressure_program"] is not None or
                            doc["speed_gain_last"] != doc["speed_gain"]):
        failures.append("the default control from a constant velocity: %r" % doc)

    # Kept by the new method: G at the last temperature, against the model.
    col = narrow(300.0)
    t_narrow = col.length / col.velocity(col.inlet_for_flow(flow)) / 60
    doc, err = translation(WIDE + NARROW + " --to-keep flow")
    if doc is not None:
        expect("--to-keep flow: G at 300 C", doc["speed_gain_last"], t_wide(300.0) / t_narrow, 1e-9)
        expect("--to-keep flow: G at 50 C", doc["speed_gain_first"], gain, 1e-12)
        if doc["translated"]["control"] != "flow" or \
                "warning: at constant flow the speed gain drifts from 4.724 at 50 °C to 4.138 at " \
                "300 °C" not in err:
            failures.append("--to-keep flow: %r, %r" % (doc["translated"]["control"], err))
    doc, err = translation(WIDE + NARROW + " --to-keep pressure")
    if doc is not None:
        t_narrow = col.length / col.velocity(p_first) / 60
        expect("--to-keep pressure: G at 300 C", doc["speed_gain_last"], t_wide(300.0) / t_narrow,
               1e-9)
    # The table names both controls and the pressure program.
    table = run(program, ["translate"] + fit((WIDE + NARROW).split())).stdout
    for want in ("\nControl           constant flow ", " pressure program\n",
                 "\nPressure program  ", " kPa gauge\n", "the same all along within 0.09"):
        if want not in table:
            failures.append("the translation's table has no %r:\n%s" % (want, table))
    table = run(program, ["translate"] + fit((WIDE + NARROW + " --to-keep flow").split())).stdout
    if "Speed gain: 4.724 at 50 °C, 4.138 at 300 °C\n" not in table:
        failures.append("--to-keep flow: the table says\n%s" % table)
    return failures


def check_translate_example(program, example):
    """The worked example against reference.py's independent integration: a
    compound eluting at 19.6 min elutes, on the narrow column, at 19.6 / G
    by default, 2.5 % later at a constant flow and 13 % later at a constant
    pressure, G drifting from 4.724 to 4.138 at the constant flow. The
    compound: theta_char 60 K and dCp -50 J/(mol K) (a broad one), T_char
    such that the original elutes it at 19.6 min."""
    reference = reference_model("retention")  # exits 77 (skipped) without mpmath
    mp = reference.mp
    failures = []
    t_wide, narrow, gain, flow, p_first = narrow_model()
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "tessaron-example-%d.csv" % os.getpid())

    def write(tchar):
        with open(path, "w", encoding="utf-8") as f:
            f.write("Name,Tchar,thetachar,dCp\nx,%r,60,-50\n" % tchar)

    def translated(keep):
        args = ["translate"] + fit((WIDE + NARROW).split()) + ["--solutes", path, "--format",
                                                               "json"] + keep
        doc = json.loads(run(program, args).stdout)
        return doc, doc["predicted"][0]

    low, high = 150.0, 350.0
    for _ in range(45):  # T_char for 19.6 min in the original, by the program
        middle = (low + high) / 2
        write(middle)
        low, high = (middle, high) if translated([])[1]["original_min"] < 19.6 else (low, middle)
    write(low)
    solute = (reference.kelvin(low), mp.mpf(60), mp.mpf(-50), mp.mpf(250))
    beta = mp.mpf(250)  # d / (4 df) of both columns

    def flat(minutes):
        return lambda t, T: mp.mpf(minutes(float(T) - 273.15))

    def narrow_at(set_pressure):
        def minutes(celsius):
            col = narrow(celsius)
            p = set_pressure if set_pressure else col.inlet_for_flow(flow)
            return col.length / col.velocity(p) / 60
        return minutes
    slow = reference.oven(50, 1, [(10, 300, 5)])
    fast = [(t / mp.mpf(gain), T) for t, T in slow]
    want, _, _ = reference.elution(solute, slow, flat(t_wide), beta)
    for keep, minutes, shift in ((["--to-keep", "flow"], narrow_at(None), "+2.5"),
                                 (["--to-keep", "pressure"], narrow_at(p_first), "+13")):
        doc, row = translated(keep)
        got, _, _ = reference.elution(solute, fast, flat(minutes), beta)
        expect_rel = [("the original", row["original_min"], want),
                      (" ".join(keep), row["translated_min"], got)]
        for what, value, reference_value in expect_rel:
            if abs(mp.mpf(value) / reference_value - 1) > reference.TOLERANCE:
                failures.append("%s: %r, the reference integration %s"
                                % (what, value, mp.nstr(reference_value, 12)))
        later = (float(got) * gain / 19.6 - 1) * 100
        decimals = 1 if "." in shift else 0
        if "%+.*f" % (decimals, later) != shift:
            failures.append("%s: %+.3f %% later than 19.6 / G, not %s %%" % (keep, later, shift))
        if keep[1] == "flow" and ("%.3f" % doc["speed_gain_first"], "%.3f" % doc[
                "speed_gain_last"]) != ("4.724", "4.138"):
            failures.append("G at constant flow from %r to %r" % (doc["speed_gain_first"],
                                                                  doc["speed_gain_last"]))
    # By default the speed gain stays: 19.6 / G within its tolerance.
    row = translated([])[1]
    if abs(row["translated_min"] * gain / row["original_min"] - 1) > 0.001:
        failures.append("by default: %r" % row)
    os.remove(path)
    return failures


# --- retention times ----------------------------------------------------------------

R_GAS = 8.31446261815324  # J/(mol K)
PREDICT_KEYS = ["name", "phase", "retention_time_min", "elution_temperature_c",
                "retention_factor_at_elution", "initial_retention_factor", "beyond_program",
                "line"]


def read_solutes(path):
    """The example file's compounds: name, T_char (K), theta_char, dCp, beta_ref."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.lstrip().startswith("#")]
    return [(row["Name"], float(row["Tchar"]) + 273.15, float(row["thetachar"]),
             float(row["dCp"]), float(row.get("beta_ref") or 250))
            for row in csv.DictReader(lines)]


def k_centric(solute, kelvin, beta):
    """Blumberg's K-centric retention factor on a column of phase ratio beta."""
    _, tchar, theta, dcp, beta_ref = solute
    c = dcp / R_GAS
    return math.exp((c + tchar / theta) * (tchar / kelvin - 1) + c * math.log(kelvin / tchar)
                    + math.log(beta_ref / beta))


def predicted(program, args, fmt="json", stdin=None):
    r = subprocess.run([program, "predict"] + args + ["--format", fmt], capture_output=True,
                       text=True, input=stdin, check=False)
    if r.returncode != 0:
        raise AssertionError("predict %s: exit %d, %s" % (" ".join(args), r.returncode, r.stderr))
    return r.stdout


def check_predict(program, example):
    """tessaron-calc predict: isothermal retention times against
    t_R = t_M (1 + k) with the model's hold-up time; a pressure ramp at a
    vacuum outlet against its closed form; the three formats agree; wrong
    files and command lines."""
    failures = []
    solutes = {s[0]: s for s in read_solutes(example)}
    beta = 0.25e-3 / (4 * 0.25e-6)

    def expect(what, got, want, rel):
        if got is None or not math.isclose(got, want, rel_tol=rel):
            failures.append("%s: %r, expected %r" % (what, got, want))

    # Isothermal at 120 C for 10 min, 1.2 ml/min to the atmosphere: each
    # compound at t_M (1 + k), within the hold or after it.
    column = "-l 30 -d 0.25 --film 0.25 --flow 1.2".split() + COMPATIBLE
    rows = json.loads(predicted(program, column + ["--oven", "120:10", "--solutes", example]))
    col = Column(case("", "", length=30.0, film=0.25), 120.0)
    t_m = col.length / col.velocity(col.inlet_for_flow(1.2 / 6e7)) / 60
    for row in rows:
        k = k_centric(solutes[row["name"]], 120 + 273.15, beta)
        expect("isothermal %s" % row["name"], row["retention_time_min"], t_m * (1 + k), 1e-9)
        expect("its k", row["retention_factor_at_elution"], k, 1e-12)
        expect("its first k", row["initial_retention_factor"], k, 1e-12)
        if row["beyond_program"] != (row["retention_time_min"] > 10) or \
                row["elution_temperature_c"] != 120:
            failures.append("isothermal %s: %r" % (row["name"], row))

    # 100 C held, into a vacuum, the pressure 50 kPa gauge for 2 min, then
    # 20 kPa/min to 250 (at 12 min): there 1/t_M = c p(t), so that the
    # integral is c p0 t in the hold and c (p0 t + 10000 (t - 2)^2) on the
    # ramp. Compounds elute in all three parts.
    vacuum = case("", "", length=30.0, film=0.25, outlet=0.0)
    col = Column(vacuum, 100.0)
    c = 60 * (3 / 32) * col.r ** 2 / (col.eta * col.length ** 2)  # 1/(Pa min)
    p0, rate, hold, top = ATM + 50000, 20000.0, 2.0, ATM + 250000
    ramp = (top - p0) / rate
    args = ("-l 30 -d 0.25 --film 0.25 --outlet vacuum --oven 100:30 "
            "--pressure-program 50:2,20:250:0").split() + COMPATIBLE
    for row in json.loads(predicted(program, args + ["--solutes", example])):
        need = (1 + k_centric(solutes[row["name"]], 100 + 273.15, beta)) / c  # Pa min
        if need <= p0 * hold:
            t = need / p0
        elif need <= p0 * (hold + ramp) + rate * ramp ** 2 / 2:
            rest = need - p0 * hold  # p0 s + rate s^2 / 2 = rest
            t = hold + (-p0 + math.sqrt(p0 * p0 + 2 * rate * rest)) / rate
        else:
            t = hold + ramp + (need - p0 * (hold + ramp) - rate * ramp ** 2 / 2) / top
        expect("under a pressure ramp into a vacuum, %s" % row["name"], row["retention_time_min"],
               t, 1e-7)

    # A programmed run in the three formats: the same rows, sorted by
    # retention time, marked where they elute after the program.
    args = column + ["--oven", "40:1,10:120:0", "--solutes", example]
    rows = json.loads(predicted(program, args))
    records = list(csv.DictReader(io.StringIO(predicted(program, args, "csv"))))
    table = predicted(program, args, "table").splitlines()
    body = table[table.index("") + 3:]
    if any(list(row) != PREDICT_KEYS for row in rows) or len(records) != len(rows) or \
            len(body) != len(rows) or len(rows) != len(solutes):
        failures.append("predict: %d json rows, %d csv rows, %d table rows, %d compounds"
                        % (len(rows), len(records), len(body), len(solutes)))
    times = [row["retention_time_min"] for row in rows]
    if times != sorted(times) or not any(r["beyond_program"] for r in rows) or \
            all(r["beyond_program"] for r in rows):
        failures.append("predict: the rows %r" % rows)
    for row, record, line in zip(rows, records, body):
        for key in PREDICT_KEYS:
            text, value = record[key], row[key]
            same = text == ("true" if value else "false") if isinstance(value, bool) else \
                text == value if isinstance(value, str) else float(text) == value
            if not same:
                failures.append("csv %s = %r, json %r" % (key, text, value))
        cells = line.split()
        if cells[0] != row["name"] or float(cells[1]) != round(row["retention_time_min"], 3) or \
                line.endswith("after the program") != row["beyond_program"]:
            failures.append("table row %r for %r" % (line, row))
        expect("%s: k at elution" % row["name"], row["retention_factor_at_elution"],
               k_centric(solutes[row["name"]], row["elution_temperature_c"] + 273.15, beta), 1e-12)
    # Standard input, and a name that csv must quote.
    out = predicted(program, column + ["--oven", "50:5", "--solutes", "-"], "csv",
                    'Name,Tchar,thetachar,dCp\n"a, ""b""",50,25,60\n')
    if list(csv.DictReader(io.StringIO(out)))[0]["name"] != 'a, "b"':
        failures.append("a quoted name from standard input: %r" % out)

    # The example as a spreadsheet set to German saves it (a byte-order mark,
    # semicolons, decimal commas, CRLF) predicts what the file does; in
    # kelvin under a bare Tchar it predicts as °C, with a warning.
    lines = [l for l in open(example, encoding="utf-8").read().splitlines()
             if l and not l.startswith("#")]
    german = "\ufeff" + "".join(l.replace(",", ";").replace(".", ",") + "\r\n" for l in lines)
    kelvin = "".join(",".join("%.3f" % (float(c) + 273.15) if i == 1 and n else c
                              for i, c in enumerate(l.split(","))) + "\n"
                     for n, l in enumerate(lines))
    args = column + ["--oven", "40:1,10:100:0", "--solutes", "-"]
    if predicted(program, args, "csv", german) != \
            predicted(program, args, "csv", "".join(l + "\n" for l in lines)):
        failures.append("predict: the German spreadsheet form predicts otherwise")
    r = subprocess.run([program, "predict"] + args, capture_output=True, text=True, input=kelvin,
                       check=False)
    if r.returncode != 0 or not r.stdout or r.stderr != (
            "tessaron-calc: warning: every Tchar of the solute file lies above 273 \u00b0C (the "
            "lowest is 317.871): most likely they are kelvin; then head the column \"Tchar (K)\"\n"):
        failures.append("predict in kelvin: exit %d, stderr %r" % (r.returncode, r.stderr))

    # Wrong files: every line at fault is named, and nothing is predicted.
    bad = "Name,Tchar,thetachar,dCp\na,50,x,60\nb,-300,20,60\nc,100,25,70,9\nd,80,25,70\n"
    for text, args, errors in (
            (bad, [], ['F:2: thetachar: "x" is not a number',
                       'F:3: Tchar: "-300" is out of range (it must be finite and above absolute '
                       'zero)',
                       "F:4: \"9\" lies beyond the header's last column"]),
            ("Name,Tchar,thetachar,dCp\nC12,1.5e,30,50\nC13,.,30,50\nC14,150,30,1e-400\n", [],
             ['F:2: Tchar: "1.5e" is not a number', 'F:3: Tchar: "." is not a number',
              'F:4: dCp: "1e-400" is out of range']),
            ("# nothing\n", [], ["F:1: no header row (Name, Tchar, thetachar, dCp)"]),
            ("Name,Tchar,dCp\n", [], ["F:1: the header has no column thetachar"]),
            ("Name,Tchar,thetachar,dCp\n", [], ["F:1: a header and no compounds"]),
            ("Name,Tchar,thetachar,dCp\na,50,25,60\n", ["--film", "0"],
             ["--film: a column without a film retains nothing"]),
            ("Name,Tchar,thetachar,dCp\na,50,25,60\n", ["--velocity", "0"],
             ["predict: the method has no hold-up time at 1 min of its program"])):
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "tessaron-predict-%d.csv" % os.getpid())
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        film = [] if "--film" in args else ["--film", "0.25"]
        r = run(program, ["predict", "-l", "30", "--oven", "40:1", "--solutes", path] + film + args)
        os.remove(path)
        want = "".join("tessaron-calc: %s\n" % e.replace("F:", path + ":", 1) for e in errors)
        if r.returncode != 2 or r.stdout or r.stderr != want:
            failures.append("%r: exit %d, stdout %r, stderr %r; expected %r"
                            % (text, r.returncode, r.stdout, r.stderr, want))
    return failures


# --- plate height ---------------------------------------------------------------

def plate_height_model():
    """The independent model of the plate height, tests/efficiency/reference.py
    (Python's mpmath; without it the check is skipped, exit status 77)."""
    return reference_model("efficiency")


def reference_model(folder):
    """tests/FOLDER/reference.py, an independent model, as a module."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", folder, "reference.py")
    found = importlib.util.spec_from_file_location("reference", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


GAS_NAMES = {1: "nitrogen", 2: "argon", 3: "helium", 4: "hydrogen"}


def efficiency_args(case):
    """The command line of one of reference.py's cases, with the window's
    viscosity fit, which that model takes."""
    from decimal import Decimal
    (_, length, diameter, film, gas, kelvin, outlet, ambient, formula, rings, k, ds,
     velocity) = case
    args = ["-l", length, "-d", str(Decimal(diameter) * 1000), "--film",
            str(Decimal(film) * 1000000), "-g", GAS_NAMES[gas], "-t",
            str(Decimal(kelvin) - Decimal("273.15")),
            "--outlet", "vacuum" if Decimal(outlet) == 0 else outlet + "Pa",
            "--ambient", ambient + "Pa", "--solute", formula, "--rings", str(rings),
            "--retention-factor", k, "--phase-diffusion", ds]
    return args + COMPATIBLE


def check_efficiency(program):
    """tessaron-calc efficiency and translate --to-optimum against the
    independent model of reference.py, on its table of columns: D1, the plate
    height at the set point, both optima (or that they lie beyond the search
    limit), the van Deemter curve, and the same numbers in csv and json."""
    model = plate_height_model()
    failures = []
    mpf = model.mpf

    def expect(what, got, want, rel):
        if got is None or abs(mpf(got) / want - 1) > rel:
            failures.append("%s: %r, expected %s" % (what, got, model.mpmath.nstr(want, 17)))

    def efficiency(args):
        r = run(program, ["efficiency"] + args)
        if r.returncode != 0 or besides_viscosity_warnings(r.stderr):
            failures.append("efficiency %s: exit %d, %s" % (" ".join(args), r.returncode,
                                                           r.stderr))
            return None
        return r.stdout

    for case in model.CASES:
        col = model.Column(case)
        name = col.name
        args = efficiency_args(case)
        out = efficiency(args + ["--velocity", case[-1], "--format", "json"])
        if out is None:
            continue
        doc = json.loads(out)
        expect(name + " D1", doc["diffusion_cm2_s"], col.d1, 1e-14)
        at = col.point(col.inlet_for(col.u_set))
        expect(name + " inlet at u", doc["inlet_pressure_kpa"] * 1000 + float(col.pa), at["pi"],
               1e-13)
        for key, want in (("column_flow_ml_min", at["flow"]), ("f1", at["f1"]),
                          ("plate_height_mm", at["H"] * 1000), ("plates", at["N"]),
                          ("time_per_plate_ms", at["tpp"] * 1000)):
            expect("%s %s at u" % (name, key), doc[key], want, 1e-12)
        # The optima: located to about 1e-9 of the velocity, so that the
        # least value is known to about its square.
        for prefix, fn, least in (("optimum", col.height, ("min_plate_height_mm", "H", 1000)),
                                  ("speed_optimum", col.per_velocity,
                                   ("speed_optimum_time_per_plate_ms", "tpp", 1000))):
            found, p_opt = col.optimum(fn)
            want = {"inside": "inside", "beyond": "beyond_limit"}[found]
            if doc[prefix] != want:
                failures.append("%s %s: %r, expected %r" % (name, prefix, doc[prefix], want))
                continue
            velocity, flow, inlet = (prefix + "_velocity_cm_s", prefix + "_flow_ml_min",
                                     prefix + "_inlet_pressure_kpa")
            if found != "inside":
                if any(doc[k] is not None for k in (velocity, flow, inlet, least[0])):
                    failures.append("%s %s beyond the limit gives %r" % (name, prefix, doc))
                continue
            opt = col.point(p_opt)
            expect(name + " " + velocity, doc[velocity], opt["u"], 1e-7)
            expect(name + " " + flow, doc[flow], opt["flow"], 1e-7)
            expect(name + " " + inlet, doc[inlet] * 1000 + float(col.pa), p_opt, 1e-7)
            key, value, scale = least
            expect(name + " " + key, doc[key], opt[value] * scale, 1e-12)

        # csv carries the same numbers as json.
        out = efficiency(args + ["--velocity", case[-1], "--format", "csv"])
        if out is not None:
            record = next(csv.DictReader(io.StringIO(out)))
            if list(record) != list(doc):
                failures.append("%s: csv keys %s, json keys %s" % (name, list(record), list(doc)))
            for key, value in doc.items():
                text = record.get(key)
                if value is None or isinstance(value, str):
                    same = text == ("" if value is None else value)
                else:
                    same = bool(text) and float(text) == value
                if not same:
                    failures.append("%s: csv %s = %r, json %r" % (name, key, text, value))

        # The table says where an optimum lies beyond the search limit.
        table = efficiency(args + ["--velocity", case[-1]])
        for prefix, title in (("optimum", "efficiency"), ("speed_optimum", "speed")):
            note = "The %s optimum lies beyond an inlet pressure of 1000 kPa gauge." % title
            if table is not None and (note in table) != (doc[prefix] == "beyond_limit"):
                failures.append("%s: the table %s the note %r"
                                % (name, "lacks" if doc[prefix] == "beyond_limit" else "has",
                                   note))

    # The van Deemter curve: each velocity's point.
    case = model.CASES[0]
    col = model.Column(case)
    out = efficiency(efficiency_args(case) + ["--curve", "10:60:12.5", "--format", "json"])
    if out is not None:
        points = json.loads(out)
        if [p["velocity_cm_s"] for p in points] != [10, 22.5, 35, 47.5, 60]:
            failures.append("the curve's velocities: %r" % [p["velocity_cm_s"] for p in points])
        for p in points:
            at = col.point(col.inlet_for(mpf(p["velocity_cm_s"])))
            for key, want in (("plate_height_mm", at["H"] * 1000), ("plates", at["N"]),
                              ("column_flow_ml_min", at["flow"])):
                expect("curve at %r cm/s: %s" % (p["velocity_cm_s"], key), p[key], want, 1e-12)

    # translate --to-optimum sets the new method at the optimum of its own
    # column and gas, as efficiency finds it there.
    original = ["-l", "30", "-d", "0.25", "--film", "0.25", "-g", "helium", "--flow", "1.2",
                "--outlet", "vacuum", "--oven", "100:2,10:300:5"]
    new = ["-l", "20", "-d", "0.18", "--film", "0.18", "-g", "hydrogen", "--outlet", "vacuum",
           "-t", "100"]
    solute = ["--solute", "C8H10", "--rings", "1", "--retention-factor", "3"]
    out = efficiency(new + solute + ["--format", "json"])
    if out is not None:
        doc = json.loads(out)
        for goal, key in (("efficiency", "optimum_velocity_cm_s"),
                          ("speed", "speed_optimum_velocity_cm_s")):
            r = run(program, ["translate"] + original + solute + [
                "--to-length", "20", "--to-diameter", "0.18", "--to-film", "0.18", "--to-gas",
                "hydrogen", "--to-optimum", goal, "--format", "json"])
            if r.returncode != 0:
                failures.append("translate --to-optimum %s: %s" % (goal, r.stderr))
                continue
            translated = json.loads(r.stdout)["translated"]
            if not math.isclose(translated["velocity_cm_s"], doc[key], rel_tol=1e-12):
                failures.append("translate --to-optimum %s: %r cm/s, efficiency %r"
                                % (goal, translated["velocity_cm_s"], doc[key]))
        table = run(program, ["translate"] + original + solute + ["--to-gas", "hydrogen",
                                                                  "--to-optimum", "speed"]).stdout
        if "Set point: the speed optimum of the new column for C8H10 with 1 ring, k = 3\n" \
                not in table:
            failures.append("the translation's table does not name its optimum: %r" % table)
    return failures


# --- wrong command lines ----------------------------------------------------

ERRORS = [
    (["--lenght", "30"], "--lenght: unknown option"),
    (["--viscosity", "exact"], '--viscosity: "exact" is not one of compatible, reference'),
    (["30"], "30: unexpected argument"),
    (["--length"], "--length: needs a value"),
    (["--length="], "--length: needs a value"),
    (["--length", "abc"], '--length: "abc" is not a number'),
    (["--diameter", "0,25"], '--diameter: "0,25" is not a number'),
    (["--length", "3\n4"], '--length: "3\\x0a4" is not a number'),
    (["-l", "30", "--length", "40"], "--length: given more than once"),
    (["--pressure", "100", "--flow", "1"], "--flow: cannot be given with --pressure"),
    (["--velocity", "30", "--flow", "1"], "--velocity: cannot be given with --flow"),
    (["--flow", "1", "--hold-up-time", "2"], "--hold-up-time: cannot be given with --flow"),
    (["--split-ratio", "10", "--split-flow", "20"],
     "--split-flow: cannot be given with --split-ratio"),
    (["--length", "0"], "--length: must be above zero"),
    (["--length", "-30"], "--length: must be above zero"),
    # Numbers are read whole: no exponent without digits, no lone point, and
    # nothing that a double stores as zero or cannot store at all.
    (["--flow", "1e"], '--flow: "1e" is not a number'),
    (["-t", "."], '--temperature: "." is not a number'),
    (["--flow", "-."], '--flow: "-." is not a number'),
    (["--pressure", "1e kPa"], '--pressure: "1e kPa" is not a number'),
    (["--oven", "50:1,10:1.5e:1"], '--oven: "1.5e" is not a number'),
    (["translate", "--retention-times", "5,6e"], '--retention-times: "6e" is not a number'),
    (["--diameter", "1e-400"], '--diameter: "1e-400" is out of range'),
    (["--flow", "-1e-400"], '--flow: "-1e-400" is out of range'),
    (["--outlet", "1e-400 psi"], '--outlet: "1e-400 psi" is out of range'),
    (["-t", "40:1e-4950:5"], '--temperature: "1e-4950" is out of range'),
    (["efficiency", "--solute", "CH4", "--curve", "10:1e999:1"],
     '--curve: "1e999" is out of range'),
    (["--film", "-1"], "--film: must not be below zero"),
    (["-d", "0.25", "--film", "125"], "--film: must be below the radius, 125 um"),
    (["--temperature", "-273.15"], "--temperature: -273.15 is at or below absolute zero (-273.15)"),
    (["--temperature", "100:-300:-100"],
     "--temperature: -300 is at or below absolute zero (-273.15)"),
    (["--temperature", "40:320:0"], "--temperature: the step is zero"),
    (["--temperature", "40:320:-20"], "--temperature: a step of -20 does not lead from 40 to 320"),
    (["--temperature", "40:320"], '--temperature: "40:320" is not C or START:STOP:STEP'),
    (["--temperature", "0:1:1e-6"], "--temperature: more than 100000 temperatures"),
    (["--oven", "50:1,10:320"], '--oven: "50:1,10:320" is not T0:H0,R1:T1:H1,...'),
    (["--oven", "50:1,0:320:5"], "--oven: a rate of 0 is not above zero"),
    (["--oven", "50:-1"], "--oven: a hold of -1 is below zero"),
    (["--oven", "-300:1"], "--oven: -300 is at or below absolute zero (-273.15)"),
    (["--oven", "50:1", "-t", "40"], "--oven: cannot be given with --temperature"),
    (["--every", "0.5"], "--every: only with --oven"),
    (["--pressure-program", "50:1"], "--pressure-program: only with --oven"),
    (["--oven", "40:1", "--pressure-program", "50:1", "--flow", "1"],
     "--flow: cannot be given with --pressure-program"),
    (["--oven", "40:1", "--pressure-program", "50:1", "--keep", "pressure"],
     "--keep: cannot be given with --pressure-program"),
    (["--oven", "40:1", "--pressure-program", "50:1,3:4"],
     '--pressure-program: "50:1,3:4" is not P0:H0,R1:P1:H1,...'),
    (["--oven", "40:1", "--pressure-program", "50:1,5:70:x"],
     '--pressure-program: "x" is not a number'),
    (["--oven", "40:1", "--pressure-program", "50:1,0:60:1"],
     "--pressure-program: a rate of 0 is not above zero"),
    (["--oven", "40:1", "--pressure-program", "50:-1"],
     "--pressure-program: a hold of -1 is below zero"),
    (["--oven", "40:1", "--pressure-program", "50:1,5:-200:1"],
     "--pressure-program: -200 puts the inlet below the outlet (101.325 kPa absolute)"),
    (["--oven", "40:1", "--pressure-program", "1e400:1"],
     '--pressure-program: "1e400" is out of range'),
    (["--oven", "40:1", "--pressure-program", "50:1e308,1:60:1e308"],
     "--pressure-program: its run time is out of range"),
    (["--oven", "50:1", "--every", "0"], "--every: must be above zero"),
    (["--oven", "50:100000", "--every", "0.5"], "--every: more than 100000 rows"),
    (["--oven", "50:1e308"], "--oven: 50:1E308 has more than 100000 rows at the default --every 1"),
    # A value that begins with "-" but names no option is the option's value.
    (["-l", "-inf"], '--length: "-inf" is not a number'),
    (["-d", "-.5"], "--diameter: must be above zero"),
    (["--length", "--flow", "1"], "--length: needs a value"),
    (["translate", "--to-length", "-x"], '--to-length: "-x" is not a number'),
    (["--gas", "xenon"],
     '--gas: "xenon" is not one of nitrogen, argon, helium, hydrogen (N2, Ar, He, H2)'),
    (["--unit", "atm"], '--unit: "atm" is not one of kPa, psi, bar'),
    (["--pressure", "5 torr"],
     '--pressure: "5 torr" is not a number with kPa, psi, bar, Pa, mbar, hPa, atm or MPa'),
    (["--pressure", "-5"], "--pressure: puts the inlet below the outlet (101.325 kPa absolute)"),
    (["--pressure", "-102", "--outlet", "vacuum"],
     "--pressure: puts the inlet below the outlet (0 kPa absolute)"),
    (["translate", "--outlet", "vacuum", "--to-pressure", "-200"],
     "--to-pressure: puts the inlet below the outlet (0 kPa absolute)"),
    (["--pressure", "10", "--outlet", "150"],
     "--pressure: puts the inlet below the outlet (150 kPa absolute)"),
    (["--flow", "-1"], "--flow: must not be below zero"),
    (["--velocity", "-0.1"], "--velocity: must not be below zero"),
    (["--hold-up-time", "0"], "--hold-up-time: must be above zero"),
    (["--split-ratio", "-1"], "--split-ratio: must not be below zero"),
    (["--split-flow", "-1"], "--split-flow: must not be below zero"),
    (["--solve", "width"], '--solve: "width" is not one of length, diameter'),
    (["--solve", "length", "--pressure", "100"],
     "--solve: needs --pressure and --hold-up-time"),
    (["--solve", "length", "--pressure", "100", "--hold-up-time", "2", "--flow", "1"],
     "--flow: cannot be given with --solve"),
    (["--solve", "length", "--pressure", "0", "--hold-up-time", "2"],
     "--solve: no column gives that hold-up time at that pressure"),
    (["--outlet", "space"], '--outlet: "space" is not one of atmosphere, vacuum or a pressure'),
    (["--outlet", "-1"], "--outlet: must not be below zero"),
    (["--ambient", "0"], "--ambient: must be above zero"),
    (["--ambient", "12.2 inHg"],
     '--ambient: "12.2 inHg" is not a number with kPa, psi, bar, Pa, mbar, hPa, atm or MPa'),
    (["--reference-pressure", "-1"], "--reference-pressure: must be above zero"),
    (["--reference-temperature", "-300"],
     "--reference-temperature: -300 is at or below absolute zero (-273.15)"),
    (["--keep", "time"], '--keep: "time" is not one of pressure, flow, velocity'),
    (["--format", "xml"], '--format: "xml" is not one of table, csv, json'),
    (["--log-level", "7"], '--log-level: "7" is not a level from 0 to 6'),
    (["translate", "--log-level", "-1"], '--log-level: "-1" is not a level from 0 to 6'),
    (["efficiency", "--log-level", "9"], '--log-level: "9" is not a level from 0 to 6'),
    (["predict", "--log-level", "x"], '--log-level: "x" is not a level from 0 to 6'),
    (["--flow", "1e400"], '--flow: "1e400" is out of range'),
    (["-t", "1e400"], '--temperature: "1e400" is out of range'),
    (["--oven", "50:1,1e400:300:1"], '--oven: "1e400" is out of range'),
    (["--outlet", "500"],
     "--pressure: the default 350 kPa puts the inlet below the outlet (500 kPa absolute)"),
    (["--pressure", "1e400", "--unit", "bar"], '--pressure: "1e400" is out of range'),
    (["--pressure", "1e305", "--unit", "bar"], "--pressure: out of range"),
    (["-l", "30", "translate"], "--length: belongs after translate"),
    (["translate", "--every", "1"], "--every: unknown option"),
    (["translate", "--to-keep", "time"], '--to-keep: "time" is not one of pressure, flow, velocity'),
    (["translate", "--solutes", "x.csv", "--film", "0.25"], "--solutes: only with --oven"),
    (["translate", "--solutes", "x.csv", "--oven", "50:1"],
     "--film: a column without a film retains nothing"),
    (["translate", "--solutes", "x.csv", "--oven", "50:1", "--film", "0.25", "--to-film", "0"],
     "--to-film: a column without a film retains nothing"),
    (["translate", "--pressure-program", "50:1"], "--pressure-program: only with --oven"),
    (["translate", "--oven", "50:1", "--pressure-program", "50:1", "--keep", "flow"],
     "--keep: cannot be given with --pressure-program"),
    (["translate", "-t", "40:60:10"], '--temperature: "40:60:10" is not a number'),
    (["translate", "--to-length", "0"], "--to-length: must be above zero"),
    (["translate", "--to-diameter", "0.18", "--to-film", "90"],
     "--to-film: must be below the radius, 90 um"),
    (["translate", "--film", "100", "--to-diameter", "0.18"],
     "--to-diameter: leaves no bore for the film of 100 um (a radius of 90 um)"),
    (["translate", "--speed-gain", "2", "--to-flow", "1"],
     "--to-flow: cannot be given with --speed-gain"),
    (["translate", "--speed-gain", "0"], "--speed-gain: must be above zero"),
    (["translate", "--to-pressure", "10", "--to-outlet", "150"],
     "--to-pressure: puts the inlet below the outlet (150 kPa absolute)"),
    (["translate", "--retention-times", "5,-1"], "--retention-times: must not be below zero"),
    (["translate", "--retention-times", "5,,6"], '--retention-times: "" is not a number'),
    (["translate", "--velocity", "0"],
     "translate: a method without a hold-up time cannot be translated"),
    (["translate", "--to-velocity", "0"],
     "translate: the new method has no hold-up time at its set point"),
    (["translate", "--format", "csv"], '--format: "csv" is not one of table, json'),
    (["translate", "--speed-gain", "1e308", "--oven", "50:2,10:300:5"],
     "--speed-gain: 1E308 puts the program out of range"),
    (["translate", "--hold-up-time", "1e300", "--to-hold-up-time", "1e-10", "--oven",
      "50:2,10:300:5"],
     "--to-hold-up-time: 1E-10 puts the program out of range (a speed gain of 1E310)"),
    (["translate", "--speed-gain", "1e-300", "--retention-times", "1,1e10"],
     "--retention-times: 10000000000 is out of range at a speed gain of 1E-300"),
    # The plate height: the solute, the curve, and what belongs to efficiency.
    (["efficiency"], "efficiency: needs --solute or --diffusion"),
    (["efficiency", "--solute", "C12H-26"],
     '--solute: "C12H-26" is not a formula: "-" starts no element symbol or count'),
    (["efficiency", "--solute", " "], '--solute: " " is not a formula: it names no element'),
    (["efficiency", "--solute", "SiH4"],
     '--solute: "SiH4": the correlation has no diffusion volume for "Si"'),
    (["efficiency", "--solute", "C0H4"], '--solute: "C0H4": a count of "0" is not from 1 to 9999'),
    (["efficiency", "--solute", "C6H6", "--rings", "9"],
     '--rings: 9 rings leave "C6H6" no diffusion volume'),
    (["efficiency", "--solute", "C6H6", "--rings", "-1"], "--rings: -1 is below zero"),
    (["efficiency", "--solute", "C6H6", "--rings", "1.5"], '--rings: "1.5" is not a whole number'),
    (["efficiency", "--diffusion", "0.2", "--rings", "1"], "--rings: only with --solute"),
    (["efficiency", "--solute", "CH4", "--diffusion", "0.2"],
     "--diffusion: cannot be given with --solute"),
    (["efficiency", "--diffusion", "0"], "--diffusion: 0 is not above zero"),
    (["efficiency", "--diffusion", "-0.1"], "--diffusion: -0.1 is not above zero"),
    (["efficiency", "--diffusion", "1e400"], '--diffusion: "1e400" is out of range'),
    (["efficiency", "--solute", "CH4", "--retention-factor", "-1"],
     "--retention-factor: -1 is below zero"),
    (["efficiency", "--solute", "CH4", "--phase-diffusion", "0"],
     "--phase-diffusion: 0 is not above zero"),
    (["efficiency", "--solute", "CH4", "--curve", "10:20"], '--curve: "10:20" is not FROM:TO:STEP'),
    (["efficiency", "--solute", "CH4", "--curve", "60:10:5"],
     "--curve: must go from FROM, not below zero, up to TO in steps of STEP above zero"),
    (["efficiency", "--solute", "CH4", "--curve", "0:100000:1"],
     "--curve: more than 10000 velocities"),
    (["efficiency", "--solute", "CH4", "-t", "40:60:10"],
     '--temperature: "40:60:10" is not a number'),
    (["efficiency", "--solute", "CH4", "--oven", "50:1"], "--oven: unknown option"),
    (["efficiency", "--solute", "CH4", "--length", "0"], "--length: must be above zero"),
    (["-l", "30", "efficiency"], "--length: belongs after efficiency"),
    (["efficiency", "translate"], "translate: unexpected argument"),
    (["translate", "--solute", "CH4"], "--solute: only with --to-optimum"),
    (["translate", "--to-optimum", "efficiency"], "--to-optimum: needs --solute or --diffusion"),
    (["translate", "--to-optimum", "fast"],
     '--to-optimum: "fast" is not one of efficiency, speed'),
    (["translate", "--speed-gain", "2", "--to-optimum", "speed"],
     "--to-optimum: cannot be given with --speed-gain"),
    (["translate", "-d", "0.05", "-t", "100", "--to-gas", "N2", "--to-optimum", "efficiency",
      "--solute", "C12H26"],
     "--to-optimum: the efficiency optimum of the new column lies beyond an inlet pressure of "
     "1000 kPa gauge"),
    (["predict", "--oven", "40:1"], "predict: needs --solutes FILE"),
    (["predict", "--solutes", "x.csv"], "predict: needs --oven"),
    (["predict", "--solutes", "/nonexistent/x.csv", "--film", "0.25", "--oven", "40:1"],
     "--solutes: cannot read /nonexistent/x.csv: No such file or directory"),
    (["predict", "--solutes", "x.csv", "--oven", "40:1", "--every", "1"],
     "--every: unknown option"),
    (["predict", "--solutes", "x.csv", "-t", "40"], "-t: unknown option"),
    (["predict", "--solutes", "x.csv", "--oven", "40:1", "--pressure", "-500"],
     "--pressure: puts the inlet below the outlet (101.325 kPa absolute)"),
    (["-l", "30", "predict"], "--length: belongs after predict"),
]


def check_errors(program):
    failures = []
    for args, message in ERRORS:
        r = run(program, args)
        want = "tessaron-calc: " + message + "\n"
        if r.returncode != 2 or r.stdout or r.stderr != want:
            failures.append("%r: exit %d, stdout %r, stderr %r; expected exit 2 and %r"
                            % (args, r.returncode, r.stdout, r.stderr, want))
    failures += check_log_level(program)
    for args in (["--help"], ["-h"], ["--version"], ["translate", "--help"],
                 ["efficiency", "--help"], ["predict", "-h"]):
        r = run(program, args)
        if r.returncode != 0 or not r.stdout or r.stderr:
            failures.append("%r: exit %d, stderr %r" % (args, r.returncode, r.stderr))
    return failures


# The most extreme method the command line takes: the longest and narrowest
# column at the largest velocity. The sizes of columns being bounded, no
# method it takes overflows the engine's solver any more (the window's
# replay, which takes any size, still does), so no level shows an error.
FAULT = ["-l", "1000", "-d", "0.001", "--velocity", "1e308", "--format", "csv"]


def check_log_level(program):
    """The diagnostics reach standard error only when asked for, by
    --log-level or TESSARON_LOG_LEVEL (the option wins); standard output is
    the same either way, and a bad value in the environment is named once."""
    plain = {k: v for k, v in os.environ.items() if k != "TESSARON_LOG_LEVEL"}
    quiet = run(program, FAULT, plain)
    cases = [  # (extra arguments, TESSARON_LOG_LEVEL, whether "Error!" is written)
        ([], None, False),
        (["--log-level", "1"], None, False),
        (["--log-level", "2"], None, False),
        ([], "6", False),
        (["--log-level", "0"], "6", False),
    ]
    failures = []
    if quiet.returncode != 0 or quiet.stderr:
        failures.append("level 0: exit %d, stderr %r" % (quiet.returncode, quiet.stderr))
    for extra, level, shown in cases:
        env = dict(plain, **({"TESSARON_LOG_LEVEL": level} if level else {}))
        r = run(program, FAULT + extra, env)
        errors = [line for line in r.stderr.splitlines() if line.startswith("Error! ")]
        if r.returncode != 0 or r.stdout != quiet.stdout or bool(errors) != shown:
            failures.append("%r at TESSARON_LOG_LEVEL=%r: exit %d, stderr %r"
                            % (extra, level, r.returncode, r.stderr))
    r = run(program, ["-l", "30"], dict(plain, TESSARON_LOG_LEVEL="x"))
    want = 'tessaron-calc: ignoring TESSARON_LOG_LEVEL="x": not a level from 0 to 6\n'
    if r.returncode != 0 or r.stderr != want:
        failures.append("TESSARON_LOG_LEVEL=x: exit %d, stderr %r" % (r.returncode, r.stderr))
    return failures


# --- the viscosity model --------------------------------------------------------

def check_viscosity(program):
    """--viscosity reference changes only the viscosity: at a vacuum outlet the
    inlet pressure is the closed form at the viscosity the row names; each
    row names its model; a temperature outside the model's range is warned
    about once, on standard error."""
    failures = []
    base = ["-l", "30", "-d", "0.25", "--flow", "1.2", "--outlet", "vacuum", "--format", "json"]
    for gas, temp in (("helium", "350"), ("hydrogen", "40"), ("nitrogen", "200"),
                      ("argon", "100")):
        rows = {}
        for model in ("compatible", "reference"):
            r = run(program, base + ["-g", gas, "-t", temp, "--viscosity", model])
            if r.returncode != 0:
                failures.append("%s %s: %s" % (gas, model, r.stderr))
                continue
            row = json.loads(r.stdout)[0]
            rows[model] = row
            eta = row["viscosity_upa_s"] * 1e-6
            if row["viscosity_model"] != model:
                failures.append("%s: the row names %r" % (model, row["viscosity_model"]))
            radius = 0.125e-3
            t = float(temp) + 273.15
            p_in = math.sqrt(16 * eta * 30 * (1.2 / 6e7) * ATM * (t / 298)
                             / (math.pi * radius ** 4))
            if not math.isclose(row["inlet_pressure_abs_kpa"] * 1000, p_in, rel_tol=1e-12):
                failures.append("%s %s at %s C: %r kPa, the closed form %r"
                                % (gas, model, temp, row["inlet_pressure_abs_kpa"], p_in / 1000))
        if len(rows) == 2:
            same = ("length_m", "diameter_mm", "temperature_c", "column_flow_ml_min", "gas")
            if any(rows["compatible"][k] != rows["reference"][k] for k in same):
                failures.append("%s: the model changed more than the viscosity" % gas)
            if rows["compatible"]["viscosity_upa_s"] == rows["reference"]["viscosity_upa_s"]:
                failures.append("%s: both models give the same viscosity" % gas)

    # Without --viscosity the reference correlations, named in the header.
    for args in (base + ["-t", "350"], ["translate", "-t", "350", "--format", "json"]):
        plain, reference = run(program, args), run(program, args + ["--viscosity", "reference"])
        if plain.returncode != 0 or plain.stdout != reference.stdout:
            failures.append("%r: the default is not the reference" % args)
    if "reference viscosity (Arp, McCarty & Friend 1998)" not in run(program, []).stdout:
        failures.append("the Column line does not name the default model")
    # The issue's example: 194.8-194.9 kPa gauge with the reference, 191.0 without.
    for model, want in (("compatible", "191.0"), ("reference", "194.9")):
        r = run(program, ["-l", "30", "-d", "0.25", "-g", "helium", "--flow", "1.2", "-t", "350",
                          "--outlet", "vacuum", "--viscosity", model])
        last = r.stdout.splitlines()[-1].split() if r.stdout else []
        if len(last) < 2 or last[1] != want:
            failures.append("helium at 350 C, %s: %r, expected %s kPa" % (model, last, want))
        if model not in r.stdout.splitlines()[0]:
            failures.append("the Column line does not name %s: %r" % (model, r.stdout))

    # The warning names every temperature of the rows outside the range:
    # from the lowest to the highest below it and above it (helium's fit
    # holds from -83.7 to 101.7 C, nitrogen's from -40.2 to 143.6 C).
    for args, warned in ((["-g", "helium", "-t", "40"] + COMPATIBLE, None),
                         (["-g", "helium", "-t", "40:350:10"] + COMPATIBLE,
                          ["110 to 350 \u00b0C lie outside"]),
                         (["-g", "helium", "-t", "350"], None),
                         (["-g", "argon", "-t", "450", "--viscosity", "reference"],
                          ["450 \u00b0C lies outside"]),
                         (["-g", "nitrogen", "--oven", "40:1,20:250:2"] + COMPATIBLE,
                          ["160 to 250 "]),
                         (["-g", "nitrogen", "-t", "-50:400:50"] + COMPATIBLE,
                          ["-50 \u00b0C and 150 to 400 \u00b0C lie outside -40.2 to 143.6"]),
                         (["-g", "nitrogen", "-t", "400:-50:-50"] + COMPATIBLE,
                          ["-50 \u00b0C and 150 to 400"])):
        r = run(program, args + ["--format", "csv"])
        lines = r.stderr.splitlines()
        if r.returncode != 0:
            failures.append("%r: exit %d" % (args, r.returncode))
        elif warned is None and lines:
            failures.append("%r warned: %r" % (args, r.stderr))
        elif warned is not None and (len(lines) != 1 or any(w not in lines[0] for w in warned)
                                     or "warning" not in lines[0]):
            failures.append("%r: %r, expected one warning naming %s" % (args, r.stderr, warned))
    return failures


# --- agreement with the window ----------------------------------------------

GAS_INDEX = {"nitrogen": 0, "argon": 1, "helium": 2, "hydrogen": 3}

# (length, diameter, temperature, gas, set edit, set text, unit, split edit, split text)
WINDOW = [
    ("100", "0.25", "35", "helium", "edPres", "350", "kPa", None, None),
    ("30", "0.32", "80", "nitrogen", "edPres", "150.5", "kPa", "edRate", "20"),
    ("50", "0.25", "100", "helium", "edPres", "2.227", "bar", "edSplt", "35"),
    ("15", "0.1", "250", "hydrogen", "edFlow", "0.4", "kPa", "edRate", "100"),
    ("60", "0.53", "40", "argon", "edFlow", "12", "kPa", None, None),
    ("30", "0.25", "40", "hydrogen", "edVel", "40", "kPa", "edSplt", "50"),
    ("25", "0.18", "300", "helium", "edVel", "55.5", "kPa", None, None),
    ("30", "0.25", "40", "helium", "edVel", "0", "kPa", None, None),
]
OPTION = {"edPres": "--pressure", "edFlow": "--flow", "edVel": "--velocity",
          "edRate": "--split-ratio", "edSplt": "--split-flow"}
# Window field, state field, json key and table column of each computed value.
COMPUTED = [("edPres", None, None, 1), ("edFlow", "FFlow", "column_flow_ml_min", 3),
            ("edVel", "FVel", "velocity_cm_s", 4), ("edTime", "FTime", "hold_up_time_min", 5),
            ("edSplt", "FSplt", "split_flow_ml_min", 6), ("edRate", "FRate", "split_ratio", 7)]


def check_window(program, replay):
    failures = []
    for length, dmr, temp, gas, edit, text, unit, split_edit, split_text in WINDOW:
        name = "%s %s=%s" % (gas, edit, text)
        script = ["unit %d" % ["kPa", "psi", "bar"].index(unit), "gas %d" % GAS_INDEX[gas],
                  "set edLen " + length, "set edDmr " + dmr, "set edTemp " + temp,
                  "set %s %s" % (edit, text)]
        args = ["-l", length, "-d", dmr, "-t", temp, "-g", gas, OPTION[edit], text, "--unit", unit]
        args += COMPATIBLE  # the window's viscosity
        if split_edit:
            script.append("set %s %s" % (split_edit, split_text))
            args += [OPTION[split_edit], split_text]
        r = subprocess.run([replay], input="\n".join(script + ["show", "state"]) + "\n",
                           capture_output=True, text=True, check=True)
        window = dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)
        row = json.loads(run(program, args + ["--format", "json"]).stdout)[0]
        cells = run(program, args).stdout.splitlines()[-1]
        # The table's columns are right-aligned under their headers; an
        # unknown value leaves its place blank.
        header = run(program, args).stdout.splitlines()[-3]
        ends = [m.end() for m in re.finditer(r"\S+( \S+)*", header)]
        starts = [0] + [e + 2 for e in ends[:-1]]
        table = [cells[s:e].strip() for s, e in zip(starts, ends)]
        for field, state, key, column in COMPUTED:
            if field in ("edSplt", "edRate") and not split_edit:
                continue
            if field == edit or field == split_edit:  # typed, never rewritten
                continue
            if column < len(table) and table[column] != window[field]:
                failures.append("%s: table %s %r, window %r" % (name, field, table[column],
                                                                 window[field]))
            if state is None:
                continue
            want = None if window[state] == "nan" else float(window[state])
            if row[key] != want:
                failures.append("%s: json %s = %r, window state %r" % (name, key, row[key], want))
    return failures


# --- help and manual page -----------------------------------------------------

CALC_OPTIONS = ["length", "diameter", "film", "gas", "temperature", "oven", "pressure-program",
                "every", "pressure", "flow", "velocity", "hold-up-time", "unit", "solve", "split-ratio", "split-flow",
                "outlet", "ambient", "reference-temperature", "reference-pressure", "viscosity",
                "keep", "format", "wide", "log-level", "help", "version"]
TRANSLATE_OPTIONS = ["length", "diameter", "film", "gas", "temperature", "oven", "pressure",
                     "flow", "velocity", "hold-up-time", "unit", "outlet", "ambient",
                     "reference-temperature", "reference-pressure", "viscosity", "to-length",
                     "to-diameter",
                     "to-film", "to-gas", "to-outlet", "speed-gain", "to-pressure", "to-flow",
                     "to-velocity", "to-hold-up-time", "to-optimum", "solute", "rings",
                     "diffusion", "retention-factor", "phase-diffusion", "retention-times",
                     "format", "help", "keep", "pressure-program", "to-keep", "solutes",
                     "log-level"]
EFFICIENCY_OPTIONS = ["length", "diameter", "film", "gas", "temperature", "pressure", "flow",
                      "velocity", "hold-up-time", "unit", "outlet", "ambient",
                      "reference-temperature", "reference-pressure", "viscosity", "solute",
                      "rings", "diffusion", "retention-factor", "phase-diffusion", "curve",
                      "format", "log-level", "help"]
PREDICT_OPTIONS = ["length", "diameter", "film", "gas", "oven", "pressure-program", "pressure",
                   "flow", "velocity", "hold-up-time", "unit", "outlet", "ambient",
                   "reference-temperature", "reference-pressure", "viscosity", "keep", "solutes",
                   "format", "log-level", "help"]


def check_docs(program, man_page, readme, compatible):
    failures = []
    lines = open(man_page, encoding="utf-8").read().replace("\\-", "-").splitlines()
    # The tag lines of the manual page's paragraphs: where an option is described.
    tags = " ".join(line for prev, line in zip(lines, lines[1:]) if prev == ".TP")
    for args, expected in ((["--help"], CALC_OPTIONS), (["translate", "--help"], TRANSLATE_OPTIONS),
                           (["efficiency", "--help"], EFFICIENCY_OPTIONS),
                           (["predict", "--help"], PREDICT_OPTIONS)):
        help_text = run(program, args).stdout
        options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))
        for option in ["--" + o for o in expected]:
            if option not in options:
                failures.append("%s does not show %s" % (" ".join(args), option))
        for option in options:
            if not re.search(re.escape(option) + r"(?![\w-])", tags):
                failures.append("the manual page does not document " + option)
    # The sections on translation and retention times name each option their
    # command takes (the set quantities and reference conditions only as
    # such, the column by its short options; --log-level, which every command
    # takes, where it is described).
    for title, options in (("METHOD TRANSLATION", TRANSLATE_OPTIONS),
                           ("RETENTION TIMES", PREDICT_OPTIONS)):
        section = "\n".join(lines)
        section = section[section.index(".SH " + title):]
        section = section[:section.index("\n.SH", 1)]
        for option in options:
            if option in ("pressure", "flow", "velocity", "hold-up-time", "reference-temperature",
                          "reference-pressure", "help", "unit", "log-level") or option in (
                              "length", "diameter", "gas", "temperature"):
                continue
            if "--" + option not in section:
                failures.append("the manual page's %s does not name --%s" % (title, option))
    # Each "$ tessaron-calc ..." of the README, indented as code, with the
    # lines below it up to the next blank line that is followed by text.
    text = open(readme, encoding="utf-8").read()
    # They run in the README's folder, where its paths lead.
    for m in re.finditer(r"^    \$ tessaron-calc (.*)\n((?:    .*\n|\n(?=    ))*)", text, re.M):
        shown = "".join(line[4:] + "\n" for line in m.group(2).splitlines())
        printed = subprocess.run([program] + m.group(1).split(), capture_output=True, text=True,
                                 check=False, cwd=os.path.dirname(os.path.abspath(readme))).stdout
        if printed != shown:
            failures.append("the README shows for %r:\n%s\nbut the program prints:\n%s"
                            % (m.group(1), shown, printed))
    # Each "$ cat FILE" shows the file as it is: the page builds its solute
    # template from the same file.
    for m in re.finditer(r"^    \$ cat (\S+)\n((?:    .*\n)*)", text, re.M):
        shown = "".join(line[4:] + "\n" for line in m.group(2).splitlines())
        path = os.path.join(os.path.dirname(os.path.abspath(readme)), m.group(1))
        if open(path, encoding="utf-8").read() != shown:
            failures.append("the README shows %s otherwise than it is:\n%s" % (m.group(1), shown))
    # With --viscosity compatible, each of them prints what it printed when
    # that was the default, byte for byte: the window's numbers.
    for example in json.load(open(compatible, encoding="utf-8")):
        printed = run(program, fit(example["args"].split())).stdout
        if printed != example["stdout"]:
            failures.append("%r with the fit's viscosity prints:\n%s\nnot as before:\n%s"
                            % (example["args"], printed, example["stdout"]))
    version = run(program, ["--version"]).stdout
    if not re.fullmatch(r"tessaron-calc \d+\.\d+\.\d+\n", version):
        failures.append("--version says %r" % version)
    return failures


# --- a long oven program ------------------------------------------------------

def check_long(program):
    failures = []
    args = ["-l", "30", "--velocity", "40", "--keep", "flow", "-t", "20:3019.9:0.1"]
    table = run(program, args).stdout.splitlines()
    csv_rows = run(program, args + ["--format", "csv"]).stdout.splitlines()
    rows = table[table.index("") + 3:]
    if len(rows) != 30000 or len(csv_rows) != 30001:
        failures.append("%d table rows and %d csv lines, expected 30000 and 30001"
                        % (len(rows), len(csv_rows)))
    # Right-aligned: every row as wide as the widest, which the last one is.
    widths = {len(row) for row in rows}
    if widths != {len(table[table.index("") + 1])}:
        failures.append("rows of widths %s" % sorted(widths))
    if rows and rows[-1].split()[0] != "3019.9":
        failures.append("last row %r" % rows[-1])

    # csv and json are written row by row: 100,000 rows take hardly more
    # memory than one (json took 250 MB when it was written whole).
    many = ["-l", "30", "--velocity", "40", "--keep", "flow", "-t", "0:9999.9:0.1"]
    for fmt in ("json", "csv"):
        one = peak_kb(program, many[:-1] + ["0", "--format", fmt])
        all_rows = peak_kb(program, many + ["--format", fmt])
        if all_rows - one > 30000:
            failures.append("%s of 100,000 rows peaks at %d kB, one row at %d kB"
                            % (fmt, all_rows, one))
    return failures


def peak_kb(program, args):
    """The most memory (kB) that a run of the program held at once. Under
    AddressSanitizer freed memory is not held back, so that it counts as
    it would without."""
    options = [o for o in (os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0") if o]
    env = dict(os.environ, ASAN_OPTIONS=":".join(options))
    child = subprocess.Popen([program] + args, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss


# --- unknown values and scientific notation ------------------------------------

def check_numbers(program):
    """An unknown value is an empty cell of csv, null in json and a blank in
    a table, never inf or nan; a table's scientific notation has the
    exponent's digits alone."""
    failures = []
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "tessaron-numbers-%d.csv" % os.getpid())
    with open(path, "w", encoding="utf-8") as f:
        # A dCp so large that the compound is retained for ever: its
        # retention time and both k are unknown.
        f.write("Name,Tchar,thetachar,dCp\nA,150,30,1e300\nB,100,30,50\n")
    try:
        method = ["-l", "30", "--film", "0.25", "--oven", "50:1,10:300:5", "--solutes", path]
        out = predicted(program, method, "csv")
        rows = {row["name"]: row for row in csv.DictReader(io.StringIO(out))}
        unknown = ["retention_time_min", "retention_factor_at_elution", "initial_retention_factor"]
        if re.search(r"inf|nan", out, re.IGNORECASE) or any(rows["A"][k] != "" for k in unknown):
            failures.append("csv of a compound retained for ever: %r" % out)
        doc = {row["name"]: row for row in json.loads(predicted(program, method))}
        if any(doc["A"][k] is not None for k in unknown):
            failures.append("json of a compound retained for ever: %r" % doc["A"])
        table = predicted(program, method, "table")
        if re.search(r"inf|nan", table, re.IGNORECASE):
            failures.append("the table of a compound retained for ever: %r" % table)
    finally:
        os.remove(path)

    # Ten integer digits in a column of six significant digits and two
    # decimals; 298 in one of four.
    for args, head, want in ((["--pressure", "1e7"], ("Column flow", "ml/min"), "1.35261E9"),
                             (["--pressure", "1e300", "--wide"], ("Pressure ratio", "P"),
                              "9.86923266716013E297")):
        r = run(program, args)
        cells = table_cells(r.stdout.splitlines()) if r.returncode == 0 else []
        if not cells or cells[0].get(head) != want:
            failures.append("%r: %s %r, expected %r" % (args, head, cells[0].get(head) if cells
                                                          else r.stderr, want))
    return failures


def main(argv):
    checks = {"values": check_values, "errors": check_errors, "window": check_window,
              "docs": check_docs, "long": check_long, "method": check_method,
              "translate": check_translate, "viscosity": check_viscosity,
              "efficiency": check_efficiency, "predict": check_predict,
              "translate-example": check_translate_example, "numbers": check_numbers,
              "refusals": check_refusals}
    if len(argv) < 3 or argv[1] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    failures = checks[argv[1]](*argv[2:])
    for failure in failures:
        print("FAIL " + failure)
    print("%s: %s" % (argv[1], "failed" if failures else "passed"))
    return 1 if failures else 0


# --- refusals: what no compound or method is --------------------------------------

RINGS = "each ring takes three atoms other than hydrogen and the halogens, and one degree of " \
    "unsaturation"


def solute_file(text, name):
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "tessaron-%s-%d" % (name, os.getpid()))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def check_refusals(program):
    """Ring counts beyond the formula, translations whose new method cannot
    run, solute values that no compound has, and a tab-separated solute
    file: each refused on one line (per line of the file at fault) with exit
    status 2 and nothing on standard output; what is computed shows no NaN
    or infinity. An oven program that runs down is computed, with a warning."""
    failures = []

    def refused(args, want, stdin=None):
        r = subprocess.run([program] + args, capture_output=True, text=True, check=False,
                           input=stdin)
        want = "".join("tessaron-calc: %s\n" % line for line in want)
        if r.returncode != 2 or r.stdout or r.stderr != want:
            failures.append("%r: exit %d, stdout %r, stderr %r; expected exit 2 and %r"
                            % (args, r.returncode, r.stdout[:200], r.stderr, want))

    # Rings: none for CH4, at most 4 for C6H6 (its degrees of unsaturation).
    refused(["efficiency", "--solute", "CH4", "--rings", "1"],
            ['--rings: "CH4" can close no ring: ' + RINGS])
    refused(["efficiency", "--solute", "C6H6", "--rings", "5"],
            ['--rings: "C6H6" can close at most 4 rings, not 5: ' + RINGS])
    refused(["translate", "--to-optimum", "speed", "--solute", "C6H12", "--rings", "2"],
            ['--rings: "C6H12" can close at most 1 ring, not 2: ' + RINGS])
    for solute in (["C6H6", "--rings", "1"], ["C10H8", "--rings", "2"], ["C6H5Cl", "--rings", "4"]):
        r = run(program, ["efficiency", "--solute"] + solute)
        if r.returncode != 0 or r.stderr:
            failures.append("%r: exit %d, %r" % (solute, r.returncode, r.stderr))

    # Translations at extreme speed gains: computed without NaN or infinity,
    # or refused with the option named.
    refused(["translate", "--speed-gain", "1e-20"],
            ["--speed-gain: at a speed gain of 1E-20 the new method has no hold-up time "
             "somewhere along the program"])
    refused(["translate", "--oven", "50:2,20:300:3", "--speed-gain", "1e-20"],
            ["--speed-gain: no inlet pressure of the new column gives the original's hold-up "
             "time divided by the speed gain, 1E-20, along the program"])
    # Five digits cannot write an inlet a few pascal above the vacuum.
    refused(["translate", "-l", "30", "--flow", "1", "--outlet", "vacuum", "--oven",
             "50:2,20:300:3", "--to-diameter", "0.53", "--to-length", "1", "--to-gas",
             "hydrogen", "--speed-gain", "0.1"],
            ["--speed-gain: no inlet pressure of the new column gives the original's hold-up "
             "time divided by the speed gain, 0.1, along the program"])
    methods = ([], ["--oven", "50:2,20:300:3"], ["--flow", "1", "--oven", "50:2,20:300:3"],
               ["--velocity", "30", "--oven", "50:2,20:300:3"],
               ["-l", "30", "--film", "0.25", "--flow", "1.2", "--outlet", "vacuum", "--oven",
                "50:2,20:300:3"])
    for method in methods:
        for keep in ([], ["--to-keep", "flow"], ["--to-keep", "pressure"]):
            for gain in ("1e-300", "1e-20", "1e-10", "1e10", "1e20", "1e300"):
                for fmt in ("table", "json"):
                    args = ["translate"] + method + keep + ["--speed-gain", gain, "--format", fmt]
                    r = run(program, args)
                    if r.returncode == 2 and not r.stdout and \
                            re.fullmatch(r"tessaron-calc: --speed-gain: [^\n]*\n", r.stderr):
                        continue
                    if r.returncode != 0 or re.search(r"nan|inf", r.stdout + r.stderr, re.I):
                        failures.append("%r: exit %d, stdout %r, stderr %r"
                                        % (args, r.returncode, r.stdout[-300:], r.stderr))

    # Solute values that put k beyond the double range at every temperature
    # of the method: each line with the column that puts it there.
    never = "with it k lies beyond the range of a double at every temperature of the method, " \
        "a compound that never leaves the column"
    path = solute_file("Name,Tchar,thetachar,dCp,beta_ref\n"
                       "fine,44.7,25.5,60.9,250\n"
                       "hot,5000,25,60,250\n"         # 3
                       "steep,400,0.001,60,250\n"     # 4
                       "heavy,44.7,25.5,1e300,250\n"  # 5
                       "thin,476.85,30,60,1e308\n"    # 6
                       "late,44.7,25.5,1e6,250\n"     # k finite at 50 °C: elutes
                       "turn,176.85,25,3e5,250\n",    # k least inside the program
                       "never.csv")
    want = ["%s:%d: %s: %s" % (path, line, column, never)
            for line, column in ((3, "Tchar"), (4, "thetachar"), (5, "dCp"), (6, "beta_ref"))]
    oven = ["--film", "0.25", "-l", "30", "--oven", "50:2,10:300:5", "--solutes", path]
    refused(["predict"] + oven, want)
    refused(["translate", "--to-length", "20", "--to-diameter", "0.18", "--to-film", "0.18"]
            + oven, want)
    # At or below absolute zero, in °C or in K, and a θ_char not above zero.
    for header, rows, want in (
            ("Tchar", "a,-273.15,25,60\nb,50,25,60\nc,50,0,60\n",
             ['-:2: Tchar: "-273.15" is out of range (it must be finite and above absolute zero)',
              '-:4: thetachar: "0" is out of range (it must be finite and above zero)']),
            ("Tchar (K)", "a,0,25,60\nb,-1,25,60\n",
             ['-:2: Tchar: "0" is out of range (it must be finite and above absolute zero)',
              '-:3: Tchar: "-1" is out of range (it must be finite and above absolute zero)'])):
        refused(["predict"] + oven[:-1] + ["-"], want,
                "Name,%s,thetachar,dCp\n%s" % (header, rows))
    os.remove(path)

    # A tab-separated file: its one bad cell is its one fault.
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                           "examples", "n-alkanes.csv"), encoding="utf-8") as f:
        rows = [line.replace(",", "\t") for line in f if not line.startswith("#")]
    good = solute_file("".join(rows), "tabs.tsv")
    rows[2] = rows[2].replace("67.344", "6x.344")
    bad = solute_file("".join(rows), "bad.tsv")
    example = ["--film", "0.25", "-l", "30", "--oven", "50:2,10:300:5", "--format", "csv"]
    tabbed = run(program, ["predict", "--solutes", good] + example)
    commas = run(program, ["predict", "--solutes", os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "examples",
        "n-alkanes.csv")] + example)
    strip = lambda text: [line.rsplit(",", 1)[0] for line in text.splitlines()]
    if tabbed.returncode != 0 or strip(tabbed.stdout) != strip(commas.stdout):
        failures.append("a tab-separated copy of the example: exit %d, %r"
                        % (tabbed.returncode, tabbed.stderr))
    refused(["predict", "--solutes", bad] + example, ['%s:3: Tchar: "6x.344" is not a number' % bad])
    os.remove(good)
    os.remove(bad)

    # A ramp that runs down is computed as given, with a warning that no oven
    # cools at a set rate; each such ramp once.
    r = run(program, ["-l", "30", "-d", "0.25", "--pressure", "100", "--oven",
                      "100:1,10:50:1,20:250:0,5:200:0", "--viscosity", "reference"])
    cools = "tessaron-calc: warning: ramp %d runs down to %s \u00b0C from %s \u00b0C: an oven " \
            "cannot cool at a set rate, so the program cannot be run as given\n"
    if r.returncode != 0 or not r.stdout or r.stderr != cools % (1, "50", "100") + cools % (
            3, "200", "250"):
        failures.append("cooling ramps: exit %d, %r" % (r.returncode, r.stderr))
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
