"""MIME parts of entry mail, made with Python's email package: shared by the
generators of the test mail, the sample mailbox and the benchmark mailbox.
"""
import email.charset
from email.message import Message
from email.mime.application import MIMEApplication
from email.mime.base import MIMEBase
from email.mime.message import MIMEMessage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText


def qp_text(text):
    """A UTF-8 text in quoted-printable."""
    qp = email.charset.Charset("utf-8")
    qp.body_encoding = email.charset.QP
    return MIMEText(text, "plain", qp)


def ak_attachment(aktext, filename):
    """The AK data file as its player attaches it: Shift-JIS with CR LF, in
    base64, its name (Japanese as a rule) in RFC 2231 form."""
    part = MIMEApplication(aktext.replace("\n", "\r\n").encode("cp932"), "octet-stream")
    part.add_header("Content-Disposition", "attachment", filename=("utf-8", "", filename))
    return part


def delivery_report(original, boundary, recipient):
    """The report of a mail system that could not deliver `original` to
    `recipient` (multipart/report; report-type=delivery-status), the
    original inside."""
    report = MIMEMultipart("report", boundary=boundary, report_type="delivery-status")
    report.attach(MIMEText("The mail could not be delivered to one of its recipients.\n", "plain", "us-ascii"))
    status = MIMEBase("message", "delivery-status")
    mta, rcpt = Message(), Message()
    mta["Reporting-MTA"] = "dns; mail.example.jp"
    rcpt["Final-Recipient"] = "rfc822; " + recipient
    rcpt["Action"] = "failed"
    rcpt["Status"] = "5.1.1"
    status.set_payload([mta, rcpt])
    report.attach(status)
    report.attach(MIMEMessage(original))
    return report
