#pragma once
// Mail without a window: the placeholders of message templates, the checks a
// message passes before anything goes out, the MIME text of a message (plain
// UTF-8 body, at most one attached file) and its sending over SMTP with libcurl.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <atomic>
#include <optional>

namespace poczta {

// The values a template's placeholders stand for. The document values are
// empty unless a caller sets them.
struct WartosciZnacznikow {
    QDate dzisiaj;
    QString numerDokumentu;
    QString dataDokumentu;
    QString kwotaDokumentu;
};

// Replaces "#DZISIAJ#", "#NUMER_DOKUMENTU#", "#DATA_DOKUMENTU#",
// "#KWOTA_DOKUMENTU#", "#DZISIAJ_5#", "#DZISIAJ_7#", "#DZISIAJ_14#" and
// "#DZISIAJ_30#", in that order, each at every occurrence and with exact
// letter case; dates as "dd-mm-yyyy".
QString ZamienZnaczniki(const QString &tekst, const WartosciZnacznikow &wartosci);

// One message as the user wrote it.
struct Wiadomosc {
    QString nadawcaAdres;   // address of the sender
    QString nadawcaNazwa;   // sender's display name, may be empty
    QString odbiorca;       // exactly one address
    QString temat;
    QString tresc;          // plain text; line breaks of any kind
    QString zalacznik;      // path of the one attached file; empty = none
};

// The address as it goes into the SMTP envelope and the headers: a domain
// with letters outside ASCII ("przykład.pl") in its IDNA form
// ("xn--przykad-rjb.pl"), the rest as written; empty when that domain has no
// such form.
QString AdresAscii(const QString &adres);

// True when the text is one bare address (local@domain) that can go into the
// SMTP envelope and a header as AdresAscii gives it. The local part must be
// ASCII: an 8-bit one would need a server that takes SMTPUTF8.
bool JestJednymAdresem(const QString &adres);

// Why the message must not be sent, in Polish; nullopt when it may go.
// Checks the recipient, the subject and the sender's name for line breaks
// (they would add header lines, or reach the receiver encoded inside one),
// the recipient and the sender for being one address each.
std::optional<QString> PowodOdmowy(const Wiadomosc &wiadomosc);

// Header texts: RFC 2047 encoded words (base64, UTF-8) folded onto
// continuation lines, or the text unchanged when it is short printable ASCII.
QByteArray KodujNaglowek(const QString &tekst);
// The sender as a header value: name and address (as AdresAscii gives it), or
// the address alone.
QByteArray AdresZNazwa(const QString &nazwa, const QString &adres);
// Content-Disposition parameters for a file name: RFC 2231 "filename*"
// (UTF-8, percent-encoded, split into numbered parts when long); plain
// "filename=" for a short printable ASCII name.
QByteArray ParametrNazwyPliku(const QString &nazwa);
// Quoted-printable of UTF-8 text with CR LF line ends.
QByteArray KodujQuotedPrintable(const QString &tekst);

// The attachment's file name as the receiver sees it: control characters
// (a line break, a tab ...) that a file name may hold become "_".
QString NazwaZalacznikaDlaOdbiorcy(const QString &nazwa);

// The complete message text (headers and body, CR LF line ends) with the
// attachment's bytes; `nazwaZalacznika` empty means no attachment.
QByteArray ZbudujWiadomosc(const Wiadomosc &wiadomosc, const QString &nazwaZalacznika,
                           const QByteArray &zalacznik, const QString &typZalacznika);

// The mail server and how long to wait for it.
struct SerwerSmtp {
    QString nazwa;
    int port = 25;
    QString uzytkownik;   // empty: no login
    QString haslo;        // never written to any message or log
    int limitPolaczeniaS = 20;  // connecting (TCP and TLS)
    int limitOdpowiedziS = 60;  // each answer of the server
};

struct WynikWysylki {
    bool wyslano = false;
    QString komunikat;   // Polish: what failed; empty when sent
};

// Checks, reads the attachment, builds and sends one message. Port 465 is
// TLS from the start; any other port turns to TLS (STARTTLS). With a user
// name the connection must be encrypted: a server that offers no STARTTLS
// gets neither the login nor the message. Without one (a local relay) the
// sending goes on in plain text when the server offers no TLS. A path in
// `zalacznik` that names no readable file stops the sending. `wyslano` is
// true only after the server has accepted the message. A server that stops
// answering is given up when the limit runs out, not later. When `przerwij`
// is given and becomes true, the sending is given up within about a second.
WynikWysylki WyslijWiadomosc(const SerwerSmtp &serwer, const Wiadomosc &wiadomosc,
                             const std::atomic_bool *przerwij = nullptr);

// The certificate authorities that a mail server's certificate must come
// from: a PEM file trusted in place of the system's list, or empty (as the
// program leaves it) for the system's. For tests with a server of their own.
void UstawZaufaneCertyfikaty(const QString &plikPem);

} // namespace poczta
