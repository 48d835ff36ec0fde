"""The JSON report of every kind of run is valid by report.schema.json, and
its counts agree with its AKs; the page of each run is written whole; the
schema itself is valid and refuses documents that break it.

    /usr/bin/python3 schema_test.py TAVRO SAMPLESDIR SCHEMA
"""

import copy
import json
import os
import sys

import reportruns

try:
    import jsonschema
except ImportError:
    print("schema test skipped: python3-jsonschema is not installed")
    sys.exit(77)

tavro, samples, schemafile = sys.argv[1:4]
with open(schemafile, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

failures = []


def check(name, doc):
    errors = sorted(validator.iter_errors(doc), key=lambda e: list(e.path))
    for e in errors:
        failures.append(f"{name}: {list(e.path)}: {e.message}")
    # The counts are those of the AKs listed.
    aks = doc["aks"]
    # An AK whose fate the run did not settle (it ended first) is not counted.
    files = [a["outcome"] for a in aks if a["source"] == "file" and a["outcome"]]
    counts = doc["summary"]["akFiles"]
    if counts["seen"] != len(files):
        failures.append(f"{name}: {counts['seen']} files seen, {len(files)} listed")
    for key in ("passed", "refused", "listed", "notRead"):
        if counts[key] != files.count(key):
            failures.append(f"{name}: akFiles.{key} {counts[key]}, AKs {files.count(key)}")
    mail = doc["summary"]["mail"]
    if mail is not None:
        fates = [a["outcome"] for a in aks if a["source"] == "mail"]
        if mail["found"] != len(fates):
            failures.append(f"{name}: {mail['found']} found, {len(fates)} listed")
        for key, n in mail.items():
            if key != "found" and n != fates.count(key):
                failures.append(f"{name}: mail.{key} {n}, AKs {fates.count(key)}")
    # The list file's lines are the AK data files that passed or were
    # listed unchecked, each once.
    order = doc["listOrder"]
    if sorted(order) != [i for i, a in enumerate(aks) if a["source"] == "file" and a["outcome"] in ("passed", "listed")]:
        failures.append(f"{name}: listOrder {order} is not the listed AKs")
    written = sum(1 for a in aks for f in a["findings"] if f["origin"] == "errorReport" and f["written"])
    if written != doc["summary"]["errorReportEntries"]:
        failures.append(f"{name}: {doc['summary']['errorReportEntries']} entries, {written} findings")
    return doc


# Every kind of run: (name, what the directory holds, arguments, typed input).
RUNS = [
    ("check", {}, ["CUP.DEF"], b""),
    ("unsorted", {}, ["-S0", "CUP.DEF"], b""),
    ("by value", {}, ["-S2", "CUP.DEF"], b""),
    ("by ID", {}, ["-S3", "CUP.DEF"], b""),
    ("no weapon data", {}, ["-W", "-S3"], b""),
    ("weapon list", {"entries": False}, ["-CHK", "CUP.DEF"], b""),
    ("download", {"mail": True}, ["-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"], b""),
    ("prompted", {"mail": True, "entries": False}, ["MAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"], b"1,3-4\n"),
    ("prompted, none chosen", {"mail": True, "entries": False}, ["MAIL.TXT", "DOWN\\", "CUP.DEF"], b""),
    ("numbered", {"mail": True, "entries": False}, ["-NMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "-W"], b"2-\n"),
    # The pilot line of a definition file: -PILOT upper-cases its name.
    ("pilot", {"mail": True, "entries": False, "files": {"PILOT.DEF": "PILOT ナギ\n"}},
     ["-MMAIL.TXT", "DOWN\\", "PILOT.DEF", "-W"], b""),
    ("fatal", {}, ["CUP.DEF", "-LNOLOG.LOG"], b""),
    ("usage", {"entries": False}, [], b""),
]

docs = {}
for name, holds, args, typed in RUNS:
    with reportruns.Scratch() as work:
        reportruns.tournament(samples, work, **holds)
        # The page of the same run too: it is made from the same document.
        done = reportruns.run(tavro, work, ["--report", "r.json", "--report", "r.html"] + args, typed)
        if done.returncode not in (0, 255) or b"report" in done.stderr:
            failures.append(f"{name}: exit {done.returncode}, {done.stderr!r}")
        try:
            docs[name] = check(name, reportruns.report(work, "r.json"))
            with open(os.path.join(work, "r.html"), encoding="utf-8") as f:
                if not f.read().rstrip().endswith("</html>"):
                    failures.append(f"{name}: the page is cut short")
        except (OSError, ValueError) as e:
            failures.append(f"{name}: no report ({e}); exit {done.returncode}, {done.stderr!r}")

if "pilot" in docs and [a["outcome"] for a in docs["pilot"]["aks"]] != ["superseded", "saved"]:
    failures.append(f"pilot: {[a['outcome'] for a in docs['pilot']['aks']]}")
if "fatal" in docs and docs["fatal"]["run"]["completed"]:
    failures.append("fatal: the run is said to have completed")
if "fatal" in docs and docs["fatal"]["run"]["stopReason"] != "NOLOG.LOG: No such file or directory":
    failures.append(f"fatal: stopped for {docs['fatal']['run']['stopReason']!r}")
if "download" in docs:
    returned = [a for a in docs["download"]["aks"] if a["outcome"] == "returned"]
    if not returned or any(a["file"] is not None for a in returned):
        failures.append(f"download: returned AKs {returned}")
    mails = [a["mail"] for a in docs["download"]["aks"] if a["source"] == "mail"]
    if not mails or any(m is None or not m["sender"] or not m["date"] for m in mails):
        failures.append(f"download: the mails of its AKs {mails}")

# The schema is no formality: documents that break it are refused.
base = docs["check"]
broken = []
doc = copy.deepcopy(base); del doc["summary"]["akFiles"]["passed"]; broken.append(("a count missing", doc))
doc = copy.deepcopy(base); doc["aks"][0]["outcome"] = "accepted"; broken.append(("an unknown outcome", doc))
doc = copy.deepcopy(base); doc["aks"][0]["colour"] = "red"; broken.append(("an unknown field", doc))
doc = copy.deepcopy(base); doc["aks"][0]["findings"][0]["details"] = "x"; broken.append(("details not a list", doc))
doc = copy.deepcopy(base); doc["run"]["date"] = "yesterday"; broken.append(("a date that is none", doc))
doc = copy.deepcopy(base); doc["summary"]["akFiles"]["seen"] = -1; broken.append(("a negative count", doc))
doc = copy.deepcopy(base); doc["listOrder"].append(-1); broken.append(("a list index that is none", doc))
doc = copy.deepcopy(base); doc["aks"][0]["place"] = 1; broken.append(("the place of version 1", doc))
doc = copy.deepcopy(base); doc["version"] = 1; broken.append(("version 1", doc))
for what, doc in broken:
    if validator.is_valid(doc):
        failures.append(f"the schema lets through {what}")

for f in failures:
    print(f)
print(f"schema test: {len(RUNS)} reports and {len(broken)} broken documents, {len(failures)} failures")
sys.exit(1 if failures else 0)
