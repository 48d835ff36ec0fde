"""The checker page as a player meets it, in Debian's headless chromium, against
the program on the command line.

Pages are made by the built tavro (--checker-page) for the sample tournament
(its rules name the weapon data folder), for a second rule set given the
folder with -W, and for the same rules without a folder, where the player
picks the game's data folder. A table of AK files (the sample players', AKs
changed to make the findings the samples lack, and files that hold no AK:
random bytes, a megabyte, an empty file, a UTF-8 text, an AK in UTF-8) and a
few hundred broken AKs go through the page's first file input; for each, the
console, standard error, error report and list file that the page's run
left must be those of tavro run on the same file byte for byte, and (for
the table) decoded from Shift-JIS in the browser the texts decoded here.
Every finding kind of the page's table of explanations must be met, every
finding must have an explanation, and each meaning must be the Japanese
manual's words. The page must load nothing,
throw nothing, fit a 360 px screen and print. The figures (page size, load
to ready, 100 AKs in the page and on the command line) are printed. The page
is opened from the disk and from a web server.

    /usr/bin/python3 page_test.py TAVRO SAMPLESDIR WEBBUILD
"""

import base64
import functools
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

tavro, samples, webbuild = (os.path.abspath(a) for a in sys.argv[1:4])
source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
template = os.path.join(webbuild, "tavro-checker.html")
failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def expect(what, got, want):
    if got != want:
        fail(f"{what}:\n  page: {got!r}\n  tavro: {want!r}")


def decode(data):
    return data.decode("cp932", "replace").replace("\r\n", "\n")


# The environment of every run: nothing of this machine's steers it.
ENV = {k: v for k, v in os.environ.items() if k not in ("TEMP", "QZ46", "JV_DAT", "JVF", "JV46", "TAVRO_QUIET")}
ENV.update(TAVRO_CONSOLE="sjis", LC_ALL="C.UTF-8", TZ="UTC")


def run(args, cwd):
    done = subprocess.run([tavro] + args, cwd=cwd, capture_output=True, env=ENV, timeout=60)
    return done


# ---- AK files ------------------------------------------------------------

def fields(data):
    """The AK file's text cut into fields and the separators between them."""
    return re.split(r"(,|\r\n)", data.decode("cp932"))


def changed(data, changes):
    parts = fields(data)
    for number, text in changes.items():
        parts[2 * (number - 1)] = text
    return "".join(parts).encode("cp932")


def sample(name):
    with open(os.path.join(samples, name), "rb") as f:
        return f.read()


def table():
    """The AK files of the table, by file name."""
    aks = {n: sample(n) for n in sorted(os.listdir(samples)) if n.endswith(".DAT")}
    blade = aks["BLADE.DAT"]
    aks.update({
        "HEAVY.DAT": changed(blade, {5: "2000"}),                 # weight above WEIGHTMAX
        "NOMD.DAT": changed(blade, {39: '""'}),                   # an MD without a name, with values
        "BADMD.DAT": changed(blade, {39: '"ＭＤ９"'}),            # an MD the catalogue lacks
        "MDLEVEL.DAT": changed(blade, {41: "9"}),                 # an MD value not the catalogue's
        "RENAMED.DAT": changed(blade, {3: '"ブレイド改"'}),        # a name the game log lacks
        "NEWPILOT.DAT": changed(blade, {6: '"ケイジ"'}),          # a pilot the game log lacks
        "RICH.DAT": changed(blade, {2: "9000"}),                  # money the log does not show
        "MTL.DAT": changed(blade, {352: "9999"}),                 # MTL above the log's
        "ATTACKS.DAT": changed(blade, {77: "99"}),                # attacks not the weapon data's (trace)
        # Neither weapon hits anything: no weapon opens the fight.
        "NOSHOT.DAT": changed(blade, {f: "0" for f in list(range(79, 88)) + list(range(118, 127))}),
        "UTF8AK.DAT": decode(blade).replace("\n", "\r\n").encode("utf-8"),
        "EMPTY.DAT": b"",
        "TEXT.DAT": "これは AK ではありません。\r\nただのメモです。\r\n".encode("utf-8"),
        "NOISE.DAT": random.Random(1).randbytes(3000),
        "MEGA.DAT": (b"0," * (1 << 19))[: 1 << 20],
        "notes.txt": blade,                                       # an AK under another name
    })
    return aks


def fuzzed(count):
    """Broken AK files: cut short, bytes changed, fields dropped or doubled."""
    rng = random.Random(20270102)
    bases = [sample(n) for n in sorted(os.listdir(samples)) if n.endswith(".DAT")]
    out = {}
    for i in range(count):
        data = bytearray(rng.choice(bases))
        how = i % 5
        if how == 0:
            data = data[: rng.randrange(len(data))]
        elif how == 1:
            for _ in range(rng.randrange(1, 20)):
                data[rng.randrange(len(data))] = rng.randrange(256)
        elif how == 2:
            parts = re.split(rb"(,)", bytes(data))
            k = rng.randrange(len(parts))
            del parts[k: k + rng.randrange(1, 40)]
            data = bytearray(b"".join(parts))
        elif how == 3:
            lines = bytes(data).split(b"\r\n")
            k = rng.randrange(len(lines))
            lines[k:k] = lines[k: k + rng.randrange(1, 10)]
            data = bytearray(b"\r\n".join(lines))
        else:
            cut = rng.randrange(len(data))
            data = data[:cut] + bytes(rng.randrange(256) for _ in range(rng.randrange(1, 200))) + data[cut:]
        out[f"FZ{i:03d}.DAT"] = bytes(data)
    return out


# ---- tournaments ---------------------------------------------------------

ALT_DEF = """MAX 40000          ; 機体価値上限
MIN 1000
WEIGHTMIN 100
WEIGHTMAX 3000
EXPMAX 10          ; 戦歴１０戦まで
WINMAX 5           ; 勝数５まで
SPDMIN 30          ; 反応速度下限
USEMAX 5           ; 使用回数上限
RANGE 3            ; 射程３まで
+ビームライフル    ; 必ず積む武器
""".replace("\n", "\r\n").encode("cp932")


def tournaments(root):
    """Each tournament's folder, the arguments that make its page, and how
    its page gets the game's data."""
    cup = os.path.join(root, "cup")
    os.makedirs(cup)
    for f in ("CUP.DEF", "GAME.LOG"):
        shutil.copy(os.path.join(samples, f), cup)
    shutil.copytree(os.path.join(samples, "DATA"), os.path.join(cup, "DATA"))
    alt = os.path.join(root, "alt")
    os.makedirs(alt)
    with open(os.path.join(alt, "ALT.DEF"), "wb") as f:
        f.write(ALT_DEF)
    shutil.copytree(os.path.join(samples, "DATA"), os.path.join(alt, "GAMEDATA"))
    # The page that asks is compared with tavro given the same folder.
    return [("cup", cup, ["CUP.DEF"], None, ["CUP.DEF"]),
            ("alt", alt, ["-WGAMEDATA", "ALT.DEF"], None, ["-WGAMEDATA", "ALT.DEF"]),
            ("ask", alt, ["ALT.DEF"], os.path.join(alt, "GAMEDATA"), ["-WGAMEDATA", "ALT.DEF"]),
            # The folder named by its absolute path, as the page's file system holds it too.
            ("absolute", alt, ["-W" + os.path.join(alt, "GAMEDATA"), "ALT.DEF"], None,
             ["-W" + os.path.join(alt, "GAMEDATA"), "ALT.DEF"])]


def reference(folder, args, name, data, scratch):
    """tavro itself on one AK file, in a copy of the tournament's folder."""
    work = tempfile.mkdtemp(dir=scratch)
    for entry in os.listdir(folder):
        src = os.path.join(folder, entry)
        (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(work, entry))
    # As the page does: a name that does not end in .DA? is checked as .DAT.
    akname = name if re.search(r"\.da.?$", name, re.I) else re.sub(r"\.[^.]*$", "", name) + ".DAT"
    with open(os.path.join(work, akname), "wb") as f:
        f.write(data)
    done = run(args + [akname], work)

    def read(n):
        p = os.path.join(work, n)
        return open(p, "rb").read() if os.path.exists(p) else None

    raw = {"console": done.stdout, "stderr": done.stderr, "errorReport": read("_TAVRO.ERR"),
           "listFile": read("_TAVRO.LST")}
    result = {k: decode(v or b"") for k, v in raw.items()}
    result["raw"] = raw
    shutil.rmtree(work)
    return result


def makepage(folder, args, out):
    done = run(["--checker-page", out] + args, folder)
    if done.returncode != 0 or not os.path.exists(out):
        fail(f"tavro --checker-page {' '.join(args)}: status {done.returncode}, {decode(done.stderr)}")
        return False
    return True


def url(path):
    return "file://" + urllib.parse.quote(path)


def openpage(browser, page):
    browser.open(url(page))
    state = browser.waitfor('document.body && document.body.dataset.state !== "loading" && document.body.dataset.state')
    return state


def check(browser, directory, names, timeout=300):
    """The page's results of the files `names` in `directory`, as picked."""
    before = browser.evaluate("window.tavroResults.length")
    browser.setfiles('input[type="file"]', [os.path.join(directory, n) for n in names])
    want = before + len(names)
    if not browser.waitfor(f'window.tavroResults.length === {want} && document.body.dataset.state === "ready"',
                           timeout):
        fail(f"the page did not check {len(names)} files")
    return json.loads(browser.evaluate(f"JSON.stringify(window.tavroResults.slice({before}))"))


def writeall(directory, files):
    os.makedirs(directory, exist_ok=True)
    for n, data in files.items():
        with open(os.path.join(directory, n), "wb") as f:
            f.write(data)


def compare(where, results, files, folder, args, scratch, kinds, decoded=True):
    """Each file's outputs in the page and from tavro: the bytes alike, and
    (for the table, whose texts are all Shift-JIS) the texts the browser
    decoded alike with those decoded here."""
    byname = {r["file"]: r for r in results}
    for name, data in files.items():
        r = byname.get(name)
        if r is None:
            fail(f"{where} {name}: no result")
            continue
        want = reference(folder, args, name, data, scratch)
        for key in ("console", "stderr", "errorReport", "listFile"):
            got = r["raw"][key]
            expect(f"{where} {name} {key} bytes", base64.b64decode(got) if got is not None else None,
                   want["raw"][key])
            if decoded:
                expect(f"{where} {name} {key}", r.get(key), want[key])
        for f in r["findings"] + r["consoleFindings"]:
            kinds.add(f["kind"])
            if f["kind"] == "other":
                fail(f"{where} {name}: a finding without an explanation: {f}")


# ---- the manual's words --------------------------------------------------

def manualtext():
    with open(os.path.join(source, "tavro.ja.1"), encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"\\f[BIRP]", "", text).replace("\\c", "").replace("\\-", "-").replace("\\(dq", '"')
    text = re.sub(r"^\.[A-Z]+ ?", "", text, flags=re.M)
    return re.sub(r"\s+", "", text)


def explanations():
    with open(template, encoding="utf-8") as f:
        page = f.read()
    block = re.search(r'<script type="application/json" id="tavro-explanations">(.*?)</script>', page, re.S)
    return json.loads(block.group(1))


def main():
    if not os.access(cdp.CHROMIUM, os.X_OK):
        print(f"FAIL: no {cdp.CHROMIUM} (the Debian package chromium)")
        return 1
    if not os.path.exists(template):
        print(f"FAIL: no page template {template} (make web)")
        return 1
    # The pages are made from the template beside the program: the one built.
    beside = os.path.join(os.path.dirname(tavro), "tavro-checker.html")
    if not os.path.exists(beside) or open(beside, "rb").read() != open(template, "rb").read():
        print(f"FAIL: {beside} is not {template} (make web puts it there)")
        return 1
    scratch = tempfile.mkdtemp(prefix="tavro-web-")
    try:
        return body(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def body(scratch):
    table_files = table()
    fuzz_files = fuzzed(300)
    writeall(os.path.join(scratch, "aks"), table_files)
    writeall(os.path.join(scratch, "fuzz"), fuzz_files)
    kinds = set()
    figures = {"page template bytes": os.path.getsize(template)}

    manual = manualtext()
    for e in explanations():
        for piece in re.split(r"\{[^}]*\}", e["means"]):
            if re.sub(r"\s+", "", piece) not in manual:
                fail(f"the meaning of {e['kind']} is not the manual's: {piece}")

    for where, folder, args, datafolder, refargs in tournaments(scratch):
        page = os.path.join(scratch, where + ".html")
        if not makepage(folder, args, page):
            continue
        figures[f"page bytes ({where})"] = os.path.getsize(page)
        # Everything the page needs is in it: no file of the tournament's
        # folder is there when it is opened.
        moved = page + ".alone.html"
        shutil.copy(page, moved)
        with cdp.Browser() as b:
            state = openpage(b, moved)
            if datafolder:
                expect(f"{where}: the page asks for the data folder", state, "ready")
                shown = b.evaluate('!document.getElementById("gamedata").hidden')
                expect(f"{where}: the folder picker is shown", shown, True)
                # The first input refuses to check before the folder is there.
                b.setfiles('input[type="file"]', [os.path.join(scratch, "aks", "BLADE.DAT")])
                b.waitfor('document.getElementById("state").classList.contains("bad")')
                expect(f"{where}: no check without the data folder", b.evaluate("window.tavroResults.length"), 0)
                # A folder without the catalogues is refused in words.
                lacking = os.path.join(scratch, "lacking")
                os.makedirs(lacking, exist_ok=True)
                shutil.copy(os.path.join(datafolder, "WEPON.DAT"), lacking)
                b.setfiles("#datafolder", [lacking])
                said = b.waitfor('document.getElementById("datastate").textContent')
                if "部品カタログ" not in (said or ""):
                    fail(f"{where}: a folder without catalogues is not refused in words: {said!r}")
                b.setfiles("#datafolder", [datafolder])
                b.waitfor('document.getElementById("datastate").textContent.includes("読みました")')
                b.waitfor("window.tavroWeapons")
            else:
                figures[f"load to ready, ms ({where})"] = round(b.evaluate("window.tavroReadyMs"))
            results = check(b, os.path.join(scratch, "aks"), list(table_files))
            compare(where, results, table_files, folder, refargs, scratch, kinds)
            # The weapon list is tavro's -CHK, line for line.
            weapons = b.evaluate("window.tavroWeapons") or []
            want = [l for l in decode(run(refargs + ["-CHK"], folder).stdout).split("\n") if " ; " in l]
            expect(f"{where}: the weapons allowed to open a fight", weapons, want)
            if not want:
                fail(f"{where}: tavro -CHK lists no weapon")
            if where == "cup":
                verdicts = {r["file"]: r["verdict"] for r in results}
                for name in ("EMPTY.DAT", "TEXT.DAT", "NOISE.DAT", "MEGA.DAT"):
                    expect(f"{name} is no AK in the page", verdicts.get(name), "unread")
                expect("BLADE passes in the page", verdicts.get("BLADE.DAT"), "pass")
                mega = b.evaluate('Array.from(document.querySelectorAll("article")).find(a => '
                                  'a.textContent.includes("MEGA.DAT")).textContent')
                if "大きすぎます" not in mega:
                    fail(f"a file of a megabyte is not called too large: {mega!r}")
                text = b.evaluate('Array.from(document.querySelectorAll("article")).find(a => '
                                  'a.textContent.includes("TEXT.DAT")).textContent')
                if "読めませんでした" not in text:
                    fail(f"a text that is no AK is not said to be unreadable: {text!r}")
                # A file far larger than any AK is refused before it is read.
                writeall(os.path.join(scratch, "huge"), {"HUGE.DAT": b"0," * (5 << 19)})
                huge = check(b, os.path.join(scratch, "huge"), ["HUGE.DAT"])
                expect("a file of 5 MB: refused in words", (huge[0]["verdict"], "大きすぎます" in huge[0].get("refused", "")),
                       ("unread", True))
                # The fuzz set: no exception, one result each, the same as tavro.
                start = time.monotonic()
                results = check(b, os.path.join(scratch, "fuzz"), list(fuzz_files))
                figures["300 broken AKs in the page, s"] = round(time.monotonic() - start, 2)
                compare("fuzz", results, fuzz_files, folder, refargs, scratch, set(), decoded=False)
                # 100 AKs through the page, and through the program.
                hundred = {f"P{i:03d}.DAT": table_files[n] for i, n in
                           enumerate(sorted(n for n in table_files if n.endswith(".DAT"))[:10] * 10)}
                writeall(os.path.join(scratch, "hundred"), hundred)
                start = b.evaluate("performance.now()")
                check(b, os.path.join(scratch, "hundred"), list(hundred))
                figures["100 AKs in the page, ms"] = round(b.evaluate("performance.now()") - start)
                work = os.path.join(scratch, "cli100")
                shutil.copytree(folder, work)
                writeall(work, hundred)
                start = time.monotonic()
                run(args, work)
                figures["100 AKs in one tavro run, ms"] = round((time.monotonic() - start) * 1000)
                start = time.monotonic()
                for n in hundred:
                    run(args + [n], work)
                figures["100 tavro runs of one AK, ms"] = round((time.monotonic() - start) * 1000)
                # A phone's screen: nothing wider than 360 px but the
                # report's own lines, which scroll in their boxes.
                b.call("Emulation.setDeviceMetricsOverride", session=True, width=360, height=740,
                       deviceScaleFactor=2, mobile=True)
                width = b.evaluate("document.documentElement.scrollWidth")
                if width > 360:
                    fail(f"the page is {width} px wide on a 360 px screen")
                b.call("Emulation.setDeviceMetricsOverride", session=True, width=760, height=1100,
                       deviceScaleFactor=1, mobile=False)
                # Printed, both tabs show.
                b.call("Emulation.setEmulatedMedia", session=True, media="print")
                shown = b.evaluate('getComputedStyle(document.getElementById("weapons")).display')
                if shown == "none":
                    fail("the weapon list does not print")
                b.call("Emulation.setEmulatedMedia", session=True, media="")
            for name, got in (("exceptions", b.exceptions), ("console errors", b.errors)):
                if got:
                    fail(f"{where}: {name}: {got}")
            # The module's own data: address is read in place, from the page.
            others = [u for u in b.requests if u != url(moved) and not u.startswith("data:")]
            if others:
                fail(f"{where}: the page loaded {others}")
            if where == "cup":
                # The README's picture: the page after a few AKs.
                with cdp.Browser(width=760, height=900) as shot:
                    openpage(shot, moved)
                    check(shot, os.path.join(scratch, "aks"), ["KAISER.DAT", "BLADE.DAT"])
                    shot.screenshot(os.path.join(webbuild, "checker-screenshot.png"))

    missing = {e["kind"] for e in explanations()} - kinds
    if missing:
        fail(f"finding kinds no AK of the table showed: {sorted(missing)}")

    # From a web server as from the disk: the page alone is fetched.
    served = os.path.join(scratch, "served")
    os.makedirs(served)
    shutil.copy(os.path.join(scratch, "cup.html"), os.path.join(served, "index.html"))
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=served)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        with cdp.Browser() as b:
            b.open(address)
            expect("served: the page is ready", b.waitfor(
                'document.body && document.body.dataset.state !== "loading" && document.body.dataset.state'), "ready")
            got = check(b, os.path.join(scratch, "aks"), ["KAISER.DAT"])
            # Dropped on the page, a file is checked once.
            b.drop("#drop", [os.path.join(scratch, "aks", "BLADE.DAT")])
            b.waitfor('window.tavroResults.length >= 2 && document.body.dataset.state === "ready"')
            time.sleep(0.5)
            expect("served: a dropped file, checked once",
                   b.evaluate("window.tavroResults.map(r => [r.file, r.verdict])"),
                   [["KAISER.DAT", "fail"], ["BLADE.DAT", "pass"]])
            expect("served: KAISER's finding", [f["lines"] for f in got[0]["findings"]], [["機体価値が違います。  21570Cr"]])
            fetched = [u for u in b.requests if not u.startswith("data:")]
            expect("served: what the page fetched", fetched, [address])
            expect("served: exceptions and errors", (b.exceptions, b.errors), ([], []))
    finally:
        server.shutdown()

    # The template alone says it has no tournament, and tavro without its
    # template says so.
    with cdp.Browser() as b:
        expect("the template alone", openpage(b, template), "error")
    alone = os.path.join(scratch, "bin")
    os.makedirs(alone)
    shutil.copy(tavro, alone)
    done = subprocess.run([os.path.join(alone, "tavro"), "--checker-page", "x.html", "CUP.DEF"],
                          cwd=os.path.join(scratch, "cup"), capture_output=True, env=ENV)
    expect("tavro without the template: status", done.returncode, 1)
    expect("tavro without the template: stderr", decode(done.stderr),
           "tavro: --checker-page: this tavro has no page template (tavro-checker.html, built by make web)\n")
    # Installed, the program finds it in share/tavro beside its bin.
    prefix = os.path.join(scratch, "usr")
    os.makedirs(os.path.join(prefix, "bin"))
    os.makedirs(os.path.join(prefix, "share", "tavro"))
    shutil.copy(tavro, os.path.join(prefix, "bin"))
    shutil.copy(template, os.path.join(prefix, "share", "tavro"))
    done = subprocess.run([os.path.join(prefix, "bin", "tavro"), "--checker-page", "y.html", "CUP.DEF"],
                          cwd=os.path.join(scratch, "cup"), capture_output=True, env=ENV)
    expect("installed tavro: status", (done.returncode, decode(done.stderr)), (0, ""))

    print("checker page figures:")
    for k, v in figures.items():
        print(f"  {k}: {v}")
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("checker page: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
