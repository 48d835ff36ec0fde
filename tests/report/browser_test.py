"""The HTML report as a person sees it in a real browser (Debian's headless
chromium): the summary counts, one row per passing AK in the order of the
run's list file, the value column re-sorting the table at a click, a page
that fits a phone, and names from AK files shown as text, never run. Takes
a screenshot of the sample tournament's report.

    /usr/bin/python3 browser_test.py TAVRO SAMPLESDIR HARNESS SCREENSHOT
"""

import html.parser
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

import reportruns

CHROMIUM = "/usr/bin/chromium"
tavro, samples, harness, screenshot, gentournament = sys.argv[1:6]
bigharness = os.path.join(os.path.dirname(os.path.abspath(harness)), "bigpage.html")

if not os.access(CHROMIUM, os.X_OK):
    print(f"browser test skipped: no {CHROMIUM} (the Debian package chromium; make test installs it as root)")
    sys.exit(77)


def chromium(*args):
    profile = tempfile.mkdtemp(prefix="tavro-chromium-")
    try:
        command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}"]
        # The sandbox needs a user of its own; as root it cannot start.
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        # A home of its own, so that the browser leaves nothing behind; the
        # user's own fonts stay in sight.
        fonts = os.environ.get("XDG_DATA_HOME", os.path.expanduser("~/.local/share"))
        done = subprocess.run(command + list(args), capture_output=True, timeout=180,
                              env=dict(os.environ, HOME=profile, XDG_DATA_HOME=fonts))
        return done.stdout.decode("utf-8", "replace")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


class PreText(html.parser.HTMLParser):
    """The text of the dumped harness page's <pre id="out">."""

    def __init__(self):
        super().__init__()
        self.inside = False
        self.text = ""

    def handle_starttag(self, tag, attrs):
        self.inside = tag == "pre" and ("id", "out") in attrs

    def handle_endtag(self, tag):
        self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.text += data


def seen(page, through=None):
    """What the harness (`through`, else the sample's) saw of the report
    page at `page`. The big page's harness measures time: it runs in real
    time, not in the browser's virtual time."""
    url = "file://" + urllib.parse.quote(os.path.abspath(through or harness)) + "#" + urllib.parse.quote(
        "file://" + os.path.abspath(page), safe="")
    timing = [] if through else ["--virtual-time-budget=10000"]
    dom = chromium("--allow-file-access-from-files", *timing, "--dump-dom", url)
    parser = PreText()
    parser.feed(dom)
    try:
        return json.loads(parser.text)
    except ValueError:
        raise SystemExit(f"the harness saw nothing of {page}: {dom[:500]!r}")


failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def listed_ids(work):
    """The IDs of the list file, in its order (sorted or not, the ID stands
    at bytes 3 to 10 of each line)."""
    with open(os.path.join(work, "_TAVRO.LST"), "rb") as f:
        lines = f.read().split(b"\r\n")
    lines = [line for line in lines if line and not line.startswith("ソート".encode("cp932"))]
    return [line[3:11].decode("cp932").strip() for line in lines]


def generated_ids(work):
    """The IDs of a generated tournament's list file, in its order: past
    the ninth place the labels grow and move the columns, but each such ID
    is a letter and seven digits."""
    with open(os.path.join(work, "_TAVRO.LST"), "rb") as f:
        return [m.group(1).decode() for m in re.finditer(rb"^.{2,7}? ([A-Z][0-9]{7}) ", f.read(), re.M)]


def number(text):
    return int(text.replace(",", ""))


# The sample tournament in each sort order of the list file.
for sortarg in ([], ["-S0"], ["-S2"], ["-S3"]):
    with reportruns.Scratch() as work:
        reportruns.tournament(samples, work)
        done = reportruns.run(tavro, work, sortarg + ["CUP.DEF", "--report", "report.html"])
        mode = " ".join(sortarg) or "default"
        expect(f"{mode}: exit status", done.returncode, 0)
        page = seen(os.path.join(work, "report.html"))
        if "error" in page:
            failures.append(f"{mode}: the harness failed: {page['error']}")
            continue
        ids = listed_ids(work)
        expect(f"{mode}: counts", {k: page["counts"].get(k) for k in ("files-seen", "files-passed", "files-refused")},
               {"files-seen": "15", "files-passed": str(len(ids)), "files-refused": str(15 - len(ids))})
        expect(f"{mode}: rows in the list file's order", [r["ID"] for r in page["rows"]], ids)
        values = [number(r["価値 (Cr)"]) for r in page["byvalue"]]
        expect(f"{mode}: a click on value sorts by value", values, sorted(values))
        expect(f"{mode}: the same rows after the click", sorted(r["ID"] for r in page["byvalue"]), sorted(ids))
        expect(f"{mode}: the value header shows the order", page["byvaluesort"]["value"], "ascending")
        expect(f"{mode}: the place header no longer does", page["byvaluesort"]["place"], None)
        expect(f"{mode}: a second click reverses it", [number(r["価値 (Cr)"]) for r in page["byvaluedown"]],
               sorted(values, reverse=True))
        expect(f"{mode}: the place column restores the run's order", [r["ID"] for r in page["backtoplace"]], ids)
        if not sortarg:
            expect("lang", page["lang"], "ja")
            expect("charset", page["charset"], "UTF-8")
            expect("weight with its thousands separator", page["rows"][3]["重量"], "1,118")
            expect("no warning on a run that came to its end", page["warn"], None)
            expect("first row", page["rows"][0],
                   {"順位": "1", "No.": "10", "ID": "LANCER", "機体名": "ランサー", "パイロット": "ソウマ",
                    "備考": "チーム赤", "価値 (Cr)": "14,450", "重量": "905", "到着": "2026-10-12 20:00"})
            expect("refused AKs", [r["heading"].split()[1] for r in page["refused"]],
                   ["AEGIS", "ARROW", "BARON", "COBRA", "GHOST", "HORNET", "KAISER", "NITRO", "RELIC", "TITAN",
                    "VIPER"])
            arrow = page["refused"][1]["findings"]
            expect("ARROW's console finding", [f.split("\n")[0].rstrip() for f in arrow],
                   ["第一使用タイプ違反。  1)レールガン                      射Ｒ"])
            expect("nothing from outside the page", page["external"], 0)
            if "IPAexGothic" not in page["fonts"] or "Meiryo" not in page["fonts"]:
                failures.append(f"font stack: {page['fonts']}")
            phone = page["phone"]
            if phone["pagewidth"] > phone["width"]:
                failures.append(f"on a phone the page is {phone['pagewidth']}px wide in {phone['width']}px")
            if phone["headerwidth"] <= 0:
                failures.append("on a phone the value header cannot be clicked")
            if "LANCER" not in phone["firstrow"]:
                failures.append(f"on a phone the first row shows {phone['firstrow']!r}")
            os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
            chromium("--hide-scrollbars", "--window-size=1000,1500", f"--screenshot={os.path.abspath(screenshot)}",
                     "file://" + os.path.join(work, "report.html"))
            if not os.path.exists(screenshot) or os.path.getsize(screenshot) < 10000:
                failures.append(f"no screenshot in {screenshot}")

# A run that stopped says why, and with what status.
with reportruns.Scratch() as work:
    reportruns.tournament(samples, work)
    done = reportruns.run(tavro, work, ["CUP.DEF", "-LNOLOG.LOG", "--report", "report.html"])
    expect("stopped: exit status", done.returncode, 255)
    page = seen(os.path.join(work, "report.html"))
    expect("stopped: the warning", page.get("warn"),
           "この実行は途中で終わりました（終了コード 255）。理由: NOLOG.LOG: No such file or directory。"
           "ここにあるのはそれまでの結果です。")

# The AKs of a mail: whose entry each was, and a returned mail's AK going
# nowhere.
with reportruns.Scratch() as work:
    reportruns.tournament(samples, work, entries=False, mail=True)
    done = reportruns.run(tavro, work, ["-MMAIL.TXT", "DOWN\\", "CUP.DEF", "--report", "report.html"])
    expect("mail: exit status", done.returncode, 0)
    rows = seen(os.path.join(work, "report.html"))["mailrows"]
    expect("mail: the AKs", [(r["ID"], r["結果"], r["保存先"]) for r in rows],
           [("JAVELIN", "保存", "DOWN\\JAVELIN.DAT"), ("GRIFFON", "保存", "DOWN\\GRIFFON.DAT"),
            ("MIRAGE", "返却メールのため見送り", ""), ("ZEPHYR", "不合格", "DOWN\\ZEPHYR.DAT"),
            ("JAVELIN", "保存", "DOWN\\JAVELIN.DAT"), ("SABER", "保存", "DOWN\\SABER.DAT")])
    expect("mail: the sender and date of ZEPHYR's mail", (rows[3].get("差出人"), rows[3].get("日付")),
           ("ｶｴﾃﾞ", "2026-11-03 08:30"))
    expect("mail: no subject where the mail file carries none", "件名" in rows[0], False)

# The print style: A4 paper, as the browser prints it, and the refused AKs
# from a new page.
with reportruns.Scratch() as work:
    reportruns.tournament(samples, work)
    reportruns.run(tavro, work, ["CUP.DEF", "--report", "report.html"])
    pdf = os.path.join(work, "report.pdf")
    chromium("--no-pdf-header-footer", f"--print-to-pdf={pdf}", "file://" + os.path.join(work, "report.html"))
    with open(pdf, "rb") as f:
        boxes = set(re.findall(rb"/MediaBox\s*\[\s*0 0 ([0-9.]+) ([0-9.]+)\s*\]", f.read()))
    sizes = {(round(float(w)), round(float(h))) for w, h in boxes}
    expect("printed on A4 (points)", sizes, {(595, 842)})
    page = seen(os.path.join(work, "report.html"))
    expect("print style: the refused AKs start a page", page["refusedbreak"], "page")

# A big tournament's page, beside a small one's.
for n in (100, 10000):
    with reportruns.Scratch() as work:
        subprocess.run([gentournament, os.path.join(work, "t"), str(n)], check=True, capture_output=True)
        where = os.path.join(work, "t")
        done = reportruns.run(tavro, where, ["AK\\*.DAT", "CUP.DEF", "-WDATA", "--report", "r.html"])
        expect(f"{n}: exit status", done.returncode, 0)
        ids = generated_ids(where)
        listed = len(ids)
        page = seen(os.path.join(where, "r.html"), bigharness)
        if "error" in page:
            failures.append(f"{n}: the harness failed: {page['error']}")
            continue
        print(f"{n} AKs: page of {os.path.getsize(os.path.join(where, 'r.html'))} bytes, "
              f"first screen after {page['opened']:.0f} ms, re-sorted in {page['sorted']:.0f} ms")
        if page["opened"] is None or page["opened"] >= 2000:
            failures.append(f"{n}: the first screen took {page['opened']} ms")
        if page["sorted"] >= 500:
            failures.append(f"{n}: re-sorting took {page['sorted']} ms")
        shown = min(listed, 100)
        expect(f"{n}: rows on the first screen", page["rows"], shown)
        expect(f"{n}: the pager", page["pager"], f"1–{shown} / {listed}")
        expect(f"{n}: sorted by value", (page["sortedrows"], page["sortedup"]), (shown, True))
        expect(f"{n}: the next page", page["nextpage"], list(range(101, min(listed, 200) + 1)) or list(range(1, listed + 1)))
        if page["printed"] != ids:
            failures.append(f"{n}: printing drew {len(page['printed'])} rows, not the {listed} of the list file")
        expect(f"{n}: after printing, a page again", page["afterprint"], shown)
        expect(f"{n}: the search box finds the last AK", page["found"], [page["wanted"]])
        expect(f"{n}: the heading counts what was found", page["foundhead"].endswith(f"（1 / {listed}）"), True)
        expect(f"{n}: an empty search shows all again", page["cleared"], shown)

# Texts of AK files that are markup: one AK passes, one is refused.
SCRIPT = "<script>parent.x=1</script>"
IMAGE = "<img src onerror=parent.y=1>"
with reportruns.Scratch() as work:
    reportruns.tournament(samples, work, entries=False)
    for source, target in (("LANCER", "HOSTILE"), ("KAISER", "HOSTILER")):
        with open(os.path.join(samples, source + ".DAT"), "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[1] = b'"' + SCRIPT.encode() + b'"'
        lines[4] = b'"' + IMAGE.encode() + b'"'
        with open(os.path.join(work, target + ".DAT"), "wb") as f:
            f.write(b"\r\n".join(lines))
    done = reportruns.run(tavro, work, ["CUP.DEF", "--report", "report.html"])
    expect("hostile: exit status", done.returncode, 0)
    page = seen(os.path.join(work, "report.html"))
    expect("hostile: the passing AK's name", [(r["ID"], r["機体名"], r["パイロット"]) for r in page["rows"]],
           [("HOSTILE", SCRIPT, IMAGE)])
    expect("hostile: the refused AK's name", [(r["name"], r["pilot"]) for r in page["refused"]], [(SCRIPT, IMAGE)])
    expect("hostile: scripts on the page (its data and its code)", page["scripts"], 3)
    expect("hostile: images on the page", page["images"], 0)
    expect("hostile: what ran", page["hostile"], {"x": None, "y": None})

for f in failures:
    print(f)
print(f"browser test: {len(failures)} failures")
sys.exit(1 if failures else 0)
