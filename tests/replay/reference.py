#!/usr/bin/env python3
"""A second, independent model of the calculator, used to check the expected
outputs of the replay scripts before they are committed.

    python3 tests/replay/reference.py tests/replay/startup.replay

prints what tessaron-replay should print for the script (exit status 2 and a
message on standard error for a malformed line), computed from the flow
equations, the number texts and the recalculation rules written out again here
in Python. Extended precision is emulated with mpmath at a 64-bit significand
(Debian package python3-mpmath); doubles are Python floats.

    python3 tests/replay/reference.py --check tests/replay/*.replay

compares the model with every script's .out file.
"""

import math
import re
import sys
from fractions import Fraction
from pathlib import Path

import mpmath
from mpmath import libmp, mpf

mpmath.mp.prec = 64
EXT_MAX = mpf(2) ** 16384 * (1 - mpf(2) ** -64)
DBL_MAX = float.fromhex("0x1.fffffffffffffp+1023")


class Fault(Exception):
    """An arithmetic fault or an unreadable text."""


class X:
    """An extended-precision number whose every operation faults on overflow,
    on division by zero and on 0/0."""

    __slots__ = ("v",)

    def __init__(self, v):
        v = v.v if isinstance(v, X) else mpf(v)
        if abs(v) > EXT_MAX:
            raise Fault("overflow")
        self.v = v

    def __add__(self, o): return X(self.v + X(o).v)
    def __radd__(self, o): return X(X(o).v + self.v)
    def __sub__(self, o): return X(self.v - X(o).v)
    def __rsub__(self, o): return X(X(o).v - self.v)
    def __mul__(self, o): return X(self.v * X(o).v)
    def __rmul__(self, o): return X(X(o).v * self.v)

    def __truediv__(self, o):
        d = X(o).v
        if d == 0:
            raise Fault("division by zero" if self.v != 0 else "invalid")
        return X(self.v / d)

    def __rtruediv__(self, o): return X(o) / self
    def __neg__(self): return X(-self.v)
    def __abs__(self): return X(abs(self.v))
    def __lt__(self, o): return self.v < X(o).v
    def __le__(self, o): return self.v <= X(o).v
    def __gt__(self, o): return self.v > X(o).v
    def __ge__(self, o): return self.v >= X(o).v
    def __eq__(self, o): return self.v == X(o).v


def L(text):
    """An extended constant, as the C++ literal `text`L (correctly rounded)."""
    f = Fraction(text)
    return X(mpf(libmp.from_rational(f.numerator, f.denominator, 64, "n")))


def sqrt(x):
    return X(mpmath.sqrt(x.v))


def signed(result, *factors):
    """mpmath has no negative zero: a zero product or quotient of doubles
    takes the sign of its factors, as in IEEE arithmetic."""
    if result != 0:
        return result
    sign = 1.0
    for f in factors:
        sign *= math.copysign(1.0, f)
    return math.copysign(0.0, sign)


def to_double(x):
    """Rounds to double; a result beyond the double range faults."""
    x = X(x).v
    with mpmath.workprec(53):
        r = +x
    if abs(r) > DBL_MAX:
        raise Fault("overflow")
    return float(r)


# --- flow equations -------------------------------------------------------

NAN = float("nan")

ROWS = {
    2: ("-1.37083907313193E-5", "2.0952664456142E-6", "5.28604289892391E-10"),
    3: ("-1.40906982462401E-6", "9.59375391341048E-7", "1.55420458590736E-8"),
    4: ("-1.28799173115954E-6", "4.91302151063598E-7", "5.77626419094257E-9"),
}
NITROGEN = ("-8.56474720937986E-6", "1.52881968002727E-6", "0")


def viscosity_fit(c, b, a, t):
    """None after a fault."""
    result = L("2.0E-5")
    try:
        if t >= 0:
            result = b * sqrt(t) + t * c + a
    except Fault:
        return None
    return result


def viscosity(gas, t):
    a, b, c = ROWS.get(gas, NITROGEN)
    return viscosity_fit(L(c), L(b), L(a), t)


def trapped(fn):
    """The calculator sees a fault of a flow equation as no result (None),
    never as ERROR_RESULT."""
    def run(*args):
        try:
            return fn(*args)
        except Fault:
            return None
    return run


@trapped
def velocity_from_pressure(p_in, p_out, length, r, eta):
    if p_in == p_out or length == 0 or eta == 0:
        return X(0)
    a = p_in * p_in
    b = p_out * p_out
    x = (a - b) * (a - b) / (p_in * a - p_out * b)
    return (r * r * L("0.09375") / (eta * length)) * x


@trapped
def pressure_from_velocity(u, p_out, length, r, eta):
    if u < 0 or r == 0 or p_out == 0:
        return X(0)
    k = ((eta * length * L("10.666666666666666667")) / (r * r * p_out)) * u
    x = X(1)
    passes = 0
    while True:
        passes += 1
        prev = x
        d = x * x + x + 1
        x = x - d * ((x * x - 1) * (x + 1) - k * d) / ((x + 1) * x * (d + 3))
        if abs(1 - x / prev) < L("1E-9") or passes > 100:
            break
    return (x - 1) * p_out


@trapped
def flow_from_pressure(p_in, p_out, p_ref, t, t_ref, length, r, eta):
    if p_in == 0 or p_ref == 0 or t == 0 or length == 0 or eta == 0:
        return X(0)
    y = ((p_in * p_in - p_out * p_out) / p_in) * (p_in / p_ref) * (t_ref / t)
    return (r * r * (r * r) * L("0.19634954084936207741") / (eta * length)) * y


@trapped
def pressure_from_flow(f, p_out, p_ref, t, t_ref, length, r, eta):
    if r == 0 or t_ref == 0:
        return X(0)
    s = p_out * p_out + f * ((eta * length / (r * r * (r * r)))
                             * (L("5.0929581789406507446") * p_ref * (t / t_ref)))
    if s > 0:
        return sqrt(s) - p_out
    return X(0)


@trapped
def inlet_pressure_from_flow(f, p_out, p_ref, t, t_ref, length, r, eta):
    """As pressure_from_flow, but no inlet pressure (None) where s < 0, and
    an inlet at vacuum where s = 0."""
    if r == 0 or t_ref == 0:
        return X(0)
    s = p_out * p_out + f * ((eta * length / (r * r * (r * r)))
                             * (L("5.0929581789406507446") * p_ref * (t / t_ref)))
    if s > 0:
        return sqrt(s) - p_out
    if s == 0:
        return -p_out
    return None


# --- number texts ---------------------------------------------------------

def separator(setting):
    return setting if setting is not None and len(setting) == 1 else "."


def parse(text, sep):
    m = re.fullmatch(r" *([+-]?)([0-9]*)(?:%s([0-9]*))?(?:[Ee]([+-]?)([0-9]*))? *" % re.escape(sep),
                     text)
    if not m:
        return None
    sign, whole, frac, esign, edigits = m.groups()
    if not whole and frac is None:
        return None
    frac = frac or ""
    exp = 0
    for ch in edigits or "":
        if exp >= 500:
            return None
        exp = exp * 10 + int(ch)
    if esign == "-":
        exp = -exp
    value = Fraction(int(whole + frac or "0")) * Fraction(10) ** (exp - len(frac))
    v = mpf(libmp.from_rational(value.numerator, value.denominator, 64, "n"))
    if abs(v) > EXT_MAX:
        return None
    return X(-v if sign == "-" else v)


def format_fixed(value, precision, decimals, sep):
    v = X(value).v
    negative = v < 0
    digits, e = "", 0
    if v != 0:
        man, exp = libmp.to_man_exp(abs(v)._mpf_)
        exact = Fraction(man) * Fraction(2) ** exp
        # 18 significant digits, ties to even.
        e = len(str(exact.numerator // exact.denominator)) if exact >= 1 else 0
        while exact < Fraction(10) ** (e - 1):
            e -= 1
        scaled = exact * Fraction(10) ** (18 - e)
        n = round(scaled)  # Python rounds ties to even
        if n == 10 ** 18:
            n, e = 10 ** 17, e + 1
        digits = str(n)
        count = min(e + decimals, precision)
        if e + decimals < 0:
            digits = ""
        elif count == 0:
            digits, e = ("1", e + 1) if digits[0] >= "5" else ("", e)
        elif count < 18:
            kept, dropped = digits[:count], digits[count]
            if dropped >= "5":
                n = int(kept) + 1
                if len(str(n)) > count:
                    kept, e = "1", e + 1
                else:
                    kept = str(n)
            digits = kept
        digits = digits.rstrip("0")
    if e > precision:
        out = "-" if negative else ""
        out += digits[0] + (sep + digits[1:] if len(digits) > 1 else "")
        return out + "E" + str(e - 1).zfill(decimals)
    out = "-" if negative and digits else ""
    out += "0" if e <= 0 else (digits[:e] + "0" * (e - len(digits)))
    if decimals > 0:
        rest = "0" * min(-e, decimals) if e < 0 else ""
        rest += digits[max(e, 0):]
        out += sep + rest + "0" * (decimals - len(rest))
    return out


# --- the calculator and the replay ----------------------------------------

EDITS = ["edLen", "edDmr", "edTemp", "edPres", "edFlow", "edVel", "edSplt", "edRate"]
GASES = [("Azot", 2), ("Argon", 3), ("Helium", 4), ("Wasserstoff", 5)]
UNITS = ["kPa", "psi", "bar"]


class Calculator:
    def __init__(self):
        self.setting = "."
        self.unused = set()  # edits whose text was not taken
        self.text = {name: "" for name in EDITS + ["edTime"]}
        self.gas_index = 2
        self.unit_index = 0
        self.s = dict(FLen=100.0, FDmr=to_double(L("0.25") * L("0.001")),
                      FTemp=to_double(L("35") + L("273.15")), FPres=350000.0, FFlow=0.0,
                      FVel=0.0, FSplt=0.0, FRate=0.0, FTime=0.0, FGas=3, FUnit=0)
        sep = separator(self.setting)
        self.text.update(edLen="100", edDmr="0" + sep + "25", edTemp="35", edPres="350")
        self.recalc("edPres")

    def write(self, name, value, p, d):
        """An unknown value (NaN) is written as the empty text; any write
        clears the edit's mark."""
        self.unused.discard(name)
        if isinstance(value, float) and math.isnan(value):
            self.text[name] = ""
        else:
            self.text[name] = format_fixed(value, p, d, separator(self.setting))

    def show_pressure(self):
        factor = {0: ("0.001", 1), 1: ("1.45E-4", 1), 2: ("1E-5", 3)}.get(self.s["FUnit"])
        if factor:
            pres = self.s["FPres"]
            value = NAN if math.isnan(pres) else X(pres) * L(factor[0])
            self.write("edPres", value, 6, factor[1])

    def args(self):
        """Length, radius, temperature and viscosity; None when a value of
        the column is unknown, or the viscosity is not above zero or
        faulted."""
        s = self.s
        if any(math.isnan(s[key]) for key in ("FLen", "FDmr", "FTemp")):
            return None
        t = X(s["FTemp"])
        eta = viscosity(s["FGas"], t)
        if eta is None or not eta > 0:
            return None
        return X(s["FLen"]), X(s["FDmr"]) / 2, t, eta

    def update(self, key, compute):
        """Runs an updater's computation: a fault, no result or an unknown
        value read leaves the target unknown."""
        try:
            value = compute()
            self.s[key] = NAN if value is None else value
        except Fault:
            self.s[key] = NAN

    def flow_equation(self, key, read, equation, scale=None):
        """Sets `key` from a flow equation of the column and the state value
        `read`: unknown when the column's viscosity or the value read is, or
        when the equation faults. The result is rounded to double, then
        scaled and rounded again."""
        def compute():
            args = self.args()
            if args is None or math.isnan(self.s[read]):
                return None
            result = equation(X(self.s[read]), *args)
            if result is None:
                return None
            return to_double(result) if scale is None else to_double(X(to_double(result)) * L(scale))
        self.update(key, compute)

    def set_pressure_from_flow(self):
        self.flow_equation("FPres", "FFlow", lambda flow, length, r, t, eta: inlet_pressure_from_flow(
            flow / L("6E7"), L("101325"), L("101325"), t, L("298"), length, r, eta))
        self.show_pressure()

    def set_pressure_from_velocity(self):
        # No inlet pressure drives the gas backwards.
        self.flow_equation("FPres", "FVel", lambda u, length, r, t, eta: None if u < 0 else
                           pressure_from_velocity(u * L("0.01"), L("101325"), length, r, eta))
        self.show_pressure()

    def set_flow_from_pressure(self):
        self.flow_equation("FFlow", "FPres", lambda p, length, r, t, eta: flow_from_pressure(
            p + L("101325"), L("101325"), L("101325"), t, L("298"), length, r, eta), "6E7")
        self.write("edFlow", self.s["FFlow"], 6, 2)

    def set_velocity_from_pressure(self):
        self.flow_equation("FVel", "FPres", lambda p, length, r, t, eta: velocity_from_pressure(
            p + L("101325"), L("101325"), length, r, eta), "100")
        self.write("edVel", self.s["FVel"], 6, 1)

    def product(self, key, a, b, op):
        """op(a, b) of two state values, extended, rounded once; unknown when
        either is."""
        s = self.s

        def compute():
            if math.isnan(s[a]) or math.isnan(s[b]):
                return None
            result = op(X(s[a]), X(s[b]))
            return None if result is None else signed(to_double(result), s[a], s[b])
        self.update(key, compute)

    def set_hold_up_time(self):
        # Unknown unless the gas reaches the outlet.
        self.product("FTime", "FLen", "FVel",
                     lambda length, u: L("100") * length / u / L("60") if u > 0 else None)
        self.write("edTime", self.s["FTime"], 7, 3)

    def set_split_flow(self):
        self.product("FSplt", "FRate", "FFlow", lambda rate, flow: rate * flow)
        self.write("edSplt", self.s["FSplt"], 7, 1)

    def set_split_ratio(self):
        self.product("FRate", "FSplt", "FFlow", lambda split, flow: split / flow)
        self.write("edRate", self.s["FRate"], 7, 1)

    def recalc(self, source):
        """A text that is not used (it does not parse, is beyond double,
        describes no column, or gives an inlet at or below absolute zero)
        makes its input unknown, and its chain runs all the same."""
        s = self.s
        key = {"edLen": "FLen", "edDmr": "FDmr", "edTemp": "FTemp", "edPres": "FPres",
               "edFlow": "FFlow", "edVel": "FVel", "edSplt": "FSplt", "edRate": "FRate"}.get(source)
        used = True
        v = None
        if source in EDITS:
            v = parse(self.text[source], separator(self.setting))
            used = v is not None
        if used:
            try:
                if source in ("edLen", "edDmr", "edTemp"):
                    stored = to_double({"edLen": lambda: v,
                                        "edDmr": lambda: v * L("0.001"),
                                        "edTemp": lambda: v + L("273.15")}[source]())
                    used = stored > 0
                    if used:
                        s[key] = stored
                elif source == "edPres":
                    factor = {0: "1000", 1: "6894.7625831", 2: "100000"}.get(s["FUnit"])
                    if factor:
                        stored = to_double(v * L(factor))
                        used = X(stored) + L("101325") > 0
                        if used:
                            s["FPres"] = stored
                elif source in ("edFlow", "edVel", "edSplt", "edRate"):
                    s[key] = to_double(v)
                elif source == "cbGas":
                    s["FGas"] = GASES[self.gas_index][1] - 1
                elif source == "rgUnit":
                    s["FUnit"] = self.unit_index
            except Fault:
                used = False
        if used:
            self.unused.discard(source)
        else:
            self.unused.add(source)
            s[key] = NAN
        chains = {
            "edFlow": [self.set_pressure_from_flow, self.set_velocity_from_pressure,
                       self.set_hold_up_time, self.set_split_flow],
            "edVel": [self.set_pressure_from_velocity, self.set_flow_from_pressure,
                      self.set_hold_up_time, self.set_split_flow],
            "edSplt": [self.set_split_ratio],
            "edRate": [self.set_split_flow],
            "rgUnit": [self.show_pressure],
        }
        pressure_chain = [self.set_flow_from_pressure, self.set_velocity_from_pressure,
                          self.set_hold_up_time, self.set_split_flow]
        for updater in chains.get(source, pressure_chain):
            try:
                updater()
            except Fault:
                pass

    def show(self):
        out = []
        for name in ["edLen", "edDmr", "edTemp", "cbGas", "edPres", "edFlow", "edVel", "rgUnit",
                     "edSplt", "edRate", "edTime"]:
            value = {"cbGas": GASES[self.gas_index][0],
                     "rgUnit": UNITS[self.unit_index]}.get(name, self.text.get(name))
            out.append(f"{name}={value}\n")
        marked = [name for name in EDITS + ["edTime"] if name in self.unused]
        out.append("unused=" + " ".join(marked) + "\n")
        return "".join(out) + "\n"

    def state(self):
        out = [f"{n}={'nan' if math.isnan(self.s[n]) else format(self.s[n], '.17g')}\n" for n in
               ["FLen", "FDmr", "FTemp", "FPres", "FFlow", "FVel", "FSplt", "FRate", "FTime"]]
        out.append(f"FGas={self.s['FGas']}\nFUnit={self.s['FUnit']}\n\n")
        return "".join(out)


def replay(script):
    """Returns (stdout text, line number of the first malformed line or None)."""
    calc = Calculator()
    out = []
    for number, line in enumerate(script.split("\n"), 1):
        line = line[:-1] if line.endswith("\r") else line
        if not line or line.startswith("#"):
            continue
        command, space, rest = line.partition(" ")
        if command == "set" and space:
            name, space2, text = rest.partition(" ")
            if name not in EDITS:
                return "".join(out), number
            calc.text[name] = text
            calc.recalc(name)
        elif command in ("gas", "unit") and space and re.fullmatch(r"[0-9]+", rest) and \
                int(rest) < (len(GASES) if command == "gas" else len(UNITS)):
            if command == "gas":
                calc.gas_index = int(rest)
                calc.recalc("cbGas")
            elif int(rest) != calc.unit_index:
                calc.unit_index = int(rest)
                calc.recalc("rgUnit")
        elif command == "decimal":
            calc.setting = rest if space else None
        elif line == "show":
            out.append(calc.show())
        elif line == "state":
            out.append(calc.state())
        else:
            return "".join(out), number
    return "".join(out), None


def main(argv):
    if argv[:1] == ["--check"]:
        failed = 0
        for path in map(Path, argv[1:]):
            text, bad = replay(path.read_text(encoding="utf-8"))
            expected = path.with_suffix(".out").read_text(encoding="utf-8")
            ok = text == expected and (bad is None) == (not path.with_suffix(".err").exists())
            print(("ok    " if ok else "DIFFER") + " " + str(path))
            failed += not ok
        return 1 if failed else 0
    text, bad = replay(Path(argv[0]).read_text(encoding="utf-8") if argv else sys.stdin.read())
    sys.stdout.write(text)
    if bad is not None:
        sys.stderr.write(f"line {bad}: malformed\n")
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
