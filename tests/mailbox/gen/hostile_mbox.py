#!/usr/bin/env python3
"""Writes an mbox of three mails, made by Python's email package, to PATH:
each carries an AK in its text; the first also a picture of PICTURE_KB
kilobytes, far larger than any AK's text; the second its AK inside twenty
forwarded messages, each in the next; the third is plain.

    python3 hostile_mbox.py PATH PICTURE_KB
"""
import email.utils
import mailbox
import os
import random
import sys
from datetime import datetime, timedelta, timezone
from email.mime.image import MIMEImage
from email.mime.message import MIMEMessage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import aklines  # noqa: E402

JST = timezone(timedelta(hours=9))


def aktext(ident):
    return "".join(aklines.ak_lines(ident, "ケイ", "テスト"))


def head(msg, day, sender):
    msg["From"] = email.utils.formataddr((sender, sender.lower() + "@example.jp"))
    msg["To"] = "cup@example.net"
    msg["Subject"] = "entry"
    msg["Date"] = email.utils.format_datetime(datetime(2026, 11, day, 9, 0, tzinfo=JST))
    msg["Message-ID"] = "<hostile.%02d@example.jp>" % day
    return msg


def main():
    path, picture_kb = sys.argv[1], int(sys.argv[2])
    if os.path.exists(path):
        os.remove(path)
    box = mailbox.mbox(path)

    big = MIMEMultipart(boundary="==big==")
    big.attach(MIMEText(aktext("BIGPIC"), "plain", "iso-2022-jp"))
    noise = random.Random(7).randbytes(picture_kb * 1024)
    big.attach(MIMEImage(noise, "png"))
    box.add(head(big, 1, "TARO"))

    inner = head(MIMEText(aktext("DEEPAK"), "plain", "iso-2022-jp"), 2, "JIRO")
    for level in range(20):
        outer = MIMEMultipart(boundary="==level-%d==" % level)
        outer.attach(MIMEText("fwd\n", "plain", "us-ascii"))
        outer.attach(MIMEMessage(inner))
        inner = head(outer, 2, "JIRO")
        del inner["Message-ID"]
        inner["Message-ID"] = "<hostile.deep%02d@example.jp>" % level
    box.add(inner)

    box.add(head(MIMEText(aktext("PLAIN"), "plain", "iso-2022-jp"), 3, "HANAKO"))
    box.close()


if __name__ == "__main__":
    main()
