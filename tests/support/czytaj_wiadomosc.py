"""Parses a received message with Python's email package and prints what a
mail program would show, as JSON: sender, recipient, subject, body, the
attachments (name, type, bytes in base64) and every defect the parser found."""
import base64
import email
import json
import sys
from email import policy

with open(sys.argv[1], "rb") as f:
    m = email.message_from_binary_file(f, policy=policy.default)

bledy = [str(d) for d in m.defects]
for czesc in m.walk():
    bledy += [str(d) for d in czesc.defects]
nadawca = m["From"].addresses[0]
tresc = m.get_body(preferencelist=("plain",))
wynik = {
    "from_name": nadawca.display_name,
    "from_addr": nadawca.addr_spec,
    "to": [a.addr_spec for a in m["To"].addresses],
    "subject": str(m["Subject"]),
    "body": tresc.get_content() if tresc is not None else None,
    "body_charset": tresc.get_content_charset() if tresc is not None else None,
    "content_type": m.get_content_type(),
    "attachments": [
        {"filename": a.get_filename(), "content_type": a.get_content_type(),
         "data": base64.b64encode(a.get_payload(decode=True)).decode()}
        for a in m.iter_attachments()
    ],
    "defects": bledy,
    "mailfrom": m.get("X-MailFrom"),
    "rcptto": m.get("X-RcptTo"),
}
print(json.dumps(wynik))
