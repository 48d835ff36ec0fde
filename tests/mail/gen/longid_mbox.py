#!/usr/bin/env python3
"""Writes an mbox of three entry mails, made by Python's email package, to
PATH: each carries one AK attached as its player sends it, and the second's
AK states an ID of 17 bytes, which no AK record holds.

    python3 longid_mbox.py PATH
"""
import email.utils
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email.mime.multipart import MIMEMultipart

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import aklines  # noqa: E402
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))
SENDINGS = [
    ("TARO", "taro@example.jp", "AK000001", "ケイ", 10),
    ("HANAKO", "hanako@example.jp", "ABCDEFGHIJKLMNOPQ", "ゲン", 11),
    ("JIRO", "jiro@example.jp", "AK000003", "ジョウ", 12),
]


def main():
    box = mailbox.mbox(sys.argv[1], create=True)
    for n, (name, address, ident, pilot, day) in enumerate(SENDINGS, 1):
        msg = MIMEMultipart(boundary="==entry-%d==" % n)
        msg["From"] = email.utils.formataddr((name, address))
        msg["To"] = "cup@example.net"
        msg["Subject"] = "entry %d" % n
        msg["Date"] = email.utils.format_datetime(datetime(2026, 11, day, 21, 30, tzinfo=JST))
        msg["Message-ID"] = "<entry.%d@example.jp>" % n
        msg.attach(mailparts.qp_text("My AK is attached.\n"))
        aktext = "".join(aklines.ak_lines(ident, pilot, "ブレイド"))
        msg.attach(mailparts.ak_attachment(aktext, ident + ".DAT"))
        box.add(msg)
    box.flush()
    box.close()


if __name__ == "__main__":
    main()
