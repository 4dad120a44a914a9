"""SMTP server on 127.0.0.1 for the mail tests.

Binds a free port, prints it on one line, and keeps every accepted message in
the folder given: NNNN.eml (the bytes as received) and then NNNN.json (the
envelope and the login used). Every login attempt, accepted or not, adds the
user name and whether the connection was encrypted to "logowania.txt".
Options make it refuse: a login other than the one given, one recipient,
every connection (554 greeting), or never answer (at all, or from a given
command on, the end of the message's data being "KONIEC": the command is then
added to "milczenie.txt", and "rozlaczenia.txt" gets a line when the client
closes the connection); or offer STARTTLS with a given certificate.
"""
import argparse
import asyncio
import json
import os
import socket
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("katalog")
parser.add_argument("--login", help="user:password that AUTH accepts; AUTH is then required")
parser.add_argument("--odrzuc-odbiorce", help="address refused with 550 at RCPT")
parser.add_argument("--odrzuc-polaczenie", action="store_true", help="greet with 554 and close")
parser.add_argument("--milczy", action="store_true", help="accept connections and never answer")
parser.add_argument("--milczy-od", metavar="POLECENIE",
                    help="answer normally until this command (EHLO, HELO, MAIL, RCPT, DATA, QUIT or KONIEC), "
                         "then never again")
parser.add_argument("--bez-zapisu", action="store_true", help="accept messages and keep only a count")
parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="offer STARTTLS with this certificate")
args = parser.parse_args()

gniazdo = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
gniazdo.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
gniazdo.bind(("127.0.0.1", 0))
gniazdo.listen(64)


def zapisz(nazwa, dane):
    tymczasowy = os.path.join(args.katalog, "." + nazwa)
    with open(tymczasowy, "wb") as f:
        f.write(dane)
    os.rename(tymczasowy, os.path.join(args.katalog, nazwa))


class Skrzynka:
    def __init__(self):
        self.licznik = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.odrzuc_odbiorce and address.lower() == args.odrzuc_odbiorce.lower():
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if args.milczy_od == "KONIEC":
            await milcz("KONIEC")
        self.licznik += 1
        nazwa = "%04d" % self.licznik
        if not args.bez_zapisu:
            zapisz(nazwa + ".eml", envelope.original_content)
        login = None
        if isinstance(session.auth_data, LoginPassword):
            login = session.auth_data.login.decode("utf-8", "replace")
        opis = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "login": login,
                "rozmiar": len(envelope.original_content)}
        zapisz(nazwa + ".json", json.dumps(opis).encode())
        return "250 Message accepted"


def sprawdz_login(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword):
        with open(os.path.join(args.katalog, "logowania.txt"), "a") as f:
            f.write("%s %s\n" % (auth_data.login.decode("utf-8", "replace"),
                                  "tls" if server._tls_protocol else "jawnie"))
    uzytkownik, _, haslo = args.login.partition(":")
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == uzytkownik.encode()
          and auth_data.password == haslo.encode())
    # handled=False: aiosmtpd itself answers a refused login with 535.
    return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


def dopisz(nazwa, wiersz):
    with open(os.path.join(args.katalog, nazwa), "a") as f:
        f.write(wiersz + "\n")


async def milcz(polecenie):
    dopisz("milczenie.txt", polecenie)
    while True:
        await asyncio.sleep(3600)


class MilczacySmtp(SMTP):
    """Falls silent for good at the command named in --milczy-od."""

    def connection_lost(self, error):
        dopisz("rozlaczenia.txt", "rozlaczenie")
        super().connection_lost(error)


def milczy_przy(polecenie):
    async def obsluga(self, arg):
        if args.milczy_od == polecenie:
            await milcz(polecenie)
        await getattr(SMTP, "smtp_" + polecenie)(self, arg)
    return obsluga


for _polecenie in ("EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT"):
    setattr(MilczacySmtp, "smtp_" + _polecenie, milczy_przy(_polecenie))


async def odmowa(reader, writer):
    writer.write(b"554 5.7.1 No SMTP service here\r\n")
    await writer.drain()
    writer.close()


async def main():
    loop = asyncio.get_running_loop()
    if args.milczy:
        print(gniazdo.getsockname()[1], flush=True)
        # The kernel completes every connection; nobody ever reads or writes.
        while True:
            await asyncio.sleep(3600)
    if args.odrzuc_polaczenie:
        serwer = await asyncio.start_server(odmowa, sock=gniazdo)
    else:
        skrzynka = Skrzynka()
        opcje = {}
        if args.login:
            opcje = dict(authenticator=sprawdz_login, auth_require_tls=False, auth_required=True)
        if args.tls:
            kontekst = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            kontekst.load_cert_chain(*args.tls)
            opcje["tls_context"] = kontekst
        klasa = MilczacySmtp if args.milczy_od else SMTP
        serwer = await loop.create_server(
            lambda: klasa(skrzynka, hostname="kestrino.test", loop=loop, data_size_limit=64 * 1024 * 1024, **opcje),
            sock=gniazdo)
    print(gniazdo.getsockname()[1], flush=True)
    async with serwer:
        await serwer.serve_forever()


asyncio.run(main())
