#!/usr/bin/env python3
"""Writes ENTRIES.MBOX, the mail of MAIL.TXT as Internet mail, with Python's
email package and mailbox module, from the sendings that gensamples writes:

    gensamples --sendings DIR && python3 genmbox.py DIR OUT

Each mail carries its AK another way: an ISO-2022-JP text, a UTF-8 text in
quoted-printable, a bounce with the original inside, an attached Shift-JIS
file with a Japanese name, a UTF-8 text in base64, text beside HTML. The
dates are those of MAIL.TXT in Japanese time.
"""
import email.utils
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email.header import Header
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))
ORGANISER = "cup@example.net"


def sendings(folder):
    with open(os.path.join(folder, "sendings.txt"), "rb") as f:
        lines = f.read().decode("cp932").splitlines()
    for number, line in enumerate(lines, 1):
        when, sender, returned = line.split("|")
        with open(os.path.join(folder, "%02d.DAT" % number), "rb") as f:
            ak = f.read().decode("cp932")
        yield number, datetime.strptime("20" + when, "%Y/%m/%d %H:%M").replace(tzinfo=JST), sender, ak, returned == "1"


def address(number, sender):
    """ "ナギ  (PXA00107)" is ナギ at pxa00107@...; others get an address."""
    if "(" in sender:
        name, ident = sender.split("(")
        return name.strip(), ident.strip(")").lower() + "@example.jp"
    return sender, "entrant%d@example.jp" % number


# CP932's characters whose JIS X 0208 forms decode to other code points, as
# a mailer maps them when it writes ISO-2022-JP.
TO_JIS = str.maketrans({"\uff0d": "\u2212", "\uff5e": "\u301c", "\u2225": "\u2016",
                        "\uffe0": "\u00a2", "\uffe1": "\u00a3", "\uffe2": "\u00ac"})


def head(m, number, who, subject, when, charset="iso-2022-jp"):
    m["From"] = email.utils.formataddr(who, charset)
    m["To"] = ORGANISER
    m["Subject"] = Header(subject, charset)
    m["Date"] = email.utils.format_datetime(when)
    m["Message-ID"] = "<entry.%d@example.jp>" % number
    return m


def message(number, when, who, ak):
    text = "エントリーをお願いします。\n\n" + ak
    kind = number % 6
    if kind == 1:
        return head(MIMEText(text.translate(TO_JIS), "plain", "iso-2022-jp"), number, who, "エントリー", when)
    if kind == 2:
        return head(mailparts.qp_text(text), number, who, "エントリー", when, "utf-8")
    if kind == 4:
        m = MIMEMultipart("mixed", boundary="==entry-%d==" % number)
        m.attach(MIMEText("エントリーをお願いします。機体データを添付します。\n", "plain", "utf-8"))
        m.attach(mailparts.ak_attachment(ak, "機体データ.DAT"))
        return head(m, number, who, "エントリー", when)
    if kind == 5:
        return head(MIMEText(text, "plain", "utf-8"), number, who, "エントリー", when, "utf-8")
    m = MIMEMultipart("alternative", boundary="==entry-%d==" % number)
    m.attach(MIMEText(text, "plain", "utf-8"))
    m.attach(MIMEText("<html><body><pre>\n" + text + "</pre></body></html>\n", "html", "utf-8"))
    return head(m, number, who, "エントリー", when, "utf-8")


def bounce(number, when, who, ak):
    """The mail system's report that the mail was not delivered, the
    original inside."""
    original = message(1, when, who, ak)
    del original["Message-ID"]
    original["Message-ID"] = "<entry.%d.original@example.jp>" % number
    m = mailparts.delivery_report(original, "==entry-%d==" % number, ORGANISER)
    return head(m, number, ("Mail Delivery System", "MAILER-DAEMON@mail.example.jp"),
                "Undelivered Mail Returned to Sender", when + timedelta(minutes=1), "us-ascii")


def main():
    folder, out = sys.argv[1], sys.argv[2]
    if os.path.exists(out):
        os.remove(out)
    box = mailbox.mbox(out)
    for number, when, sender, ak, returned in sendings(folder):
        who = address(number, sender)
        m = bounce(number, when, who, ak) if returned else message(number, when, who, ak)
        entry = mailbox.mboxMessage(m)
        envelope = "MAILER-DAEMON" if returned else who[1]
        entry.set_from(envelope, when.astimezone(timezone.utc).timetuple())
        box.add(entry)
    box.close()


if __name__ == "__main__":
    main()
