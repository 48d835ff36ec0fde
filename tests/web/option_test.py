"""tavro --checker-page on the command line, without the WebAssembly build:
a copy of the program with a small page template beside it writes the
tournament into the template's place, as JSON, with every file the page's
runs read byte for byte, and the arguments that make those runs; the
refusals are errors on standard error with status 1 and leave no page.

    /usr/bin/python3 option_test.py TAVRO SAMPLESDIR
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

tavro, samples = (os.path.abspath(a) for a in sys.argv[1:3])
failures = []
TEMPLATE = '<!DOCTYPE html><html><script type="application/json" id="t">"@TAVRO_TOURNAMENT@"</script></html>\n'
ENV = {k: v for k, v in os.environ.items() if k not in ("TEMP", "QZ46", "JV_DAT", "JVF", "JV46", "TAVRO_QUIET")}
ENV.update(TAVRO_CONSOLE="sjis", LC_ALL="C.UTF-8")


def expect(what, got, want):
    if got != want:
        failures.append(what)
        print(f"FAIL: {what}:\n  got:  {got!r}\n  want: {want!r}")


def run(binary, args, cwd, env=None):
    done = subprocess.run([binary] + args, cwd=cwd, capture_output=True, env=env or ENV, timeout=60)
    return done.returncode, done.stderr.decode("cp932", "replace")


def tournament(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    m = re.fullmatch(r'<!DOCTYPE html><html><script type="application/json" id="t">(.*)</script></html>\n', text, re.S)
    if not m:
        expect("the page is the template with the tournament in its place", text[:200], TEMPLATE)
        return None
    return json.loads(m.group(1))


def files(t):
    return {f["path"]: base64.b64decode(f["data"]) for f in t["files"]}


def contents(folder, names):
    return {n.replace("\\", "/"): open(os.path.join(folder, n), "rb").read() for n in names}


def main():
    scratch = tempfile.mkdtemp(prefix="tavro-option-")
    try:
        body(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("checker page option: all passed")
    return 0


def body(scratch):
    bin_ = os.path.join(scratch, "bin")
    os.makedirs(bin_)
    prog = os.path.join(bin_, "tavro")
    shutil.copy(tavro, prog)
    with open(os.path.join(bin_, "tavro-checker.html"), "w", encoding="utf-8") as f:
        f.write(TEMPLATE)
    cup = os.path.join(scratch, "cup")
    shutil.copytree(samples, cup, ignore=shutil.ignore_patterns("gen", "*.sh"))
    data = sorted(os.listdir(os.path.join(cup, "DATA")))

    # The sample tournament: its rules name DATA and GAME.LOG.
    expect("the sample's page: status and stderr", run(prog, ["--checker-page", "page.html", "CUP.DEF"], cup), (0, ""))
    t = tournament(os.path.join(cup, "page.html"))
    if t:
        expect("the page's arguments", t["args"], ["-WDATA", "CUP.DEF"])
        expect("the page's rules", t["definitionFiles"], ["CUP.DEF"])
        expect("the weapon data goes in", t["weaponData"], "given")
        expect("the page's files, byte for byte", files(t),
               contents(cup, ["CUP.DEF", "GAME.LOG"] + ["DATA/" + n for n in data]))

    # Given with -W from the environment, a second rule set; the page runs
    # with the folder named.
    alt = os.path.join(scratch, "alt")
    os.makedirs(os.path.join(alt, "sub"))
    shutil.copytree(os.path.join(samples, "DATA"), os.path.join(alt, "GAME"))
    with open(os.path.join(alt, "sub", "R.DEF"), "wb") as f:
        f.write("MAX 30000\r\nハイパーバズーカ\r\n".encode("cp932"))
    code = run(prog, ["-S2", "--checker-page=p.html", "sub/R.DEF"], alt, dict(ENV, JV_DAT="GAME"))
    expect("-W from JV_DAT: status and stderr", code, (0, ""))
    t = tournament(os.path.join(alt, "p.html"))
    if t:
        expect("-W from JV_DAT: arguments", t["args"], ["-WGAME", "-S2", "sub/R.DEF"])
        expect("-W from JV_DAT: files", files(t), contents(alt, ["sub/R.DEF"] + ["GAME/" + n for n in data]))

    # No weapon data anywhere: the page asks the player for the folder.
    code = run(prog, ["--checker-page", "q.html", "sub/R.DEF"], alt)
    expect("no weapon data: status and stderr", code, (0, ""))
    t = tournament(os.path.join(alt, "q.html"))
    if t:
        expect("no weapon data: the page asks", (t["weaponData"], t["args"], list(files(t))),
               ("ask", ["sub/R.DEF"], ["sub/R.DEF"]))

    # The refusals, each leaving no page.
    shutil.copytree(os.path.join(samples, "DATA"), os.path.join(alt, "NOCAT"))
    os.remove(os.path.join(alt, "NOCAT", "MF.CAT"))
    cases = [
        ("a mail file", ["--checker-page", "x.html", "sub/R.DEF", "MAIL.TXT"], cup,
         "tavro: --checker-page: a mail file was named (MAIL.TXT); the page checks AK data files alone\n"),
        ("no definition file", ["--checker-page", "x.html"], cup,
         "tavro: --checker-page: no check definition file was named\n"),
        ("a catalogue missing", ["-WNOCAT", "--checker-page", "x.html", "sub/R.DEF"], alt,
         "tavro: NOCAT\\MF.CAT: No such file or directory\n"),
    ]
    shutil.copy(os.path.join(alt, "sub", "R.DEF"), os.path.join(cup, "sub_R.DEF"))
    cases[0] = (cases[0][0], ["--checker-page", "x.html", "sub_R.DEF", "MAIL.TXT"], cup, cases[0][3])
    for what, args, cwd, err in cases:
        expect(what, run(prog, args, cwd), (1, err))
        expect(f"{what}: no page", os.path.exists(os.path.join(cwd, "x.html")), False)
    with open(os.path.join(bin_, "tavro-checker.html"), "w", encoding="utf-8") as f:
        f.write("<html>no place</html>\n")
    expect("a template without the place", run(prog, ["--checker-page", "x.html", "CUP.DEF"], cup),
           (1, "tavro: --checker-page: the page template holds no place for the tournament\n"))
    os.remove(os.path.join(bin_, "tavro-checker.html"))
    expect("no template", run(prog, ["--checker-page", "x.html", "CUP.DEF"], cup),
           (1, "tavro: --checker-page: this tavro has no page template (tavro-checker.html, built by make web)\n"))
    expect("no template: no page", os.path.exists(os.path.join(cup, "x.html")), False)


if __name__ == "__main__":
    sys.exit(main())
