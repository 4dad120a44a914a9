#include "mail/Smtp.h"

#include "platform/Clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>
#include <curl/curl.h>

#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

namespace poczta {

namespace {

QString Data(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

bool DrukowalneAscii(const QString &t)
{
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

bool MaKoniecWiersza(const QString &t)
{
    for (QChar c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)
            || c == QChar(0x85))
            return true;
    return false;
}

// Letters of an address's local part besides letters and digits (RFC 5322 atext and the dot).
bool ZnakCzesciLokalnej(QChar c)
{
    if (c.unicode() > 0x7E || c.unicode() <= 0x20)
        return false;
    if (c.isLetterOrNumber())
        return true;
    return QStringLiteral("!#$%&'*+-/=?^_`{|}~.").contains(c);
}

QByteArray Losowe(int bajty)
{
    QByteArray b(bajty, Qt::Uninitialized);
    for (char &c : b)
        c = char(QRandomGenerator::system()->bounded(256));
    return b.toHex();
}

// Normalises every kind of line break to CR LF.
QString WierszeCrLf(const QString &t)
{
    QString s = t;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QChar(0x2029), QLatin1Char('\n'));
    s.replace(QChar(0x2028), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

// Splits the text into pieces of at most `bajty` UTF-8 bytes, never inside a character.
QList<QByteArray> KawalkiUtf8(const QString &t, int bajty)
{
    QList<QByteArray> wynik;
    QByteArray biezacy;
    for (int i = 0; i < t.size();) {
        const int dl = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
        const QByteArray znak = t.mid(i, dl).toUtf8();
        if (!biezacy.isEmpty() && biezacy.size() + znak.size() > bajty) {
            wynik << biezacy;
            biezacy.clear();
        }
        biezacy += znak;
        i += dl;
    }
    if (!biezacy.isEmpty())
        wynik << biezacy;
    return wynik;
}

QByteArray Base64Wiersze(const QByteArray &dane)
{
    const QByteArray b = dane.toBase64();
    QByteArray w;
    w.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        w.append(b.constData() + i, std::min<qsizetype>(76, b.size() - i));
        w.append("\r\n", 2);
    }
    return w;
}

} // namespace

QString ZamienZnaczniki(const QString &tekst, const WartosciZnacznikow &w)
{
    QString s = tekst;
    s.replace(QStringLiteral("#DZISIAJ#"), Data(w.dzisiaj), Qt::CaseSensitive);
    s.replace(QStringLiteral("#NUMER_DOKUMENTU#"), w.numerDokumentu, Qt::CaseSensitive);
    s.replace(QStringLiteral("#DATA_DOKUMENTU#"), w.dataDokumentu, Qt::CaseSensitive);
    s.replace(QStringLiteral("#KWOTA_DOKUMENTU#"), w.kwotaDokumentu, Qt::CaseSensitive);
    s.replace(QStringLiteral("#DZISIAJ_5#"), Data(w.dzisiaj.addDays(5)), Qt::CaseSensitive);
    s.replace(QStringLiteral("#DZISIAJ_7#"), Data(w.dzisiaj.addDays(7)), Qt::CaseSensitive);
    s.replace(QStringLiteral("#DZISIAJ_14#"), Data(w.dzisiaj.addDays(14)), Qt::CaseSensitive);
    s.replace(QStringLiteral("#DZISIAJ_30#"), Data(w.dzisiaj.addDays(30)), Qt::CaseSensitive);
    return s;
}

QString AdresAscii(const QString &adres)
{
    const int malpa = adres.lastIndexOf(QLatin1Char('@'));
    if (malpa < 0)
        return adres;
    const QString domena = adres.mid(malpa + 1);
    bool ascii = true;
    for (QChar c : domena)
        ascii = ascii && c.unicode() <= 0x7E;
    if (ascii)
        return adres;
    // A server without SMTPUTF8 takes no 8-bit domain, nor does a header:
    // mail programs send such a domain in its IDNA form, and so do we.
    const QByteArray ace = QUrl::toAce(domena);
    if (ace.isEmpty())
        return {};
    return adres.left(malpa + 1) + QString::fromLatin1(ace);
}

bool JestJednymAdresem(const QString &tekst)
{
    const QString adres = AdresAscii(tekst);
    if (adres.size() > 254)
        return false;
    const int malpa = adres.indexOf(QLatin1Char('@'));
    if (malpa <= 0 || malpa != adres.lastIndexOf(QLatin1Char('@')) || malpa > 64)
        return false;
    const QString lokalna = adres.left(malpa);
    const QString domena = adres.mid(malpa + 1);
    for (QChar c : lokalna)
        if (!ZnakCzesciLokalnej(c))
            return false;
    if (lokalna.startsWith(QLatin1Char('.')) || lokalna.endsWith(QLatin1Char('.'))
        || lokalna.contains(QLatin1String("..")))
        return false;
    if (domena.isEmpty())
        return false;
    for (const QString &etykieta : domena.split(QLatin1Char('.'))) {
        if (etykieta.isEmpty() || etykieta.size() > 63 || etykieta.startsWith(QLatin1Char('-'))
            || etykieta.endsWith(QLatin1Char('-')))
            return false;
        for (QChar c : etykieta)
            if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || c == QLatin1Char('-')))
                return false;
    }
    return true;
}

std::optional<QString> PowodOdmowy(const Wiadomosc &w)
{
    if (MaKoniecWiersza(w.odbiorca))
        return QStringLiteral("Adres odbiorcy nie może zawierać znaku końca wiersza. Wpisz w polu „Wyślij do” "
                              "jeden adres e-mail.");
    if (!JestJednymAdresem(w.odbiorca.trimmed()))
        return QStringLiteral("W polu „Wyślij do” musi być jeden poprawny adres e-mail, np. "
                              "jan.kowalski@firma.pl (bez spacji, przecinków i nazwy odbiorcy).");
    if (MaKoniecWiersza(w.temat))
        return QStringLiteral("Tytuł wiadomości nie może zawierać znaku końca wiersza. Wpisz tytuł w jednym wierszu.");
    if (MaKoniecWiersza(w.nadawcaNazwa))
        return QStringLiteral("Nazwa wysyłającego w ustawieniach poczty nie może zawierać znaku końca wiersza. "
                              "Popraw ją w „Ustawienia ...”.");
    if (!JestJednymAdresem(w.nadawcaAdres.trimmed()))
        return QStringLiteral("Zwrotny adres e-mail w ustawieniach poczty („%1”) nie jest poprawnym adresem. "
                              "Popraw go w „Ustawienia ...”.")
            .arg(w.nadawcaAdres);
    return std::nullopt;
}

QByteArray KodujNaglowek(const QString &tekst)
{
    if (DrukowalneAscii(tekst) && tekst.size() <= 76 && !tekst.contains(QLatin1String("=?")))
        return tekst.toLatin1();
    // 45 bytes give 60 base64 characters: each encoded word stays within 75.
    QByteArray wynik;
    for (const QByteArray &kawalek : KawalkiUtf8(tekst, 45)) {
        if (!wynik.isEmpty())
            wynik += "\r\n ";
        wynik += "=?UTF-8?B?" + kawalek.toBase64() + "?=";
    }
    return wynik;
}

QByteArray AdresZNazwa(const QString &nazwa, const QString &adres)
{
    const QByteArray a = AdresAscii(adres.trimmed()).toLatin1();
    if (nazwa.trimmed().isEmpty())
        return a;
    QByteArray n;
    if (DrukowalneAscii(nazwa) && nazwa.size() <= 64 && !nazwa.contains(QLatin1String("=?"))) {
        QByteArray q = nazwa.toLatin1();
        q.replace("\\", "\\\\");
        q.replace("\"", "\\\"");
        n = "\"" + q + "\"";
    } else {
        n = KodujNaglowek(nazwa);
    }
    return n + " <" + a + ">";
}

QByteArray ParametrNazwyPliku(const QString &nazwa)
{
    if (DrukowalneAscii(nazwa) && nazwa.size() <= 60 && !nazwa.contains(QLatin1Char('"'))
        && !nazwa.contains(QLatin1Char('\\')))
        return "filename=\"" + nazwa.toLatin1() + "\"";
    // attr-char of RFC 2231: everything else is percent-encoded.
    const QByteArray bezpieczne = "!#$&+-.^_`|~";
    QList<QByteArray> czesci;
    QByteArray biezaca;
    const QByteArray utf8 = nazwa.toUtf8();
    for (int i = 0; i < utf8.size();) {
        // Keep each character's bytes in one part.
        int dl = 1;
        const uchar b = uchar(utf8[i]);
        if (b >= 0xF0) dl = 4;
        else if (b >= 0xE0) dl = 3;
        else if (b >= 0xC0) dl = 2;
        QByteArray kod;
        for (int k = i; k < i + dl && k < utf8.size(); ++k) {
            const char c = utf8[k];
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                || bezpieczne.contains(c))
                kod += c;
            else
                kod += '%' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        }
        if (!biezaca.isEmpty() && biezaca.size() + kod.size() > 54) {
            czesci << biezaca;
            biezaca.clear();
        }
        biezaca += kod;
        i += dl;
    }
    if (!biezaca.isEmpty() || czesci.isEmpty())
        czesci << biezaca;
    if (czesci.size() == 1)
        return "filename*=UTF-8''" + czesci.first();
    QByteArray w;
    for (int i = 0; i < czesci.size(); ++i) {
        if (i > 0)
            w += ";\r\n ";
        w += "filename*" + QByteArray::number(i) + "*=" + (i == 0 ? "UTF-8''" : "") + czesci[i];
    }
    return w;
}

QByteArray KodujQuotedPrintable(const QString &tekst)
{
    static const char hex[] = "0123456789ABCDEF";
    const QList<QByteArray> wiersze = WierszeCrLf(tekst).toUtf8().split('\n');
    QByteArray wynik;
    for (int n = 0; n < wiersze.size(); ++n) {
        QByteArray wiersz = wiersze[n];
        if (wiersz.endsWith('\r'))
            wiersz.chop(1);
        QByteArray linia;
        for (int i = 0; i < wiersz.size(); ++i) {
            const uchar c = uchar(wiersz[i]);
            const bool ostatni = i == wiersz.size() - 1;
            QByteArray kod;
            // A dot at a line's start is encoded so no server reads it as the end of data.
            if ((c >= 33 && c <= 126 && c != '=' && !(c == '.' && linia.isEmpty()))
                || ((c == ' ' || c == '\t') && !ostatni))
                kod = QByteArray(1, char(c));
            else
                kod = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            // Soft break: lines of at most 76 characters including the '='.
            if (linia.size() + kod.size() > 75) {
                wynik += linia + "=\r\n";
                linia.clear();
                if (kod == ".")
                    kod = "=2E";
            }
            linia += kod;
        }
        wynik += linia;
        if (n + 1 < wiersze.size())
            wynik += "\r\n";
    }
    return wynik;
}

QString NazwaZalacznikaDlaOdbiorcy(const QString &nazwa)
{
    QString n = nazwa;
    for (QChar &c : n) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph)
            c = QLatin1Char('_');
    }
    return n;
}

QByteArray ZbudujWiadomosc(const Wiadomosc &w, const QString &nazwaPliku, const QByteArray &zalacznik,
                           const QString &typZalacznika)
{
    const QString nazwaZalacznika = NazwaZalacznikaDlaOdbiorcy(nazwaPliku);
    const QString adresNadawcy = AdresAscii(w.nadawcaAdres.trimmed());
    const QString domena = adresNadawcy.mid(adresNadawcy.indexOf(QLatin1Char('@')) + 1);
    QByteArray m;
    m += "From: " + AdresZNazwa(w.nadawcaNazwa, adresNadawcy) + "\r\n";
    m += "To: " + AdresAscii(w.odbiorca.trimmed()).toLatin1() + "\r\n";
    m += "Subject: " + KodujNaglowek(w.temat) + "\r\n";
    m += "Date: " + platform::now().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: <" + Losowe(12) + "@" + domena.toLatin1() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "X-Mailer: Kestrino " KESTRINO_VERSION "\r\n";
    const QByteArray trescQp = KodujQuotedPrintable(w.tresc);
    const QByteArray naglowkiTresci = "Content-Type: text/plain; charset=utf-8\r\n"
                                      "Content-Transfer-Encoding: quoted-printable\r\n";
    if (nazwaZalacznika.isEmpty()) {
        m += naglowkiTresci + "\r\n" + trescQp + "\r\n";
        return m;
    }
    // "=_" cannot occur in quoted-printable or base64 text.
    const QByteArray granica = "=_kestrino_" + Losowe(12);
    m += "Content-Type: multipart/mixed; boundary=\"" + granica + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";
    m += "--" + granica + "\r\n" + naglowkiTresci + "\r\n" + trescQp + "\r\n";
    m += "--" + granica + "\r\n";
    const QString typ = typZalacznika.isEmpty() ? QStringLiteral("application/octet-stream") : typZalacznika;
    QByteArray nazwaTypu;
    if (DrukowalneAscii(nazwaZalacznika) && !nazwaZalacznika.contains(QLatin1Char('"'))
        && !nazwaZalacznika.contains(QLatin1Char('\\')) && nazwaZalacznika.size() <= 60)
        nazwaTypu = nazwaZalacznika.toLatin1();
    else
        nazwaTypu = KodujNaglowek(nazwaZalacznika).replace("\r\n ", "");
    // The encoded-word "name" is for mail programs that do not read RFC 2231.
    m += "Content-Type: " + typ.toLatin1() + "; name=\"" + nazwaTypu + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment;\r\n " + ParametrNazwyPliku(nazwaZalacznika) + "\r\n\r\n";
    m += Base64Wiersze(zalacznik);
    m += "--" + granica + "--\r\n";
    return m;
}

// ---------------------------------------------------------------------------
// Sending

namespace {

struct Przebieg {
    QByteArray dane;
    qsizetype wyslane = 0;
    QByteArray polecenie;       // verb of the last command sent (EHLO, AUTH, MAIL, RCPT, DATA, ...)
    QByteArray odpowiedz;       // last line the server answered
    bool zakonczone = false;    // QUIT sent
    QElapsedTimer odZakonczenia;        // since QUIT was sent
    bool czekaNaOdpowiedz = false;      // something was sent that the server has not answered yet
    QList<curl_socket_t> gniazda;       // the sockets curl has open for this sending
    const std::atomic_bool *przerwij = nullptr; // set when the sending is no longer wanted
};

size_t CzytajDane(char *bufor, size_t rozmiar, size_t ile, void *p)
{
    auto *s = static_cast<Przebieg *>(p);
    const qsizetype n = std::min<qsizetype>(qsizetype(rozmiar * ile), s->dane.size() - s->wyslane);
    memcpy(bufor, s->dane.constData() + s->wyslane, size_t(n));
    s->wyslane += n;
    return size_t(n);
}

// Sees the protocol exchange: keeps the server's last answer and only the verb
// of each command sent, so that no login data is ever kept.
int Podglad(CURL *, curl_infotype typ, char *dane, size_t rozmiar, void *p)
{
    auto *s = static_cast<Przebieg *>(p);
    // What answers QUIT says nothing about what failed before it.
    if (typ == CURLINFO_HEADER_IN && !s->zakonczone) {
        QByteArray linia(dane, qsizetype(rozmiar));
        s->odpowiedz = linia.trimmed();
        s->czekaNaOdpowiedz = false;
    } else if (typ == CURLINFO_DATA_OUT) {
        s->czekaNaOdpowiedz = true;
    } else if (typ == CURLINFO_HEADER_OUT) {
        const QByteArray slowo = QByteArray(dane, qsizetype(std::min<size_t>(rozmiar, 8))).split(' ').first().trimmed()
                                     .toUpper();
        static const QList<QByteArray> polecenia{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"};
        // QUIT (also after a failure) leaves the command to name as it was.
        if (slowo == "QUIT") {
            s->zakonczone = true;
            s->odZakonczenia.start();
            // curl says goodbye also to a server that has stopped answering, and
            // then waits the whole answer limit once more for its reply. A server
            // that left the last command unanswered until the limit ran out will
            // not answer this one: the connection is closed at once, so that the
            // wait ends at the limit the message names. The same when the
            // sending is given up.
            if (s->czekaNaOdpowiedz || (s->przerwij && s->przerwij->load()))
                for (const curl_socket_t g : s->gniazda)
                    ::shutdown(g, SHUT_RDWR);
        } else if (polecenia.contains(slowo)) {
            s->polecenie = slowo;
        }
        s->czekaNaOdpowiedz = true;
    }
    return 0;
}

// The sockets are opened and closed here so that the one connection of the
// sending is known (curl may try several addresses at once).
curl_socket_t OtworzGniazdo(void *p, curlsocktype, curl_sockaddr *adres)
{
    const curl_socket_t g = ::socket(adres->family, adres->socktype | SOCK_CLOEXEC, adres->protocol);
    if (g != CURL_SOCKET_BAD)
        static_cast<Przebieg *>(p)->gniazda << g;
    return g;
}

int ZamknijGniazdo(void *p, curl_socket_t g)
{
    static_cast<Przebieg *>(p)->gniazda.removeAll(g);
    return ::close(g);
}

// Called by curl at least once a second while it waits: a non-zero answer
// gives the sending up. The answer to QUIT decides nothing (the message was
// accepted or refused before it): a server slow to give it is not waited
// for beyond a second or two.
int CzyPrzerwac(void *p, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const Przebieg *s = static_cast<const Przebieg *>(p);
    if (s->zakonczone && s->odZakonczenia.elapsed() >= 1000)
        return 1;
    return s->przerwij && s->przerwij->load() ? 1 : 0;
}

QString Odpowiedz(const Przebieg &p)
{
    if (p.odpowiedz.isEmpty())
        return {};
    return QStringLiteral(" Odpowiedź serwera: %1").arg(QString::fromUtf8(p.odpowiedz.left(300)));
}

// Until the greeting, TLS and login are done curl counts the connect limit
// from the start as well as the answer limit from the last command.
bool WTrakcieLaczenia(const Przebieg &p)
{
    return p.polecenie.isEmpty() || p.polecenie == "EHLO" || p.polecenie == "HELO" || p.polecenie == "STARTTLS"
           || p.polecenie == "AUTH";
}

QString OpisBledu(CURLcode kod, const Przebieg &p, const SerwerSmtp &s, const Wiadomosc &w, double czasPolaczenia,
                  double czasCalkowity, const char *szczegoly)
{
    const QString serwer = QStringLiteral("%1 (port %2)").arg(s.nazwa).arg(s.port);
    const QString techniczne = QString::fromUtf8(*szczegoly ? szczegoly : curl_easy_strerror(kod));
    switch (kod) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Nie znaleziono serwera poczty „%1”. Sprawdź nazwę serwera SMTP w ustawieniach.")
            .arg(s.nazwa);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Serwer poczty %1 odrzucił połączenie albo jest nieosiągalny. Sprawdź nazwę serwera "
                              "i port w ustawieniach.")
            .arg(serwer);
    case CURLE_OPERATION_TIMEDOUT:
        if (czasPolaczenia <= 0.0)
            return QStringLiteral("Nie udało się połączyć z serwerem poczty %1 w ciągu %2 s.")
                .arg(serwer)
                .arg(s.limitPolaczeniaS);
        // The connect limit fired when it ran out first: the whole time reached it
        // (the answer limit, had it fired, ends the wait before that).
        if (WTrakcieLaczenia(p) && czasCalkowity >= s.limitPolaczeniaS - 0.1)
            return QStringLiteral("Serwer poczty %1 nie odpowiada: nie udało się nawiązać z nim połączenia w ciągu "
                                  "%2 s. Wiadomość nie została wysłana.")
                .arg(serwer)
                .arg(s.limitPolaczeniaS);
        return QStringLiteral("Serwer poczty %1 nie odpowiada: brak odpowiedzi przez %2 s. Wiadomość nie została "
                              "wysłana.")
            .arg(serwer)
            .arg(s.limitOdpowiedziS);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Serwer poczty %1 nie oferuje połączenia szyfrowanego, więc hasło nie zostało wysłane. "
                              "Wiadomość nie została wysłana. Sprawdź port serwera w ustawieniach poczty (połączenie "
                              "szyfrowane to zwykle port 587 albo 465).")
            .arg(serwer);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("Nie udało się nawiązać szyfrowanego połączenia (TLS) z serwerem poczty %1: nie można "
                              "zweryfikować certyfikatu serwera (nie został wystawiony przez zaufany urząd certyfikacji, "
                              "stracił ważność albo nie należy do tego serwera). Wiadomość nie została wysłana. "
                              "Szczegóły techniczne: %2.")
            .arg(serwer, techniczne);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Serwer poczty odrzucił logowanie użytkownika „%1”. Sprawdź nazwę użytkownika i hasło "
                              "w ustawieniach poczty.")
                   .arg(s.uzytkownik)
               + Odpowiedz(p);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Wysyłanie wiadomości zostało przerwane.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Nie udało się nawiązać szyfrowanego połączenia (TLS) z serwerem poczty %1. Wiadomość "
                              "nie została wysłana. Szczegóły techniczne: %2.")
            .arg(serwer, techniczne);
    default:
        break;
    }
    // 530 (RFC 4954): the server takes mail only from a user who logs in. It
    // says so at the sender's address, but the cause is the missing login.
    if (s.uzytkownik.isEmpty() && p.odpowiedz.startsWith("530"))
        return QStringLiteral("Serwer poczty %1 wymaga logowania: wpisz nazwę użytkownika i hasło w ustawieniach "
                              "poczty („Ustawienia ...”, strona „Poczta”). Wiadomość nie została wysłana.")
                   .arg(serwer)
               + Odpowiedz(p);
    if (p.polecenie == "AUTH")
        return QStringLiteral("Serwer poczty odrzucił logowanie użytkownika „%1”.").arg(s.uzytkownik) + Odpowiedz(p);
    if (p.polecenie == "MAIL")
        return QStringLiteral("Serwer poczty odrzucił adres nadawcy „%1”.").arg(w.nadawcaAdres.trimmed())
               + Odpowiedz(p);
    if (p.polecenie == "RCPT")
        return QStringLiteral("Serwer poczty odrzucił adres odbiorcy „%1”.").arg(w.odbiorca.trimmed())
               + Odpowiedz(p);
    if (p.polecenie == "DATA")
        return QStringLiteral("Serwer poczty nie przyjął wiadomości.") + Odpowiedz(p);
    if (p.polecenie.isEmpty() && !p.odpowiedz.isEmpty())
        return QStringLiteral("Serwer poczty %1 odmówił obsługi połączenia.").arg(serwer) + Odpowiedz(p);
    if (kod == CURLE_SEND_ERROR || kod == CURLE_RECV_ERROR || kod == CURLE_GOT_NOTHING)
        return QStringLiteral("Połączenie z serwerem poczty %1 zostało przerwane. Wiadomość nie została wysłana.")
            .arg(serwer);
    return QStringLiteral("Wysłanie wiadomości nie powiodło się: %1.").arg(QString::fromUtf8(curl_easy_strerror(kod)))
           + Odpowiedz(p);
}

QString &ZaufaneCertyfikaty()
{
    static QString plik;
    return plik;
}

void InicjujCurl()
{
    static std::once_flag raz;
    std::call_once(raz, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Host names and addresses only: nothing that would change what the URL names.
bool PoprawnaNazwaSerwera(const QString &n)
{
    if (n.isEmpty() || n.size() > 253)
        return false;
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':')
              || c == QLatin1Char('_')))
            return false;
    return true;
}

} // namespace

WynikWysylki WyslijWiadomosc(const SerwerSmtp &s, const Wiadomosc &w, const std::atomic_bool *przerwij)
{
    if (auto powod = PowodOdmowy(w))
        return {false, *powod};
    const QString nazwaSerwera = s.nazwa.trimmed();
    if (nazwaSerwera.isEmpty())
        return {false, QStringLiteral("Nie podano nazwy serwera SMTP. Uzupełnij ją w „Ustawienia ...”.")};
    if (!PoprawnaNazwaSerwera(nazwaSerwera))
        return {false, QStringLiteral("Nazwa serwera SMTP „%1” jest niepoprawna. Popraw ją w „Ustawienia ...”.")
                           .arg(nazwaSerwera)};
    if (s.port < 1 || s.port > 65535)
        return {false, QStringLiteral("Port serwera SMTP (%1) jest niepoprawny. Popraw go w „Ustawienia ...”.")
                           .arg(s.port)};

    // The attachment: a path that names no file (a typo, a folder, a file
    // deleted since it was chosen) stops the sending rather than let the
    // message go without it.
    QString nazwaZalacznika, typ;
    QByteArray zalacznik;
    const QFileInfo plik(w.zalacznik);
    if (!w.zalacznik.trimmed().isEmpty()) {
        if (!plik.exists())
            return {false, QStringLiteral("Nie ma pliku załącznika „%1”. Popraw ścieżkę w polu „Załącznik” albo ją "
                                          "usuń. Wiadomość nie została wysłana.")
                               .arg(QDir::toNativeSeparators(w.zalacznik))};
        if (!plik.isFile())
            return {false, QStringLiteral("„%1” nie jest plikiem, którego można załączyć (to np. folder). Popraw "
                                          "ścieżkę w polu „Załącznik” albo ją usuń. Wiadomość nie została wysłana.")
                               .arg(QDir::toNativeSeparators(w.zalacznik))};
        QFile f(plik.absoluteFilePath());
        const bool otwarty = f.open(QIODevice::ReadOnly);
        if (otwarty)
            zalacznik = f.readAll();
        if (!otwarty || f.error() != QFileDevice::NoError)
            return {false, QStringLiteral("Nie można odczytać pliku załącznika „%1”: %2. Wiadomość nie została "
                                          "wysłana.")
                               .arg(QDir::toNativeSeparators(plik.absoluteFilePath()), f.errorString())};
        nazwaZalacznika = plik.fileName();
        typ = QMimeDatabase().mimeTypeForFile(plik, QMimeDatabase::MatchExtension).name();
        if (typ.isEmpty() || typ == QLatin1String("application/x-zerosize"))
            typ = QStringLiteral("application/octet-stream");
    }

    Przebieg przebieg;
    przebieg.dane = ZbudujWiadomosc(w, nazwaZalacznika, zalacznik, typ);
    przebieg.przerwij = przerwij;

    InicjujCurl();
    CURL *curl = curl_easy_init();
    if (!curl)
        return {false, QStringLiteral("Nie można przygotować połączenia z serwerem poczty.")};

    QByteArray host;
    if (nazwaSerwera.contains(QLatin1Char(':')))
        host = "[" + nazwaSerwera.toLatin1() + "]";
    else
        host = QUrl::toAce(nazwaSerwera);
    if (host.isEmpty()) {
        curl_easy_cleanup(curl);
        return {false, QStringLiteral("Nazwa serwera SMTP „%1” jest niepoprawna. Popraw ją w „Ustawienia ...”.")
                           .arg(nazwaSerwera)};
    }
    // The path names the domain our greeting (EHLO) gives.
    QString helo = QSysInfo::machineHostName();
    if (!PoprawnaNazwaSerwera(helo) || !DrukowalneAscii(helo) || helo.contains(QLatin1Char(':')))
        helo = QStringLiteral("localhost");
    // Port 465 speaks TLS from the first byte; elsewhere STARTTLS when offered.
    const QByteArray adresUrl = (s.port == 465 ? QByteArray("smtps://") : QByteArray("smtp://")) + host + ":"
                                + QByteArray::number(s.port) + "/" + helo.toLatin1();
    const QByteArray od = "<" + AdresAscii(w.nadawcaAdres.trimmed()).toLatin1() + ">";
    const QByteArray doKogo = "<" + AdresAscii(w.odbiorca.trimmed()).toLatin1() + ">";
    curl_slist *odbiorcy = curl_slist_append(nullptr, doKogo.constData());
    const QByteArray uzytkownik = s.uzytkownik.toUtf8();
    QByteArray haslo = s.haslo.toUtf8();

    curl_easy_setopt(curl, CURLOPT_URL, adresUrl.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A login goes only over an encrypted connection: should the server (or
    // anyone on the way) not offer STARTTLS, nothing is sent at all. A local
    // relay without a login may still be spoken to in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(s.uzytkownik.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    const QByteArray zaufane = QFile::encodeName(ZaufaneCertyfikaty());
    if (!zaufane.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, zaufane.constData());
        curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<char *>(nullptr));
    }
    char szczegoly[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, szczegoly);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.limitPolaczeniaS));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.limitOdpowiedziS));
    // A transfer that stalls (no byte moves for the answer time) ends too.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(s.limitOdpowiedziS));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, od.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, odbiorcy);
    if (!s.uzytkownik.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, uzytkownik.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, haslo.constData());
    }
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, CzytajDane);
    curl_easy_setopt(curl, CURLOPT_READDATA, &przebieg);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(przebieg.dane.size()));
    // The exchange is watched only through Podglad, which keeps no login data.
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Podglad);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &przebieg);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    // The connection ends with the sending, on this handle, so that the goodbye
    // goes through Podglad and CzyPrzerwac too (a connection kept for reuse
    // says it when the handle is cleaned up, unwatched).
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OtworzGniazdo);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &przebieg);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, ZamknijGniazdo);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &przebieg);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CzyPrzerwac);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &przebieg);

    const CURLcode kod = curl_easy_perform(curl);
    double czasPolaczenia = 0.0, czasCalkowity = 0.0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &czasPolaczenia);
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME, &czasCalkowity);
    curl_slist_free_all(odbiorcy);
    curl_easy_cleanup(curl);
    haslo.fill('\0');

    if (kod == CURLE_OK)
        return {true, QString()};
    return {false, OpisBledu(kod, przebieg, s, w, czasPolaczenia, czasCalkowity, szczegoly)};
}

void UstawZaufaneCertyfikaty(const QString &plikPem)
{
    ZaufaneCertyfikaty() = plikPem;
}

} // namespace poczta
