#!/usr/bin/env python3
"""Plants one line's fault in a source file, builds a test program, runs it
and puts the file back: a way to find the main paths that no unit test
asserts.

  tools/plant-fault.py --build build --target game_chapter1_tests FILE --list
  tools/plant-fault.py --build build --target game_chapter1_tests FILE --random 3 --seed 7
  tools/plant-fault.py --build build --target game_chapter1_tests FILE --line 120 --kind sign --nth 0

The kinds of fault: sign (a + b becomes a - b and back), compare (< <= > >=
== != swapped for a neighbour), const (an integer literal one larger), float
(a float literal's sign turned), logic (&& and || swapped), frame (what a
compare compares with, one larger: a timer one frame late), offset (a field's
offset moved to its neighbour: in a guest read or write, or a folder's own
accessor of the same shape (u8, s16, u32, f32, rdf, rf, getf), the literal
offset one access further on, in a header of offsets the constant by its field's
width) and row (a table's row swapped with the next one, so one row holds
its neighbour's values). Each fault is logged before it is built, then
prints one line: FILE:LINE KIND 'before' -> 'after': caught, caught by
time-out, SURVIVED or did not build. The file is restored whatever happens,
on an interrupt or a termination signal too.
"""
import argparse
import pathlib
import random
import re
import signal
import subprocess
import sys

KINDS = {
    "sign": re.compile(r"(?<=[\w\)\]]) ([+-]) (?=[\w\(])"),
    "compare": re.compile(r"(?<=[\w\)\]] )(<=|>=|==|!=|<|>)(?= [\w\(\-])"),
    "const": re.compile(r"(?<![\w.])(0[xX][0-9A-Fa-f]+|[1-9][0-9]*)(?=[uUlL]*(?![\w.]))"),
    "float": re.compile(r"(?<![\w.])(-?)([0-9]+\.[0-9]*(?:[eE][-+]?[0-9]+)?f?)(?![\w.])"),
    "logic": re.compile(r" (&&|\|\|) "),
    "frame": re.compile(r"(?<=[\w\)\]] )(?:<=|>=|==|!=|<|>) ([A-Za-z_][\w:]*|[0-9][0-9A-Fa-fxX]*[uUlL]*)(?=\s*[\)&|;?])"),
    "offset": re.compile(r"(?:guest::(?:read|write)|\b(?:[us]|rd|r|get)(?=(?:8|16|32|f)\())(8|16|32|_float|f)"
                         r"\([\w.>-]+ \+ (0[xX][0-9A-Fa-f]+|[0-9]+)[,)]"
                         r"|constexpr u?int\d+_t (k\w+) = (0[xX][0-9A-Fa-f]+|[0-9]+);"),
}
# A table's row: a line that is one brace list of values, ending with a comma.
ROW = re.compile(r"^\s*\{[^{}]*,[^{}]*\},\s*(//.*)?$")
ACCESS_BYTES = {"8": 1, "16": 2, "32": 4, "_float": 4, "f": 4}
COMPARE_SWAP = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}


def code_part(line):
    """The part of a line that is code: up to a line comment, strings blanked."""
    cut = line.split("//", 1)[0]
    return re.sub(r'"(?:[^"\\]|\\.)*"', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', cut)


def sites(lines):
    """Every fault the file allows, as (line index, kind, nth on that line)."""
    found = []
    in_block = False
    for i, line in enumerate(lines):
        text = line.strip()
        if in_block:
            if "*/" in text:
                in_block = False
            continue
        if text.startswith("/*"):
            in_block = "*/" not in text
            continue
        if not text or text.startswith(("#", "//", "static_assert", "namespace", "using ")):
            continue
        if "CARRIED_ENTRY" in text or "trace::Scope" in text:
            continue  # the trace's name and address: no behaviour
        code = code_part(line)
        for kind, pattern in KINDS.items():
            for nth, _ in enumerate(pattern.finditer(code)):
                found.append((i, kind, nth))
        if ROW.match(line) and i + 1 < len(lines) and ROW.match(lines[i + 1]) and \
                lines[i].strip() != lines[i + 1].strip():
            found.append((i, "row", 0))
    return found


def field_width(lines, name):
    """A header's offset constant's width, from its file's field table (4 if none)."""
    for line in lines:
        m = re.search(r"\{\s*\"\w+\",\s*" + re.escape(name) + r",\s*(\d+)\s*,", line)
        if m:
            return int(m.group(1))
    return 4


def literal(text, value):
    return hex(value) if text.lower().startswith("0x") else str(value)


def plant_lines(lines, i, kind, nth):
    """The file's lines with the fault planted, and the planted line(s) for the log."""
    planted = list(lines)
    if kind == "row":
        planted[i], planted[i + 1] = lines[i + 1], lines[i]
        return planted, f"{lines[i].strip()} <-> {lines[i + 1].strip()}"
    if kind == "offset":
        match = list(KINDS[kind].finditer(code_part(lines[i])))[nth]
        if match.group(1):
            text, step, span = match.group(2), ACCESS_BYTES[match.group(1)], match.span(2)
        else:
            text, step, span = match.group(4), field_width(lines, match.group(3)), match.span(4)
        line = lines[i]
        planted[i] = line[:span[0]] + literal(text, int(text, 0) + step) + line[span[1]:]
        return planted, planted[i].strip()
    planted[i] = plant(lines[i], kind, nth)
    return planted, planted[i].strip()


def plant(line, kind, nth):
    code = code_part(line)
    match = list(KINDS[kind].finditer(code))[nth]
    start, end = match.span()
    if kind == "frame":
        start, end = match.span(1)
        new = f"({match.group(1)} + 1)"
    elif kind == "sign":
        new = " - " if match.group(1) == "+" else " + "
        start, end = match.start(0), match.end(0)
    elif kind == "compare":
        new = COMPARE_SWAP[match.group(1)]
    elif kind == "const":
        text = match.group(1)
        value = int(text, 0) + 1
        new = hex(value) if text.lower().startswith("0x") else str(value)
    elif kind == "float":
        new = match.group(2) if match.group(1) else "-" + match.group(2)
    else:
        new = " || " if match.group(1) == "&&" else " && "
    return line[:start] + new + line[end:]


def find_program(build, target):
    for path in pathlib.Path(build).rglob(target):
        if path.is_file() and path.stat().st_mode & 0o111:
            return path
    sys.exit(f"plant-fault: no program {target} under {build}")


def run_one(args, path, lines, site):
    i, kind, nth = site
    planted, after = plant_lines(lines, i, kind, nth)
    original = "".join(lines)
    label = f"{path}:{i + 1} {kind} '{lines[i].strip()}' -> '{after}'"
    print(f"planting {label}", flush=True)
    try:
        path.write_text("".join(planted))
        built = subprocess.run(["cmake", "--build", args.build, "--target", args.target],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if built.returncode != 0:
            print(f"{label}: did not build", flush=True)
            return
        program = find_program(args.build, args.target)
        try:
            ran = subprocess.run([str(program)] + (["--gtest_filter=" + args.filter] if args.filter else []),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=args.timeout)
            verdict = "caught" if ran.returncode != 0 else "SURVIVED"
        except subprocess.TimeoutExpired:
            verdict = "caught by time-out"
        print(f"{label}: {verdict}", flush=True)
    finally:
        path.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file", type=pathlib.Path)
    parser.add_argument("--build", default="build")
    parser.add_argument("--target", required=True, help="the test program to build and run")
    parser.add_argument("--filter", help="a gtest filter for the run")
    parser.add_argument("--list", action="store_true", help="list the faults the file allows")
    parser.add_argument("--random", type=int, help="plant this many faults, one after another")
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--line", type=int)
    parser.add_argument("--kind", choices=sorted(KINDS) + ["row"], help="the kind to plant (with --random, to draw from)")
    parser.add_argument("--nth", type=int, default=0)
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()

    lines = args.file.read_text().splitlines(keepends=True)
    all_sites = sites(lines)
    if args.list:
        for i, kind, nth in all_sites:
            print(f"{args.file}:{i + 1} {kind} --nth {nth}: {plant_lines(lines, i, kind, nth)[1]}")
        return
    if args.line is not None:
        chosen = [(args.line - 1, args.kind or "sign", args.nth)]
        if chosen[0] not in all_sites:
            sys.exit(f"plant-fault: no {chosen[0][1]} fault {args.nth} on line {args.line}")
    else:
        count = args.random or 1
        pool = [site for site in all_sites if args.kind is None or site[1] == args.kind]
        chosen = random.Random(args.seed).sample(pool, min(count, len(pool)))
    # A signal ends the run through the finally that restores the file.
    def stop(signum, _frame):
        raise SystemExit(f"plant-fault: stopped by signal {signum}; the file is restored")
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, stop)
    for site in chosen:
        run_one(args, args.file, lines, site)
    # The restored file is older than what was built from the fault: build again.
    subprocess.run(["cmake", "--build", args.build, "--target", args.target],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
