#!/usr/bin/env python3
"""Writes an mbox that is large by its count of parts or of messages, made
by Python's email package, to PATH.

    python3 crowded_mbox.py PATH parts N     three mails, the second of N parts
    python3 crowded_mbox.py PATH messages N  N small mails, every 1000th with an AK
    python3 crowded_mbox.py PATH quoted 1    a mail that quotes a captured mail's header

"parts": the first and third mails carry an AK (FIRST, AFTER); the second
has an AK (EARLY) in its first part, then N tiny text parts, then an AK
(LATE) in its last. Its parts are flattened by the email package once and
written N times: the same bytes the package writes for a mail of N parts,
without holding N parts in Python's memory.

"messages": chat of fifty players, each mail a few lines, written as the
email package flattens them; every 1000th mail carries an AK whose ID is
AK and the mail's number.
"""
import email.generator
import email.utils
import io
import os
import sys
from datetime import datetime, timedelta, timezone
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import aklines  # noqa: E402

JST = timezone(timedelta(hours=9))


def aktext(ident):
    return "".join(aklines.ak_lines(ident, "ケイ", "テスト"))


def head(msg, number, sender):
    msg["From"] = email.utils.formataddr((sender, sender.lower() + "@example.jp"))
    msg["To"] = "cup@example.net"
    msg["Subject"] = "entry %d" % number
    msg["Date"] = email.utils.format_datetime(datetime(2026, 11, 1 + number % 28, 9, 0, tzinfo=JST))
    msg["Message-ID"] = "<crowded.%d@example.jp>" % number
    return msg


def flat(msg):
    out = io.BytesIO()
    email.generator.BytesGenerator(out, mangle_from_=True).flatten(msg, unixfrom=False)
    return out.getvalue()


def mboxed(msg):
    return b"From cup@example.net Mon Nov  2 09:00:00 2026\n" + flat(msg) + b"\n"


def parts(out, count):
    out.write(mboxed(head(MIMEText(aktext("FIRST"), "plain", "iso-2022-jp"), 1, "TARO")))
    # The mail of many parts: its first and last parts as the package makes
    # them in place, the tiny one between written `count` times.
    early, tiny, late = (MIMEText(aktext("EARLY"), "plain", "iso-2022-jp"), MIMEText("x\n", "plain", "us-ascii"),
                         MIMEText(aktext("LATE"), "plain", "iso-2022-jp"))
    whole = head(MIMEMultipart(), 2, "JIRO")
    for part in (early, tiny, late):
        whole.attach(part)
    text = flat(whole)
    boundary = ("\n--" + whole.get_boundary() + "\n").encode()
    top, first, middle, last = text.split(boundary)
    out.write(b"From cup@example.net Mon Nov  2 09:00:00 2026\n" + top + boundary + first)
    for _ in range(count):
        out.write(boundary + middle)
    out.write(boundary + last + b"\n")
    out.write(mboxed(head(MIMEText(aktext("AFTER"), "plain", "iso-2022-jp"), 3, "HANAKO")))


def messages(out, count):
    chat = [mboxed(head(MIMEText("hello from player %d, nothing attached this time.\n" % k * 12, "plain",
                                 "us-ascii"), k, "P%02d" % k)) for k in range(50)]
    for n in range(count):
        if n % 1000 == 999:
            out.write(mboxed(head(MIMEText(aktext("AK%d" % n), "plain", "iso-2022-jp"), n, "KEI")))
        else:
            out.write(chat[n % 50])


def quoted(out, _):
    """A mail whose text quotes the header line of a captured mail, with
    an AK (QUOTED) attached: the quoted line dates the AK, as in any
    captured mail."""
    whole = head(MIMEMultipart(), 5, "KEN")
    whole.attach(MIMEText("前のメールです。\nmail 26/10/01 10:00 KEN\n", "plain", "iso-2022-jp"))
    ak = MIMEText(aktext("QUOTED"), "plain", "iso-2022-jp")
    ak.add_header("Content-Disposition", "attachment", filename="QUOTED.DAT")
    whole.attach(ak)
    out.write(mboxed(whole))


def main():
    path, kind, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(path, "wb") as out:
        {"parts": parts, "messages": messages, "quoted": quoted}[kind](out, count)


if __name__ == "__main__":
    main()
