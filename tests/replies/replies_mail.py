#!/usr/bin/env python3
"""Writes to PATH an mbox of entry mails made by Python's email package, one
for each case of the replies' test: an AK saved, refused, not newer than an
earlier sending, cut short, returned, sent with a Reply-To, and mails whose
sender and subject try to add header lines or repeat "Re:".

    python3 replies_mail.py PATH
"""
import base64
import email.utils
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email.header import Header
from email.mime.text import MIMEText

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import aklines  # noqa: E402
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))


def b64word(text):
    """One RFC 2047 encoded word of `text` in UTF-8, whatever it holds."""
    return "=?utf-8?b?" + base64.b64encode(text.encode("utf-8")).decode("ascii") + "?="


def entry(day, ident, sender, subject, value=12000, lines=None, name="アイリス", pilot="ケイ"):
    text = "".join(aklines.ak_lines(ident, pilot, name, value=value))
    if lines is not None:
        text = "".join(text.splitlines(keepends=True)[:lines])
    msg = MIMEText("よろしくお願いします。\n\n" + text, "plain", "iso-2022-jp")
    msg["From"] = sender
    msg["To"] = "cup@example.net"
    if subject is not None:
        msg["Subject"] = subject
    msg["Date"] = email.utils.format_datetime(datetime(2026, 11, day, 9, 0, tzinfo=JST))
    msg["Message-ID"] = "<reply.%02d@example.jp>" % day
    return msg


def jis(text):
    return Header(text, "iso-2022-jp").encode()


def main():
    path = sys.argv[1]
    if os.path.exists(path):
        os.remove(path)
    box = mailbox.mbox(path)
    kei = email.utils.formataddr((jis("ケイ"), "kei@example.jp"))
    box.add(entry(1, "SAVE01", kei, jis("エントリー")))
    box.add(entry(2, "OVER01", "jou@example.jp", "entry", value=14000))
    box.add(entry(5, "TWICE01", "gen@example.jp", "entry"))
    box.add(entry(3, "TWICE01", "gen@example.jp", "entry"))
    box.add(entry(4, "CUT01", "rou@example.jp", "entry", lines=40))
    bounce = mailparts.delivery_report(entry(6, "RET01", "cup@example.net", "entry"), "==dsn==", "saki@example.jp")
    bounce["From"] = "Mail Delivery System <MAILER-DAEMON@mail.example.jp>"
    bounce["Subject"] = "Undelivered Mail Returned to Sender"
    bounce["Date"] = email.utils.format_datetime(datetime(2026, 11, 6, 10, 0, tzinfo=JST))
    box.add(bounce)
    reply_to = entry(7, "REPLY01", "taka@example.jp", "entry")
    reply_to["Reply-To"] = "taka.entries@example.jp"
    box.add(reply_to)
    # A sender's name that decodes to a line break and a header line.
    box.add(entry(8, "CRLF01", b64word("Evil\r\nBcc: victim@example.org") + " <ken@example.jp>", "entry"))
    # An address that is nothing but an encoded word holding one.
    box.add(entry(9, "ADDR01", b64word("mo@example.jp\r\nBcc: victim@example.org"), "entry"))
    # A subject whose encoded word holds a line break and a header line.
    box.add(entry(10, "SUBJ01", "emi@example.jp", b64word("エントリー\r\nBcc: victim@example.org")))
    box.add(entry(11, "RE01", "ai@example.jp", jis("Re: エントリー")))
    box.add(entry(12, "RE02", "yu@example.jp", "RE: entry"))
    box.add(entry(13, "LONG01", "ri@example.jp", "entry " + "long subject of an AK sent by mail " * 8 + "end"))
    box.add(entry(14, "NOSUBJ", "na@example.jp", None))
    # An ID that would climb out of the folder.
    box.add(entry(15, "../E\\V", "ha@example.jp", "entry", pilot="ハル"))
    box.flush()


if __name__ == "__main__":
    main()
