#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

Each seed is a small input in the target's own encoding (see the comment at
the top of each *_fuzzer.cpp). Run it again after changing an encoding.
"""
import math
import pathlib
import shutil
import struct

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"
DOT, COMMA, ARABIC = 0, 1, 2  # separator choices: ".", ",", U+066B


def write(target, seeds):
    folder = ROOT / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for i, data in enumerate(seeds):
        (folder / f"seed-{i:02d}").write_bytes(data)


def parse_seeds():
    texts = [
        (DOT, "350"), (DOT, " -1.5e3 "), (COMMA, "0,25"), (DOT, "."), (DOT, "1e"),
        (DOT, "1E-"), (DOT, "1e600"), (DOT, "1e4999"), (DOT, "1e0500"), (DOT, "E5"),
        (DOT, "+"), (DOT, "5,"), (COMMA, "5."), (ARABIC, "2\u066b5"), (DOT, "\t1"),
        (DOT, "12345678901234567890123.5e-20"), (DOT, "0.000000000000000000001e-4940"),
    ]
    return [bytes([sep]) + text.encode() for sep, text in texts]


def format_seeds():
    # selector = format + 6 * separator + 18 * factor; formats (6,1) (6,2)
    # (6,3) (7,1) (7,3) general; factors 1, 0.001, 1.45E-4, 1E-5.
    cases = [
        (0, 9.96), (1, 9.96), (0, -0.04), (1, -0.04), (0, -0.05), (2, 0.0005),
        (0, 0.25), (0, 0.15), (0, 1.5e6), (1, 1.5e6), (2, 1.5e6), (1, 2.63),
        (4, 5.59), (3, 0.0), (0 + 18, 350000.0), (0 + 36, 350000.0), (2 + 54, 350000.0),
        (0, 999999.95), (3, 1e308), (4, 5e-324), (0, math.inf), (1, -math.inf),
        (2, math.nan), (0, -0.0), (5, 100.0), (5 + 6, 0.25), (5, 1e15), (5, 0.0001),
        (5, 1e-5), (5, -123456789012345.6), (5 + 12, 5e-324),
    ]
    return [bytes([sel]) + struct.pack("<d", value) for sel, value in cases]


def calc_seeds():
    # op: 0..7 type into field op+1 (text: head 0xE0|length, raw bytes),
    # 8 pick gas, 9 click unit, 10 separator setting (index into the table).
    def typed(field, text):
        raw = text.encode()
        assert len(raw) < 24
        return bytes([field - 1, 0xE0 | len(raw)]) + raw

    gas = lambda i: bytes([8, i])
    unit = lambda i: bytes([9, i])
    setting = lambda i: bytes([10, i])  # 0 ".", 1 ",", 2 none, 3 U+066B, 4 "", 5 ".,"
    sessions = [
        typed(1, "50") + typed(1, "100") + typed(2, "0.32") + typed(3, "120"),
        typed(4, "200") + unit(1) + unit(2) + typed(4, "2") + unit(0),
        typed(5, "1.5") + typed(6, "30") + typed(7, "20") + typed(8, "50") + typed(5, "2"),
        gas(0) + gas(1) + gas(3) + gas(2),
        setting(1) + typed(2, "0,32") + typed(2, "0.32") + setting(3) + typed(2, "0\u066b1")
        + setting(4) + typed(3, "40.5") + setting(5) + typed(3, "41.5"),
        typed(4, "") + typed(4, " ") + typed(4, "+") + typed(4, "E5") + typed(4, ".")
        + typed(4, "1e") + typed(4, "1E-") + typed(4, "1e600") + typed(4, "1e400"),
        typed(2, "0") + typed(6, "10") + typed(8, "0") + typed(7, "5"),
        typed(5, "-1") + typed(5, "-1") + typed(6, "-5") + typed(6, "1e30"),
        typed(5, "1e300") + typed(1, "1e-300") + typed(3, "-273.15") + typed(1, "0"),
    ]
    return sessions


def solutes_seeds():
    example = (ROOT.parent.parent / "docs" / "examples" / "n-alkanes.csv").read_bytes()
    texts = [
        "Name,Tchar,thetachar,dCp\nC10,106.5,28.5,76.5\n",
        "\ufeffName;Tchar (K);\u03b8char [\u00b0C];\u0394Cp (J/(mol K));phi0\r\n"
        "\"a,\"\"b\"\"\";379.65;28.5;-65.3;0.002\r\n",
        "# c\nName,CAS,Phase,Tchar,thetachar,DeltaCp,beta_ref\nx,1,p,300,40,150,125\n"
        "y,,,1e-300,1e-300,1e300,1e-300\n",
        "Name,Tchar,thetachar,dCp\n,abc,0,\n\"open,1,2,3\nz,1e400,nan,1,2\n",
        "Name,Tchar,T_char,thetachar,dCp\n",
    ]
    return [example] + [t.encode() for t in texts]


def method_seeds():
    # See the comment at the top of method_fuzzer.cpp. A number is one byte:
    # an index into kValues, a quarter (0x60 + 4 * n is n), twenty times
    # (0xC0 + n is 20 * (n + 1)), or 0xF0 and the eight bytes of a double.
    values = {0: 0, 30: 5, 100: 6, 350: 7, 1.2: 8, 50: 9, 300: 10, "1e400": 18, "nan": 25}

    def num(v):
        if v in values:
            return bytes([values[v]])
        if -6 <= v < 24 and v * 4 == int(v * 4):
            return bytes([0x60 + int(v * 4)])
        return bytes([0xF0]) + struct.pack("<d", v)

    keys = "0123456789.:,-e5:0,1:2,3e.:"
    text = lambda t: bytes([len(t)] + [keys.index(c) for c in t])
    gas = lambda code: bytes([code + 1])  # helium 3, hydrogen 4
    plain = b"\x00\x01\x01"  # ambient, reference and its temperature as they are

    def column(length, diameter, film, code):
        film_bytes = b"\x01" + num(film) if film else b"\x00"
        return num(length) + num(diameter) + film_bytes + gas(code)

    gcms = (bytes([0x05]) + column(30, 0.25, 0.25, 3) + plain + num(1.2) + b"\x80"
            + b"\x02" + num(50) + num(2) + num(20) + num(300) + num(3) + b"\x01" + num(2))
    to_hydrogen = (bytes([0x61]) + column(20, 0.18, 0.18, 4) + num(50) + b"\x02"
                   + num(8.4) + num(11.2))
    # 0x84: a pressure at an atmospheric outlet, the program from a text.
    sweep_text = bytes([0x84]) + column(100, 0.25, 0, 3) + plain + num(350) + b"\x00\x80"
    return [
        gcms + to_hydrogen,
        gcms + b"\x00" + num(2) + b"\x00",
        sweep_text + text("40:320:20") + b"\x00" + num(1e308) + b"\x00",
        bytes([0x84]) + column(30, 0.25, 0, 3) + plain + num(100) + b"\x00\x00"
        + text("50:1,10:300:2") + b"\x01" + num(0.5),
        # --pressure 100 --hold-up-time 2.1 --solve diameter, -t 40:200:80
        bytes([0x00]) + column(30, 0.32, 0.5, 3) + plain + num(100) + b"\x00\x60" + num(2.1)
        + num(40) + b"\x01" + num(200) + num(80),
        # The default pressure below an outlet of 500 kPa.
        bytes([0x08]) + column(100, 0.25, 0, 3) + num(500) + b"\x00" + plain + num(350)
        + b"\x00" + b"\x00" + num(35) + b"\x00" + num(0),
        # A temperature beyond the double range; a flow that is no number.
        bytes([0x01]) + column(30, 0.25, 0, 3) + plain + num("nan") + b"\x00"
        + num("1e400") + b"\x00" + num(0),
    ]


write("parse", parse_seeds())
write("format", format_seeds())
write("calculator", calc_seeds())
write("solutes", solutes_seeds())
write("method", method_seeds())
