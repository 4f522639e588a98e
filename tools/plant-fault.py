#!/usr/bin/env python3
"""Plants one line's fault in a source file, builds a test program, runs it
and puts the file back: a way to find the main paths that no unit test
asserts.

  tools/plant-fault.py --build build --target game_chapter1_tests FILE --list
  tools/plant-fault.py --build build --target game_chapter1_tests FILE --random 3 --seed 7
  tools/plant-fault.py --build build --target game_chapter1_tests FILE --line 120 --kind sign --nth 0

The kinds of fault: sign (a + b becomes a - b and back), compare (< <= > >=
== != swapped for a neighbour), const (an integer literal one larger), float
(a float literal's sign turned) and logic (&& and || swapped). Each fault
prints one line: FILE:LINE KIND 'before' -> 'after': caught, SURVIVED or
did not build. The file is always restored, whatever happens.
"""
import argparse
import pathlib
import random
import re
import subprocess
import sys

KINDS = {
    "sign": re.compile(r"(?<=[\w\)\]]) ([+-]) (?=[\w\(])"),
    "compare": re.compile(r"(?<=[\w\)\]] )(<=|>=|==|!=|<|>)(?= [\w\(\-])"),
    "const": re.compile(r"(?<![\w.])(0[xX][0-9A-Fa-f]+|[1-9][0-9]*)(?=[uUlL]*(?![\w.]))"),
    "float": re.compile(r"(?<![\w.])(-?)([0-9]+\.[0-9]*(?:[eE][-+]?[0-9]+)?f?)(?![\w.])"),
    "logic": re.compile(r" (&&|\|\|) "),
}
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
    return found


def plant(line, kind, nth):
    code = code_part(line)
    match = list(KINDS[kind].finditer(code))[nth]
    start, end = match.span()
    if kind == "sign":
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
    before = lines[i]
    after = plant(before, kind, nth)
    planted = list(lines)
    planted[i] = after
    original = "".join(lines)
    label = f"{path}:{i + 1} {kind} '{before.strip()}' -> '{after.strip()}'"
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
            caught = ran.returncode != 0
        except subprocess.TimeoutExpired:
            caught = True
        print(f"{label}: {'caught' if caught else 'SURVIVED'}", flush=True)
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
    parser.add_argument("--kind", choices=sorted(KINDS))
    parser.add_argument("--nth", type=int, default=0)
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()

    lines = args.file.read_text().splitlines(keepends=True)
    all_sites = sites(lines)
    if args.list:
        for i, kind, nth in all_sites:
            print(f"{args.file}:{i + 1} {kind} --nth {nth}: {plant(lines[i], kind, nth).strip()}")
        return
    if args.line is not None:
        chosen = [(args.line - 1, args.kind or "sign", args.nth)]
        if chosen[0] not in all_sites:
            sys.exit(f"plant-fault: no {chosen[0][1]} fault {args.nth} on line {args.line}")
    else:
        count = args.random or 1
        chosen = random.Random(args.seed).sample(all_sites, min(count, len(all_sites)))
    for site in chosen:
        run_one(args, args.file, lines, site)
    # The restored file is older than what was built from the fault: build again.
    subprocess.run(["cmake", "--build", args.build, "--target", args.target],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
