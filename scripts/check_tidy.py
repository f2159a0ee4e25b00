#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over the product's sources (app, ordelle,
platform, tools; not the tests), as the build in BUILD_DIR compiles them, and fails on any
finding.

  check_tidy.py BUILD_DIR

Most of clang-tidy's time goes into the Qt and standard headers that every source includes, not
into our own code: checked one by one, the sources cost about 15 processor-minutes, too much for
CI on two cores. So the sources that are compiled with the same flags are checked together, as
one file that includes them all (a unity file), and the headers are read and matched once per
group. Two sources of a group may both define a helper of the same name in an anonymous
namespace, which a unity file cannot hold; a group that does not compile is checked again source
by source, so every source is checked either way.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

CLANG_TIDY = "clang-tidy"
PRODUCT = re.compile(r"^(app|ordelle|platform|tools)/")
# GCC's own warning options mean nothing to clang.
EXTRA_ARGS = ["-extra-arg=-Wno-unknown-warning-option"]
FINDING = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): .*\[[\w.,-]+\]$")


def arguments_of(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def flags_of(entry):
    """The compile command without its source and object file: what a group shares."""
    arguments = arguments_of(entry)
    flags = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-c"):
            skip = True
            continue
        if argument == entry["file"]:
            continue
        flags.append(argument)
    return tuple(flags)


def product_sources(root, database):
    sources = {}
    for entry in database:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        if not PRODUCT.match(relative):
            continue  # generated files of the build, the tests, third-party code
        sources[path] = entry
    return sources


def run_tidy(database_dir, source):
    done = subprocess.run(
        [CLANG_TIDY, "-quiet", "-p", str(database_dir), *EXTRA_ARGS, source],
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
        check=False,
    )
    return done.returncode, done.stdout


def findings_in(output):
    """The findings of a run; a unity file's own lines are includes of sources, which only the
    compiler may fault."""
    return [
        line
        for line in output.splitlines()
        if (match := FINDING.match(line))
        and (not match.group(1).endswith("/unity.cpp") or "[clang-diagnostic-error]" in line)
    ]


def check_batch(work, flags, directory, files):
    """One run of clang-tidy over a unity file that includes the given sources."""
    work.mkdir(parents=True, exist_ok=True)
    unity = work / "unity.cpp"
    unity.write_text("".join(f'#include "{path}"\n' for path in files))
    command = [*flags, "-c", str(unity)]
    (work / "compile_commands.json").write_text(
        json.dumps([{"directory": directory, "file": str(unity), "arguments": command}])
    )
    return run_tidy(work, str(unity))


def check_group(build, index, flags, directory, files):
    """Checks one group in as few unity files as its sources allow.

    A source that does not compile beside the ones before it (a helper's name taken twice) moves
    to a later unity file. A source that does not compile even alone is checked by itself, so
    that its errors are reported as they are."""
    code, findings, runs = 0, [], 0
    batch = list(files)
    while batch:
        moved = []
        while batch:
            runs += 1
            done, output = check_batch(build / "tidy" / f"{index}-{runs}", flags, directory, batch)
            clash = next(
                (
                    match.group(1)
                    for match in map(FINDING.match, output.splitlines())
                    if match and "[clang-diagnostic-error]" in match.group(0)
                ),
                None,
            )
            if clash is None or clash not in batch or len(batch) == 1:
                # Status 1 means findings, which are read from the output: the unity file's own
                # includes count as findings for clang-tidy and not for us. Anything else is a
                # failure of the run itself.
                code = max(code, 0 if done in (0, 1) else 1)
                findings += findings_in(output)
                break
            batch.remove(clash)
            moved.append(clash)
        batch = moved
    return code, findings, len(files), runs


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.realpath(Path(__file__).resolve().parent.parent)
    build = Path(os.path.realpath(sys.argv[1]))
    database = json.loads((build / "compile_commands.json").read_text())
    groups = {}
    for path, entry in sorted(product_sources(root, database).items()):
        key = (flags_of(entry), entry["directory"])
        groups.setdefault(key, []).append(path)
    jobs = os.cpu_count() or 1
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(
            pool.map(
                lambda item: check_group(build, item[0], item[1][0][0], item[1][0][1], item[1][1]),
                enumerate(groups.items()),
            )
        )
    findings = sorted({finding for _, found, _, _ in results for finding in found})
    failed = any(code != 0 for code, _, _, _ in results) or findings
    checked = sum(count for _, _, count, _ in results)
    runs = sum(count for _, _, _, count in results)
    for finding in findings:
        print(finding)
    print(f"check_tidy: {checked} sources in {len(groups)} groups, {runs} clang-tidy runs, "
          f"{len(findings)} findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
