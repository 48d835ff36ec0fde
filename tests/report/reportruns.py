"""Runs of the built tavro on copies of the sample tournament, for the
report tests: each run in a fresh directory, its report read back."""

import json
import os
import shutil
import subprocess
import tempfile

# The players' AK data files, in the order they arrived (one a day from
# 12 October 2026, 20:00 UTC).
ENTRIES = ["LANCER", "BLADE", "TITAN", "VIPER", "FALCON", "HORNET", "KAISER", "COBRA",
           "BARON", "ARROW", "AEGIS", "RAVEN", "GHOST", "RELIC", "NITRO"]


def environment(extra=None):
    env = {"TZ": "UTC", "PATH": "/usr/bin:/bin"}
    for keep in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if keep in os.environ:
            env[keep] = os.environ[keep]
    env.update(extra or {})
    return env


def tournament(samples, work, entries=True, mail=False, files=None):
    """The sample tournament in the directory `work`, with `files` (name:
    text) written in Shift-JIS beside it."""
    shutil.copytree(os.path.join(samples, "DATA"), os.path.join(work, "DATA"))
    for name in ("CUP.DEF", "GAME.LOG"):
        shutil.copy(os.path.join(samples, name), work)
    if entries:
        for day, ak in enumerate(ENTRIES, start=12):
            path = os.path.join(work, ak + ".DAT")
            shutil.copy(os.path.join(samples, ak + ".DAT"), path)
            stamp = 1791835200 + (day - 12) * 86400  # 2026-10-12 20:00 UTC
            os.utime(path, (stamp, stamp))
    if mail:
        shutil.copy(os.path.join(samples, "MAIL.TXT"), work)
        os.mkdir(os.path.join(work, "DOWN"))
    for name, text in (files or {}).items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp932"))


def run(tavro, work, args, stdin=b""):
    done = subprocess.run([tavro] + args, cwd=work, input=stdin, capture_output=True,
                          env=environment(), timeout=120)
    return done


def cp932(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932").replace("\r\n", "\n")


def report(work, name):
    with open(os.path.join(work, name), encoding="utf-8") as f:
        return json.load(f)


class Scratch:
    """A directory removed afterwards."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="tavro-report-")
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
