#!/usr/bin/env python3
"""Checks of tessaron-calc, each run by CTest as its own test:

    check_cli.py values  TESSARON_CALC
    check_cli.py errors  TESSARON_CALC
    check_cli.py window  TESSARON_CALC TESSARON_REPLAY
    check_cli.py docs    TESSARON_CALC MAN_PAGE README
    check_cli.py long    TESSARON_CALC

values: a table of invocations whose json, csv and table output is compared
with the same quantities worked out here again, independently, from the flow
equations in plain Python floats (the velocity-to-pressure step by bisection
rather than Newton's method, a vacuum outlet by its closed form).
errors: a table of wrong command lines with their exit status and message.
window: the program's numbers against those of the window's recalculation,
as tessaron-replay prints them, for the same inputs at atmospheric outlet.
docs: --help names every option, the manual page documents each, and the
README's examples show what the program prints.
long: an oven program of 30,000 temperatures as a table and as csv, under a
time limit of CTest.

Only the Python standard library is used.
"""

import csv
import io
import json
import math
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
PA_PER_PSI = 6894.757293168
ATM = 101325.0


class Column:
    """A column at one temperature and its conditions (SI units)."""

    def __init__(self, case, celsius):
        a, b, c = VISCOSITY[case["gas"]]
        self.t = celsius + 273.15
        self.eta = a + b * math.sqrt(self.t) + c * self.t
        self.length = case["length"]
        self.r = case["diameter"] / 2000.0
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


def expected_rows(case):
    """What every temperature of the case should show, in the json keys."""
    kind, value = case["set"]
    first = Column(case, case["temps"][0])
    p_in = {"pressure": lambda: value + first.p_amb,
            "flow": lambda: first.inlet_for_flow(value / 6e7),
            "velocity": lambda: first.inlet_for_velocity(value / 100)}[kind]()
    kept = {"pressure": p_in, "flow": first.flow(p_in), "velocity": first.velocity(p_in)}
    rows = []
    for celsius in case["temps"]:
        col = Column(case, celsius)
        p = {"pressure": lambda: kept["pressure"],
             "flow": lambda: col.inlet_for_flow(kept["flow"]),
             "velocity": lambda: col.inlet_for_velocity(kept["velocity"])}[case["keep"]]()
        u, f = col.velocity(p), col.flow(p) * 6e7
        row = {"temperature_c": celsius, "inlet_pressure_kpa": (p - col.p_amb) / 1000,
               "outlet_pressure_kpa": col.p_out / 1000, "ambient_pressure_kpa": col.p_amb / 1000,
               "column_flow_ml_min": f, "velocity_cm_s": u * 100,
               "hold_up_time_min": col.length / u / 60 if u else None,
               "split_flow_ml_min": None, "split_ratio": None,
               "reference_temperature_k": col.t_ref, "reference_pressure_kpa": col.p_ref / 1000,
               "length_m": col.length, "diameter_mm": case["diameter"], "gas": case["gas"]}
        if case["split"]:
            split_kind, split = case["split"]
            ratio = split if split_kind == "ratio" else split / f
            row["split_ratio"], row["split_flow_ml_min"] = ratio, ratio * f
        rows.append(row)
    return rows


def case(name, args, **model):
    c = {"name": name, "args": args.split(), "gas": "helium", "length": 100.0,
         "diameter": 0.25, "temps": [35.0], "set": ("pressure", 350000.0), "keep": "pressure",
         "split": None, "ambient": ATM, "ref_p": ATM, "ref_t": 298.0, "table": None}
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
         table=["100", "32.3", "1.87", "34.8", "2.397"]),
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
    case("a lab at altitude with other reference conditions",
         "--pressure 1.5 --unit bar --ambient 80 --reference-temperature 20 "
         "--reference-pressure 100",
         set=("pressure", 150000.0), ambient=80000.0, ref_p=100000.0, ref_t=293.15),
    case("an outlet pressure of its own, from a velocity",
         "-l 25 --outlet 50 --velocity 30 --keep velocity -t 35:95:30",
         length=25.0, outlet=50000.0, temps=[35.0, 65.0, 95.0], set=("velocity", 30.0),
         keep="velocity"),
    case("a velocity of zero has no hold-up time",
         "--velocity 0", set=("velocity", 0.0), table=["35", "0.0", "0.00", "0.0"]),
]

KEYS = ["temperature_c", "length_m", "diameter_mm", "gas", "inlet_pressure_kpa",
        "outlet_pressure_kpa", "ambient_pressure_kpa", "column_flow_ml_min", "velocity_cm_s",
        "hold_up_time_min", "split_flow_ml_min", "split_ratio", "reference_temperature_k",
        "reference_pressure_kpa"]
REL = 1e-12  # float model against extended precision rounded once


def run(program, args):
    return subprocess.run([program] + args, capture_output=True, text=True, check=False)


def significant_digits(text):
    mantissa = re.split("[eE]", text.lstrip("-"))[0].replace(".", "")
    return len(mantissa.strip("0")) or 1


def check_values(program):
    failures = []
    for c in CASES:
        def fail(what):
            failures.append(c["name"] + ": " + what)

        out = {fmt: run(program, c["args"] + ["--format", fmt]) for fmt in ("json", "csv", "table")}
        if any(r.returncode != 0 or r.stderr for r in out.values()):
            fail("did not run cleanly: " + " | ".join(r.stderr for r in out.values()))
            continue
        rows = json.loads(out["json"].stdout)
        expected = expected_rows(c)
        if len(rows) != len(expected):
            fail("%d rows, expected %d" % (len(rows), len(expected)))
            continue
        for row, want in zip(rows, expected):
            if list(row) != KEYS:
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
    return failures


# --- wrong command lines ----------------------------------------------------

ERRORS = [
    (["--lenght", "30"], "--lenght: unknown option"),
    (["30"], "30: unexpected argument"),
    (["--length"], "--length: needs a value"),
    (["--length="], "--length: needs a value"),
    (["--length", "abc"], '--length: "abc" is not a number'),
    (["--diameter", "0,25"], '--diameter: "0,25" is not a number'),
    (["--length", "3\n4"], '--length: "3\\x0a4" is not a number'),
    (["-l", "30", "--length", "40"], "--length: given more than once"),
    (["--pressure", "100", "--flow", "1"], "--flow: cannot be given with --pressure"),
    (["--velocity", "30", "--flow", "1"], "--velocity: cannot be given with --flow"),
    (["--split-ratio", "10", "--split-flow", "20"],
     "--split-flow: cannot be given with --split-ratio"),
    (["--length", "0"], "--length: must be above zero"),
    (["--length", "-30"], "--length: must be above zero"),
    (["--diameter", "1e-400"], "--diameter: must be above zero"),
    (["--temperature", "-273.15"], "--temperature: -273.15 is at or below absolute zero (-273.15)"),
    (["--temperature", "100:-300:-100"],
     "--temperature: -300 is at or below absolute zero (-273.15)"),
    (["--temperature", "40:320:0"], "--temperature: the step is zero"),
    (["--temperature", "40:320:-20"], "--temperature: a step of -20 does not lead from 40 to 320"),
    (["--temperature", "40:320"], '--temperature: "40:320" is not C or START:STOP:STEP'),
    (["--temperature", "0:1:1e-6"], "--temperature: more than 100000 temperatures"),
    (["--gas", "xenon"],
     '--gas: "xenon" is not one of nitrogen, argon, helium, hydrogen (N2, Ar, He, H2)'),
    (["--unit", "atm"], '--unit: "atm" is not one of kPa, psi, bar'),
    (["--outlet", "space"], '--outlet: "space" is not one of atmosphere, vacuum or a number'),
    (["--outlet", "-1"], "--outlet: must not be below zero (vacuum)"),
    (["--ambient", "0"], "--ambient: must be above zero"),
    (["--reference-pressure", "-1"], "--reference-pressure: must be above zero"),
    (["--reference-temperature", "-300"],
     "--reference-temperature: must be above -273.15 (absolute zero)"),
    (["--keep", "time"], '--keep: "time" is not one of pressure, flow, velocity'),
    (["--format", "xml"], '--format: "xml" is not one of table, csv, json'),
    (["--flow", "1e400"], "--flow: out of range"),
    (["--pressure", "1e400", "--unit", "bar"], "--pressure: out of range"),
]


def check_errors(program):
    failures = []
    for args, message in ERRORS:
        r = run(program, args)
        want = "tessaron-calc: " + message + "\n"
        if r.returncode != 2 or r.stdout or r.stderr != want:
            failures.append("%r: exit %d, stdout %r, stderr %r; expected exit 2 and %r"
                            % (args, r.returncode, r.stdout, r.stderr, want))
    for args in (["--help"], ["-h"], ["--version"]):
        r = run(program, args)
        if r.returncode != 0 or not r.stdout or r.stderr:
            failures.append("%r: exit %d, stderr %r" % (args, r.returncode, r.stderr))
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
COMPUTED = [("edPres", None, None, 1), ("edFlow", "FFlow", "column_flow_ml_min", 2),
            ("edVel", "FVel", "velocity_cm_s", 3), ("edTime", "FTime", "hold_up_time_min", 4),
            ("edSplt", "FSplt", "split_flow_ml_min", 5), ("edRate", "FRate", "split_ratio", 6)]


def check_window(program, replay):
    failures = []
    for length, dmr, temp, gas, edit, text, unit, split_edit, split_text in WINDOW:
        name = "%s %s=%s" % (gas, edit, text)
        script = ["unit %d" % ["kPa", "psi", "bar"].index(unit), "gas %d" % GAS_INDEX[gas],
                  "set edLen " + length, "set edDmr " + dmr, "set edTemp " + temp,
                  "set %s %s" % (edit, text)]
        args = ["-l", length, "-d", dmr, "-t", temp, "-g", gas, OPTION[edit], text, "--unit", unit]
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

def check_docs(program, man_page, readme):
    failures = []
    help_text = run(program, ["--help"]).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))
    lines = open(man_page, encoding="utf-8").read().replace("\\-", "-").splitlines()
    # The tag lines of the manual page's paragraphs: where an option is described.
    tags = " ".join(line for prev, line in zip(lines, lines[1:]) if prev == ".TP")
    for option in ["--" + o for o in ("length", "diameter", "temperature", "gas", "pressure",
                                      "flow", "velocity", "unit", "split-ratio", "split-flow",
                                      "outlet", "ambient", "reference-temperature",
                                      "reference-pressure", "keep", "format", "help", "version")]:
        if option not in options:
            failures.append("--help does not show " + option)
    for option in options:
        if not re.search(re.escape(option) + r"(?![\w-])", tags):
            failures.append("the manual page does not document " + option)
    # Each "$ tessaron-calc ..." of the README, indented as code, with the
    # lines below it up to the next blank line that is followed by text.
    text = open(readme, encoding="utf-8").read()
    for m in re.finditer(r"^    \$ tessaron-calc (.*)\n((?:    .*\n|\n(?=    ))*)", text, re.M):
        shown = "".join(line[4:] + "\n" for line in m.group(2).splitlines())
        printed = run(program, m.group(1).split()).stdout
        if printed != shown:
            failures.append("the README shows for %r:\n%s\nbut the program prints:\n%s"
                            % (m.group(1), shown, printed))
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
    return failures


def main(argv):
    checks = {"values": check_values, "errors": check_errors, "window": check_window,
              "docs": check_docs, "long": check_long}
    if len(argv) < 3 or argv[1] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    failures = checks[argv[1]](*argv[2:])
    for failure in failures:
        print("FAIL " + failure)
    print("%s: %s" % (argv[1], "failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
