"""Every test case of the test programs has a name a reader can take in: no
parameterised case known by its number alone where its parameter is
something else (a table without a name generator: paramname.h), and no name
longer than 100 characters.

Argument: the build directory, whose tests_* programs are listed.
"""
import os
import pathlib
import re
import subprocess
import sys

CASE = re.compile(r"^  (\S+)(?:\s+# GetParam\(\) = (.*))?$")


def problems(program):
    listing = subprocess.run([str(program), "--gtest_list_tests"], check=True, capture_output=True,
                             env=dict(os.environ, TZ="UTC")).stdout.decode("utf-8", "replace")
    suite = ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.strip()
            continue
        match = CASE.match(line)
        if not match:
            continue
        name, param = suite + match.group(1), match.group(2)
        last = name.rsplit("/", 1)[-1]
        if param is not None and last.isdigit() and param.strip() != last:
            yield f"{program.name}: {name} is known by its number alone (GetParam() = {param[:60]})"
        if len(name) > 100:
            yield f"{program.name}: {name} is {len(name)} characters long"


def main():
    build = pathlib.Path(sys.argv[1])
    programs = sorted(p for p in build.glob("tests_*") if p.is_file() and os.access(p, os.X_OK))
    if not programs:
        print(f"no test programs in {build}", file=sys.stderr)
        return 1
    found = [problem for program in programs for problem in problems(program)]
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
