#!/usr/bin/env python3
"""Random sessions, each run through tessaron-replay and through reference.py,
the independent model; every show and state after every event must agree.

    python3 tests/replay/random_sessions.py TOOL [--count N] [--seed S] [--events E]

(200 sessions of 20 events from seed 21 unless told)

TOOL is the tessaron-replay binary. A session types into the edits texts that
are taken, refused (not a number, no column, no inlet) or unfinished, picks
gases, clicks units and changes the decimal-separator setting. The first
session that differs is printed as a replay script, followed by the difference,
so that it can be kept as a golden. Exit status 1 when any session differs, 77
(skipped, for CTest) where Python's mpmath is missing.
"""

import argparse
import difflib
import random
import subprocess
import sys
from pathlib import Path

try:
    import mpmath  # noqa: F401  (reference.py needs it)
except ImportError:
    print("skipped: reference.py needs Python's mpmath (Debian package python3-mpmath)")
    sys.exit(77)

sys.path.insert(0, str(Path(__file__).resolve().parent))
import reference  # noqa: E402

# Texts typed into each edit: mostly values a user would take, some that the
# calculator refuses. "S" stands for the separator in force.
TAKEN = {
    "edLen": ["30", "15", "100", "60", "0S5"],
    "edDmr": ["0S25", "0S32", "0S53", "0S1", "0S18"],
    "edTemp": ["35", "100", "250", "-40", "300"],
    "edPres": ["100", "350", "20", "-50", "0", "1000"],
    "edFlow": ["1", "2S5", "0S5", "-1", "10", "0"],
    "edVel": ["30", "40", "20S5", "-10", "0", "100"],
    "edSplt": ["50", "100", "0", "12S5"],
    "edRate": ["20", "50", "0", "100"],
}
REFUSED = {
    "edLen": ["0", "-1"],
    "edDmr": ["0", "-0S1"],
    "edTemp": ["-273S15", "-300"],
    "edPres": ["-200", "-101S325"],
}
ANY_EDIT = ["", "abc", "1e400", "-", "S", "1e", "5x"]


def text_for(rng, edit, sep):
    """A text for `edit` under the separator `sep`."""
    roll = rng.random()
    if roll < 0.7:
        text = rng.choice(TAKEN[edit])
    elif roll < 0.85 and edit in REFUSED:
        text = rng.choice(REFUSED[edit])
    else:
        text = rng.choice(ANY_EDIT)
    return text.replace("S", sep)


def session(rng, events):
    """A replay script of `events` user events, each followed by show and
    state."""
    lines = []
    sep = "."
    for _ in range(events):
        roll = rng.random()
        if roll < 0.75:
            edit = rng.choice(reference.EDITS)
            lines.append(f"set {edit} {text_for(rng, edit, sep)}")
        elif roll < 0.85:
            lines.append(f"gas {rng.randrange(len(reference.GASES))}")
        elif roll < 0.95:
            lines.append(f"unit {rng.randrange(len(reference.UNITS))}")
        else:
            sep = rng.choice([".", ","])
            lines.append(f"decimal {sep}")
        lines += ["show", "state"]
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tool")
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--events", type=int, default=20)
    args = parser.parse_args(argv)

    rng = random.Random(args.seed)
    differ = 0
    first = None
    for number in range(1, args.count + 1):
        script = session(rng, args.events)
        run = subprocess.run([args.tool], input=script.encode(), capture_output=True, check=False)
        got = run.stdout.decode()
        expected, bad = reference.replay(script)
        if run.returncode != 0 or bad is not None or got != expected:
            differ += 1
            if first is None:
                first = (number, script, expected, got, run.stderr.decode())
    if first:
        number, script, expected, got, err = first
        print(f"# session {number} (seed {args.seed}) differs:")
        sys.stdout.write(script)
        sys.stdout.writelines(difflib.unified_diff(
            expected.splitlines(True), got.splitlines(True), "reference.py", "tessaron-replay"))
        sys.stdout.write(err)
    print(f"{differ} of {args.count} random sessions differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
