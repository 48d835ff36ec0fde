#!/usr/bin/env python3
"""Writes an mbox of N messages, one AK each, to the file OUT, with Python's
email package and mailbox module:

    python3 genmbox.py N OUT

The messages take turns at the encodings Japanese mail arrives in: the AK
pasted into an ISO-2022-JP text, a UTF-8 text in quoted-printable, a UTF-8
text in base64, an EUC-JP text, and attached as a Shift-JIS file in base64.
Every tenth AK is a repeat of an earlier one, as in genmail.py.
"""
import email.utils
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email.header import Header
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import genmail  # noqa: E402
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))


def body(n, text):
    kind = n % 5
    if kind == 0:
        return MIMEText(text, "plain", "iso-2022-jp")
    if kind == 1:
        return mailparts.qp_text(text)
    if kind == 2:
        return MIMEText(text, "plain", "utf-8")
    if kind == 3:
        m = MIMEText("", "plain", "utf-8")
        m.set_payload(text.encode("euc-jp"))
        m.replace_header("Content-Type", 'text/plain; charset="euc-jp"')
        m.replace_header("Content-Transfer-Encoding", "8bit")
        return m
    m = MIMEMultipart("mixed", boundary="==bench-%d==" % n)
    m.attach(MIMEText("機体データを添付します。\n", "plain", "utf-8"))
    m.attach(mailparts.ak_attachment(text, "機体%d.DAT" % n))
    return m


def main():
    count, out = int(sys.argv[1]), sys.argv[2]
    if os.path.exists(out):
        os.remove(out)
    box = mailbox.mbox(out)
    start = datetime(2026, 1, 1, 9, 0, tzinfo=JST)
    for n in range(1, count + 1):
        ident = n - 7 if n % 10 == 0 and n > 7 else n
        pilot = genmail.PILOTS[ident % len(genmail.PILOTS)]
        aktext = "".join(genmail.ak_lines(ident, pilot))
        m = body(n, aktext)
        sender = genmail.SENDERS[n % len(genmail.SENDERS)]
        m["From"] = email.utils.formataddr((sender, "player%d@example.jp" % (n % 50)), "iso-2022-jp")
        m["To"] = "cup@example.net"
        m["Subject"] = Header("エントリー %d" % n, "iso-2022-jp")
        when = start + timedelta(minutes=7 * n)
        m["Date"] = email.utils.format_datetime(when)
        m["Message-ID"] = "<bench.%d@example.jp>" % n
        entry = mailbox.mboxMessage(m)
        entry.set_from("player%d@example.jp" % (n % 50), when.astimezone(timezone.utc).timetuple())
        box.add(entry)
    box.close()


if __name__ == "__main__":
    main()
