// Mail without a window: placeholders, the checks before sending, the MIME
// text read back by Python's email package, and sending to real SMTP servers
// on 127.0.0.1 (accepting, with login, refusing, closed, silent).
#include "mail/Smtp.h"
#include "platform/Clock.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/SerwerPoczty.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace poczta;

namespace {

// S reads one string field of a parsed message object.
QString S(const QJsonObject &o, const char *klucz) { return o.value(QLatin1String(klucz)).toString(); }
// Comparisons go through std::string so that a failure prints the UTF-8 text of both sides.
std::string U(const QString &t) { return t.toStdString(); }
// A text part as a mail program reads it may end with the line break that closes the part.
QString BezKoncaWiersza(const QString &t) { return t.endsWith(QLatin1Char('\n')) ? t.chopped(1) : t; }

// ---------------------------------------------------------------------------
// Placeholders

TEST(ZnacznikiSzablonu, ReplacedInOrderCaseSensitivelyAtEveryOccurrence)
{
    // Fixed date 5 March 2021 with empty document fields. 5 + 5 = 10-03, 5 + 14 = 19-03, and 5 +
    // 30 = 35, which becomes 04-04-2021 because March has 31 days. Markers that touch, as in
    // #DZISIAJ##DZISIAJ#, are both replaced. A marker without its closing # is left as it is.
    const WartosciZnacznikow w{QDate(2021, 3, 5), QString(), QString(), QString()};
    const struct {
        const char *tekst;
        const char *wynik;
    } przypadki[] = {
        {"Faktura #DZISIAJ_7#", "Faktura 12-03-2021"},
        {"#DZISIAJ#", "05-03-2021"},
        {"#DZISIAJ_5#/#DZISIAJ_14#/#DZISIAJ_30#", "10-03-2021/19-03-2021/04-04-2021"},
        {"#dzisiaj# #Dzisiaj_7#", "#dzisiaj# #Dzisiaj_7#"},
        {"Nr #NUMER_DOKUMENTU# z #DATA_DOKUMENTU# na #KWOTA_DOKUMENTU# zł", "Nr  z  na  zł"},
        {"#DZISIAJ##DZISIAJ# i #DZISIAJ#", "05-03-202105-03-2021 i 05-03-2021"},
        {"#DZISIAJ_7", "#DZISIAJ_7"},
        {"#DZISIAJ_", "#DZISIAJ_"},
        {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
    };
    // Each case's input is added to the failure output.
    for (const auto &p : przypadki)
        EXPECT_EQ(ZamienZnaczniki(QString::fromUtf8(p.tekst), w), QString::fromUtf8(p.wynik)) << p.tekst;
}

TEST(ZnacznikiSzablonu, DatesCrossMonthsYearsAndLeapDays)
{
    // 28 December 2024 + 5 days = 02-01-2025, and + 30 days = 27-01-2025. The document values are
    // placed as given, including the space in the amount.
    const WartosciZnacznikow w{QDate(2024, 12, 28), QStringLiteral("FV/1"), QStringLiteral("01-12-2024"),
                               QStringLiteral("1 234,50")};
    EXPECT_EQ(ZamienZnaczniki(QStringLiteral("#DZISIAJ_5#|#DZISIAJ_30#|#NUMER_DOKUMENTU#|#DATA_DOKUMENTU#|"
                                             "#KWOTA_DOKUMENTU#"),
                              w),
              QStringLiteral("02-01-2025|27-01-2025|FV/1|01-12-2024|1 234,50"));
    // 2024 is a leap year: 25 February + 7 days passes 29 February and gives 03-03-2024.
    EXPECT_EQ(ZamienZnaczniki(QStringLiteral("#DZISIAJ_7#"), {QDate(2024, 2, 25), {}, {}, {}}),
              QStringLiteral("03-03-2024"));
}

// ---------------------------------------------------------------------------
// Checks before sending

TEST(KontrolaWiadomosci, RecipientMustBeOneAddressWithoutLineBreaks)
{
    // poczatekOdmowy is the expected start of the refusal. Surrounding blanks, an empty subject
    // and a host without a dot are accepted. A line break in recipient or subject gets its own
    // message, while lists, display-name forms and malformed or non-ASCII local parts all get the
    // address message.
    const struct {
        const char *odbiorca;
        const char *temat;
        const char *poczatekOdmowy; // nullptr: may be sent
    } przypadki[] = {
        {"jan.kowalski@firma.pl", "Faktura", nullptr},
        {"  jan@firma.pl ", "Faktura", nullptr},
        {"a+b@sub-domena.firma.pl", "", nullptr},
        {"jan@localhost", "x", nullptr},
        {"jan@firma.pl\r\nBcc: ktos@inny.pl", "Faktura", "Adres odbiorcy nie może zawierać znaku końca wiersza"},
        {"jan@firma.pl\n", "Faktura", "Adres odbiorcy nie może zawierać znaku końca wiersza"},
        {"jan@firma.pl", "Faktura\r\nBcc: ktos@inny.pl", "Tytuł wiadomości nie może zawierać znaku końca wiersza"},
        {"jan@firma.pl", "Faktura\nlinia", "Tytuł wiadomości nie może zawierać znaku końca wiersza"},
        {"jan@firma.pl", "Faktura\rlinia", "Tytuł wiadomości nie może zawierać znaku końca wiersza"},
        {"", "Faktura", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@firma.pl, ewa@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@firma.pl;ewa@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"Jan Kowalski <jan@firma.pl>", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@firma..pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan>@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"żaneta@firma.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        // A domain of Polish letters goes in its ASCII form; the local part may not.
        {"huong@przykład.pl", "x", nullptr},
        {"jan@ŁÓDŹ.pl", "x", nullptr},
        {"żaneta@przykład.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@przy kład.pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
        {"jan@przykład..pl", "x", "W polu „Wyślij do” musi być jeden poprawny adres e-mail"},
    };
    for (const auto &p : przypadki) {
        // A fresh message for each case has a valid sender address, so only the recipient and the
        // subject decide the outcome.
        Wiadomosc w;
        w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
        w.odbiorca = QString::fromUtf8(p.odbiorca);
        w.temat = QString::fromUtf8(p.temat);
        // PowodOdmowy returns nothing when the message may be sent, and otherwise the text that
        // explains the refusal.
        const auto powod = PowodOdmowy(w);
        if (!p.poczatekOdmowy)
            EXPECT_FALSE(powod.has_value()) << p.odbiorca << " / " << powod.value_or(QString()).toStdString();
        else
            EXPECT_TRUE(powod && powod->startsWith(QString::fromUtf8(p.poczatekOdmowy)))
                << p.odbiorca << " / " << powod.value_or(QString()).toStdString();
    }
}

// The sender's name goes into the From header: a line break there would
// reach the receiver as CR LF inside an encoded word, which servers refuse.
TEST(KontrolaWiadomosci, SenderNameWithALineBreakIsRefused)
{
    Wiadomosc w;
    w.odbiorca = QStringLiteral("jan@firma.pl");
    w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
    // Besides CR and LF, the Unicode line separator U+2028 also counts as a line break.
    for (const QString &nazwa : {QStringLiteral("Biuro\r\nBcc: ktos@inny.pl"), QStringLiteral("Biuro\nŁódź"),
                                 QStringLiteral("Biuro\rŁódź"), QString(QStringLiteral("Biuro")) + QChar(0x2028)}) {
        w.nadawcaNazwa = nazwa;
        EXPECT_EQ(PowodOdmowy(w).value_or(QString()),
                  QStringLiteral("Nazwa wysyłającego w ustawieniach poczty nie może zawierać znaku końca wiersza. "
                                 "Popraw ją w „Ustawienia ...”."));
    }
    // Polish letters and an en dash in the name are allowed.
    w.nadawcaNazwa = QStringLiteral("Biuro Łódź – księgowość");
    EXPECT_FALSE(PowodOdmowy(w).has_value());
}

TEST(KontrolaWiadomosci, SenderAddressFromTheSettingsMustBeAnAddress)
{
    Wiadomosc w;
    w.odbiorca = QStringLiteral("jan@firma.pl");
    // The sender address is checked as well, and the refusal quotes the value found in the
    // settings.
    w.nadawcaAdres = QStringLiteral("zwrotny adres e-mail"); // the settings' default
    const auto powod = PowodOdmowy(w);
    ASSERT_TRUE(powod.has_value());
    EXPECT_EQ(*powod, QStringLiteral("Zwrotny adres e-mail w ustawieniach poczty („zwrotny adres e-mail”) nie jest "
                                     "poprawnym adresem. Popraw go w „Ustawienia ...”."));
}

// ---------------------------------------------------------------------------
// The message text, read back by Python's email package

class TekstWiadomosci : public ::testing::Test {
protected:
    // Writes the built text to a file and returns what the parser read from it. Truncate makes
    // each case overwrite the previous one.
    QJsonObject Przeczytaj(const QByteArray &tekst)
    {
        const QString plik = katalog.filePath(QStringLiteral("w.eml"));
        QFile f(plik);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst);
        f.close();
        return testy::CzytajWiadomosc(plik);
    }
    QTemporaryDir katalog;
};

TEST_F(TekstWiadomosci, AwkwardNamesSubjectsAndBodiesComeBackUnchanged)
{
    // A long subject with an emoji and a trailing space, doubled, must be split across header
    // lines and still come back unchanged.
    const QString dlugiTemat = QStringLiteral("Przypomnienie o płatności za fakturę nr FV/2026/12/0042 – "
                                              "termin mija 19-12-2026, prosimy o wpłatę 😀 ");
    // The cases cover quotes, a backslash, a line that is only a dot and one that starts with a
    // dot, a 300-character line, tabs and trailing spaces, mixed line ends, an empty name and
    // body, and text that looks like an encoded word but must stay literal.
    const struct {
        QString nazwa, temat, tresc, plik;
    } przypadki[] = {
        {QStringLiteral("Biuro Rachunkowe „Łódź” Sp. z o.o."), QStringLiteral("Zażółć gęślą jaźń"),
         QStringLiteral("Dzień dobry,\n\nw załączniku faktura.\n.\n.kropka na początku\nZ poważaniem"),
         QStringLiteral("Faktura łódzka 2026 – ż.pdf")},
        {QStringLiteral("Jan \"Kowal\" Kowalski\\"), QStringLiteral("Plain ASCII subject"),
         QStringLiteral("linia z = znakiem i spacją na końcu \nTab\tw środku\t\n") + QString(300, QLatin1Char('x'))
             + QStringLiteral("ą") + QString(100, QLatin1Char('.')),
         QStringLiteral("raport \"kwartalny\".csv")},
        {QString(), dlugiTemat + dlugiTemat, QStringLiteral("\r\nCR LF\r\noraz CR\rkoniec"),
         QStringLiteral("Zestawienie przelewów dla kontrahentów z województwa łódzkiego i świętokrzyskiego "
                        "za grudzień 2026.xlsx")},
        {QStringLiteral("=?utf-8?q?nie_dekoduj?="), QStringLiteral("=?utf-8?q?nie_dekoduj?="), QString(),
         QStringLiteral("a.txt")},
    };
    for (const auto &p : przypadki) {
        Wiadomosc w;
        w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
        w.nadawcaNazwa = p.nazwa;
        w.odbiorca = QStringLiteral("jan.kowalski@firma.pl");
        w.temat = p.temat;
        w.tresc = p.tresc;
        // 3000 random bytes, so the attachment encoding is tested for any byte values.
        QByteArray dane(3000, Qt::Uninitialized);
        for (char &c : dane)
            c = char(QRandomGenerator::global()->bounded(256));
        const QByteArray tekst = ZbudujWiadomosc(w, p.plik, dane, QStringLiteral("application/octet-stream"));
        // Split on LF, each line keeps its CR, so at most 999 bytes here means at most 1000 with
        // the LF, the SMTP line limit.
        for (const QByteArray &linia : tekst.split('\n'))
            EXPECT_LE(linia.size(), 999) << p.temat.toStdString();
        EXPECT_FALSE(tekst.contains("\n.\r")) << "a lone dot line would end the data";
        const QJsonObject o = Przeczytaj(tekst);
        // The parser reports no defects in what was built.
        EXPECT_TRUE(o.value(QLatin1String("defects")).toArray().isEmpty())
            << QJsonDocument(o.value(QLatin1String("defects")).toArray()).toJson().toStdString();
        EXPECT_EQ(U(S(o, "from_name")), U(p.nazwa));
        EXPECT_EQ(S(o, "from_addr"), QStringLiteral("biuro@kestrino.test"));
        EXPECT_EQ(U(S(o, "subject")), U(p.temat));
        // The expected body has CR LF and lone CR turned into LF, as the parser returns them.
        QString oczekiwana = p.tresc;
        oczekiwana.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_EQ(U(BezKoncaWiersza(S(o, "body"))), U(oczekiwana));
        EXPECT_EQ(S(o, "body_charset"), QStringLiteral("utf-8"));
        const QJsonArray zal = o.value(QLatin1String("attachments")).toArray();
        ASSERT_EQ(zal.size(), 1);
        EXPECT_EQ(U(S(zal[0].toObject(), "filename")), U(p.plik));
        EXPECT_EQ(QByteArray::fromBase64(S(zal[0].toObject(), "data").toLatin1()), dane);
    }
}

TEST_F(TekstWiadomosci, WithoutAttachmentItIsOnePlainTextPart)
{
    Wiadomosc w;
    w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
    w.odbiorca = QStringLiteral("jan@firma.pl");
    w.temat = QStringLiteral("Termin");
    w.tresc = QStringLiteral("Krótko.");
    // Without an attachment, name, data and type are all empty.
    const QByteArray tekst = ZbudujWiadomosc(w, QString(), {}, QString());
    EXPECT_FALSE(tekst.contains("multipart"));
    const QJsonObject o = Przeczytaj(tekst);
    EXPECT_EQ(S(o, "content_type"), QStringLiteral("text/plain"));
    // The body comes back with the closing line break of its part.
    EXPECT_EQ(S(o, "body"), QStringLiteral("Krótko.\n"));
    EXPECT_TRUE(o.value(QLatin1String("attachments")).toArray().isEmpty());
}

// ---------------------------------------------------------------------------
// Sending to real servers

class WysylkaSmtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from this message, with Polish letters and an en dash in name, subject
        // and body.
        w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
        w.nadawcaNazwa = QStringLiteral("Biuro Łódź – księgowość");
        w.odbiorca = QStringLiteral("jan.kowalski@firma.pl");
        w.temat = QStringLiteral("Faktura za grudzień – zażółć gęślą jaźń");
        w.tresc = QStringLiteral("Dzień dobry,\nprzesyłam fakturę.\n\nPozdrawiam\nŁukasz Żółć");
        s.nazwa = QStringLiteral("127.0.0.1");
        // Limits are in seconds. Short limits make a failing exchange end quickly.
        s.limitPolaczeniaS = 5;
        s.limitOdpowiedziS = 5;
    }
    // Trusted certificates are a global setting, so each test clears them.
    void TearDown() override { UstawZaufaneCertyfikaty(QString()); }
    // Our script with STARTTLS and a certificate this test trusts.
    void UruchomZTls(const QStringList &opcje)
    {
        ASSERT_TRUE(serwer.UruchomZTls(opcje));
        UstawZaufaneCertyfikaty(serwer.Certyfikat());
        s.port = serwer.port;
    }
    // Writes rozmiar random bytes under a name with Polish letters and an en dash, and keeps the
    // bytes in zalacznik for comparison.
    QString PlikZalacznika(int rozmiar)
    {
        zalacznik = QByteArray(rozmiar, Qt::Uninitialized);
        for (char &c : zalacznik)
            c = char(QRandomGenerator::global()->bounded(256));
        const QString plik = katalog.filePath(QStringLiteral("Wyciąg bankowy – grudzień.pdf"));
        QFile f(plik);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zalacznik);
        return plik;
    }
    // Compares a received message with w. The content is random, so the application/pdf type must
    // come from the file name.
    void SprawdzOdebrana(const QJsonObject &o, bool zZalacznikiem)
    {
        EXPECT_TRUE(o.value(QLatin1String("defects")).toArray().isEmpty());
        EXPECT_EQ(S(o, "from_name"), w.nadawcaNazwa);
        EXPECT_EQ(S(o, "from_addr"), w.nadawcaAdres);
        EXPECT_EQ(o.value(QLatin1String("to")).toArray().first().toString(), w.odbiorca);
        EXPECT_EQ(S(o, "subject"), w.temat);
        EXPECT_EQ(U(BezKoncaWiersza(S(o, "body"))), U(w.tresc));
        const QJsonArray zal = o.value(QLatin1String("attachments")).toArray();
        if (!zZalacznikiem) {
            EXPECT_TRUE(zal.isEmpty());
            return;
        }
        ASSERT_EQ(zal.size(), 1);
        EXPECT_EQ(S(zal[0].toObject(), "filename"), QStringLiteral("Wyciąg bankowy – grudzień.pdf"));
        EXPECT_EQ(S(zal[0].toObject(), "content_type"), QStringLiteral("application/pdf"));
        EXPECT_EQ(QByteArray::fromBase64(S(zal[0].toObject(), "data").toLatin1()), zalacznik);
    }

    Wiadomosc w;
    SerwerSmtp s;
    QByteArray zalacznik;
    QTemporaryDir katalog;
    testy::SerwerPoczty serwer;
};

TEST_F(WysylkaSmtp, StockServerReceivesTheMessageWithItsAttachment)
{
    // The stock server stores each message as a file, which OdebraneWSkrzynce lists.
    ASSERT_TRUE(serwer.UruchomSkrzynke());
    s.port = serwer.port;
    // A 200 KiB attachment.
    w.zalacznik = PlikZalacznika(200 * 1024);
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    ASSERT_TRUE(wynik.wyslano) << wynik.komunikat.toStdString();
    const QStringList odebrane = serwer.OdebraneWSkrzynce();
    ASSERT_EQ(odebrane.size(), 1);
    const QJsonObject o = testy::CzytajWiadomosc(odebrane.first());
    SprawdzOdebrana(o, true);
    // The envelope addresses match the sender and the recipient.
    EXPECT_EQ(S(o, "mailfrom"), w.nadawcaAdres);
    EXPECT_EQ(S(o, "rcptto"), w.odbiorca);
}

// Addresses whose domain has Polish letters go to the server, in the envelope
// and in the From and To headers, in the domain's ASCII (IDNA) form, the local
// part as typed; the message arrives and a mail program reads the addresses.
TEST_F(WysylkaSmtp, DomainsWithPolishLettersGoInTheirAsciiForm)
{
    ASSERT_TRUE(serwer.UruchomSkrzynke());
    s.port = serwer.port;
    // The third case shows the ASCII domain coming out in lowercase while the local part keeps its
    // case. The last case, all ASCII, passes unchanged.
    const struct {
        const char *nadawca, *odbiorca;   // as typed
        const char *mailFrom, *rcptTo;    // as the server must get them
    } przypadki[] = {
        {"huong@przykład.pl", "jan.kowalski@firma.pl", "huong@xn--przykad-rjb.pl", "jan.kowalski@firma.pl"},
        {"biuro@kestrino.test", "ewa@żółw.com.pl", "biuro@kestrino.test", "ewa@xn--w-uga1v8h.com.pl"},
        {"huong@Przykład.PL", "Ewa.Nowak@Łódź.pl", "huong@xn--przykad-rjb.pl", "Ewa.Nowak@xn--d-uga0v4h.pl"},
        {"biuro@kestrino.test", "jan.kowalski@firma.pl", "biuro@kestrino.test", "jan.kowalski@firma.pl"},
    };
    for (const auto &p : przypadki) {
        // Failures are tagged with the address pair.
        SCOPED_TRACE(p.nadawca + std::string(" -> ") + p.odbiorca);
        w.nadawcaAdres = QString::fromUtf8(p.nadawca);
        w.odbiorca = QString::fromUtf8(p.odbiorca);
        // Files present before the sending are removed from the list after it, leaving only the
        // new message.
        const QStringList przed = serwer.OdebraneWSkrzynce();
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        ASSERT_TRUE(wynik.wyslano) << wynik.komunikat.toStdString();
        QStringList nowe = serwer.OdebraneWSkrzynce();
        for (const QString &plik : przed)
            nowe.removeAll(plik);
        ASSERT_EQ(nowe.size(), 1);
        const QString nowa = nowe.first();
        const QJsonObject o = testy::CzytajWiadomosc(nowa);
        EXPECT_EQ(U(S(o, "mailfrom")), p.mailFrom);
        EXPECT_EQ(U(S(o, "rcptto")), p.rcptTo);
        EXPECT_TRUE(o.value(QLatin1String("defects")).toArray().isEmpty());
        EXPECT_EQ(S(o, "from_name"), w.nadawcaNazwa);
        EXPECT_EQ(U(S(o, "from_addr")), p.mailFrom);
        EXPECT_EQ(U(o.value(QLatin1String("to")).toArray().first().toString()), p.rcptTo);
        EXPECT_EQ(U(BezKoncaWiersza(S(o, "body"))), U(w.tresc));
        // Read as sent, not as the parser mends it.
        QFile f(nowa);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray surowa = f.readAll();
        EXPECT_TRUE(surowa.contains(QByteArray("\nTo: ") + p.rcptTo + "\n")) << surowa.left(600).toStdString();
        // The To header holds the bare address; the From header ends with the address in angle
        // brackets after the name.
        EXPECT_TRUE(surowa.contains(QByteArray(" <") + p.mailFrom + ">\n")) << surowa.left(600).toStdString();
    }
    // The ASCII forms above are those of Qt's IDNA conversion.
    EXPECT_EQ(QUrl::toAce(QStringLiteral("przykład.pl")), QByteArray("xn--przykad-rjb.pl"));
    EXPECT_EQ(QUrl::toAce(QStringLiteral("żółw.com.pl")), QByteArray("xn--w-uga1v8h.com.pl"));
    EXPECT_EQ(QUrl::toAce(QStringLiteral("Łódź.pl")), QByteArray("xn--d-uga0v4h.pl"));
}

TEST_F(WysylkaSmtp, WithLoginAndWithoutAttachment)
{
    // A password with a space and the characters ;:= must survive the login encoding.
    UruchomZTls({QStringLiteral("--login"), QStringLiteral("biuro:Tajne hasło ;:=")});
    s.uzytkownik = QStringLiteral("biuro");
    s.haslo = QStringLiteral("Tajne hasło ;:=");
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    ASSERT_TRUE(wynik.wyslano) << wynik.komunikat.toStdString();
    // The login went over the encrypted connection.
    EXPECT_EQ(serwer.Logowania(), QStringList{QStringLiteral("biuro tls")});
    ASSERT_EQ(serwer.Odebrane().size(), 1);
    SprawdzOdebrana(testy::CzytajWiadomosc(serwer.Odebrane().first()), false);
    const QJsonObject koperta = serwer.Koperta(0);
    EXPECT_EQ(S(koperta, "login"), QStringLiteral("biuro"));
    EXPECT_EQ(S(koperta, "mail_from"), w.nadawcaAdres);
    // The envelope has exactly one recipient.
    EXPECT_EQ(koperta.value(QLatin1String("rcpt_tos")).toArray(), QJsonArray{w.odbiorca});
}

TEST_F(WysylkaSmtp, WithLoginAndAttachmentFromTheSameSettingsTwice)
{
    UruchomZTls({QStringLiteral("--login"), QStringLiteral("biuro:haslo")});
    s.uzytkownik = QStringLiteral("biuro");
    s.haslo = QStringLiteral("haslo");
    w.zalacznik = PlikZalacznika(64 * 1024);
    // The same settings sent twice: the first sending must leave nothing that stops the second.
    ASSERT_TRUE(WyslijWiadomosc(s, w).wyslano);
    w.odbiorca = QStringLiteral("ewa@firma.pl");
    ASSERT_TRUE(WyslijWiadomosc(s, w).wyslano);
    ASSERT_EQ(serwer.Odebrane().size(), 2);
    SprawdzOdebrana(testy::CzytajWiadomosc(serwer.Odebrane().at(1)), true);
    // The second envelope carries only the new recipient.
    EXPECT_EQ(serwer.Koperta(1).value(QLatin1String("rcpt_tos")).toArray(), QJsonArray{QStringLiteral("ewa@firma.pl")});
}

TEST_F(WysylkaSmtp, EachFailureIsNamedAndNothingIsAccepted)
{
    const QString haslo = QStringLiteral("Złe-hasło-123");
    // The %1 in poczatek is replaced with the port where it occurs.
    struct Przypadek {
        const char *opis;
        QStringList opcje;      // of the test server; {"-"} = a closed port
        QString uzytkownik;
        QString poczatek;       // of the message
        bool tls = false;       // the server offers STARTTLS with a certificate trusted here
    };
    const QList<Przypadek> przypadki = {
        {"login refused", {QStringLiteral("--login"), QStringLiteral("biuro:dobre")}, QStringLiteral("biuro"),
         QStringLiteral("Serwer poczty odrzucił logowanie użytkownika „biuro”."), true},
        // The server answers the sender with 530: the cause is the missing login, not the address.
        {"login required but none set", {QStringLiteral("--login"), QStringLiteral("biuro:dobre")}, QString(),
         QStringLiteral("Serwer poczty 127.0.0.1 (port %1) wymaga logowania: wpisz nazwę użytkownika i hasło w "
                        "ustawieniach poczty („Ustawienia ...”, strona „Poczta”). Wiadomość nie została wysłana. "
                        "Odpowiedź serwera: 530")},
        {"recipient refused", {QStringLiteral("--odrzuc-odbiorce"), QStringLiteral("jan.kowalski@firma.pl")}, QString(),
         QStringLiteral("Serwer poczty odrzucił adres odbiorcy „jan.kowalski@firma.pl”. Odpowiedź serwera: 550")},
        {"connection refused by the server", {QStringLiteral("--odrzuc-polaczenie")}, QString(),
         QStringLiteral("Serwer poczty 127.0.0.1 (port %1) odmówił obsługi połączenia. Odpowiedź serwera: 554")},
        {"closed port", {QStringLiteral("-")}, QString(),
         QStringLiteral("Serwer poczty 127.0.0.1 (port %1) odrzucił połączenie albo jest nieosiągalny.")},
    };
    for (const Przypadek &p : przypadki) {
        // A fresh server for each case, so no case sees another case's messages.
        testy::SerwerPoczty serwerTestu;
        // Bound but not listening: the kernel refuses every connection to it.
        testy::GniazdoLokalne zamkniety(false);
        // The options {"-"} select the closed port instead of a server.
        if (p.opcje == QStringList{QStringLiteral("-")}) {
            ASSERT_GT(zamkniety.port, 0);
            s.port = zamkniety.port;
        } else if (p.tls) {
            // The login case runs over STARTTLS, since a login over a plain connection would be
            // refused before it could fail.
            ASSERT_TRUE(serwerTestu.UruchomZTls(p.opcje)) << p.opis;
            UstawZaufaneCertyfikaty(serwerTestu.Certyfikat());
            s.port = serwerTestu.port;
        } else {
            ASSERT_TRUE(serwerTestu.Uruchom(p.opcje)) << p.opis;
            s.port = serwerTestu.port;
        }
        s.uzytkownik = p.uzytkownik;
        s.haslo = haslo;
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        EXPECT_FALSE(wynik.wyslano) << p.opis;
        // The port is filled into the expected text only when the text has a %1 for it.
        const QString oczekiwany = p.poczatek.contains(QLatin1String("%1")) ? p.poczatek.arg(s.port) : p.poczatek;
        EXPECT_TRUE(wynik.komunikat.startsWith(oczekiwany)) << p.opis << ": " << wynik.komunikat.toStdString();
        // No message contains the password.
        EXPECT_FALSE(wynik.komunikat.contains(haslo)) << p.opis;
        EXPECT_TRUE(serwerTestu.Odebrane().isEmpty()) << p.opis;
    }
}

// A server that takes the connection and never greets, or greets and then
// falls silent at a later step: the message names the limit that ended the
// wait (the answer limit or the connect limit, whichever is the shorter),
// and the wait ends when that limit runs out, not once more for the goodbye
// that a silent server will not answer either.
TEST_F(WysylkaSmtp, SilentServerEndsWithTheLimitThatRanOut)
{
    const QString odpowiedzi = QStringLiteral("Serwer poczty 127.0.0.1 (port %1) nie odpowiada: brak odpowiedzi przez "
                                              "%2 s. Wiadomość nie została wysłana.");
    const QString polaczenia = QStringLiteral("Serwer poczty 127.0.0.1 (port %1) nie odpowiada: nie udało się "
                                              "nawiązać z nim połączenia w ciągu %2 s. Wiadomość nie została wysłana.");
    // For "", 5 and 2, the answer limit of 2 is shorter and is named. For "", 2 and 10, the
    // connect limit of 2 is named. A server silent at EHLO, MAIL or KONIEC names the answer limit
    // of 3.
    const struct {
        const char *milczy; // of the test server: "" never greets, else the step it falls silent at
        int polaczenie, odpowiedz;
        const QString &komunikat;
        int limit; // the one named
    } przypadki[] = {
        {"", 5, 2, odpowiedzi, 2},
        {"", 2, 10, polaczenia, 2},
        {"EHLO", 6, 3, odpowiedzi, 3},
        {"MAIL", 6, 3, odpowiedzi, 3},
        {"KONIEC", 6, 3, odpowiedzi, 3},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(*p.milczy ? p.milczy : "no greeting");
        testy::SerwerPoczty serwerTestu;
        // "--milczy" never greets; "--milczy-od" falls silent at the named step.
        ASSERT_TRUE(serwerTestu.Uruchom(*p.milczy ? QStringList{QStringLiteral("--milczy-od"), QLatin1String(p.milczy)}
                                                  : QStringList{QStringLiteral("--milczy")}));
        s.port = serwerTestu.port;
        s.limitPolaczeniaS = p.polaczenie;
        s.limitOdpowiedziS = p.odpowiedz;
        QElapsedTimer zegar;
        zegar.start();
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        const qint64 ms = zegar.elapsed();
        EXPECT_FALSE(wynik.wyslano);
        // The text names the port and the limit in seconds.
        EXPECT_EQ(U(wynik.komunikat), U(p.komunikat.arg(serwerTestu.port).arg(p.limit)));
        if (*p.milczy)
            EXPECT_EQ(serwerTestu.Milczenia(), QStringList{QLatin1String(p.milczy)});
        // The limit is honoured: neither cut short nor waited out again.
        EXPECT_GE(ms, p.limit * 1000 - 500);
        EXPECT_LT(ms, p.limit * 1000 + 1500);
        EXPECT_TRUE(serwerTestu.Odebrane().isEmpty());
    }
}

// A server that accepts the message and then never answers the goodbye: the
// message was sent, and that is said without waiting out the answer limit.
TEST_F(WysylkaSmtp, ServerSilentAtTheGoodbyeDoesNotHoldBackTheSuccess)
{
    ASSERT_TRUE(serwer.Uruchom({QStringLiteral("--milczy-od"), QStringLiteral("QUIT")}));
    s.port = serwer.port;
    // With a 30 s answer limit, finishing within 10 s shows the goodbye was not waited out.
    s.limitOdpowiedziS = 30;
    QElapsedTimer zegar;
    zegar.start();
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    const qint64 ms = zegar.elapsed();
    EXPECT_TRUE(wynik.wyslano) << U(wynik.komunikat);
    // The server did fall silent at QUIT, after it had stored the message.
    EXPECT_EQ(serwer.Milczenia(), QStringList{QStringLiteral("QUIT")});
    EXPECT_EQ(serwer.Odebrane().size(), 1);
    EXPECT_LT(ms, 10000);
}

TEST_F(WysylkaSmtp, OfferedStartTlsIsUsedAndAnUntrustedCertificateStopsTheSending)
{
    const QString cert = katalog.filePath(QStringLiteral("cert.pem"));
    const QString klucz = katalog.filePath(QStringLiteral("klucz.pem"));
    const testy::Wynik w1 = testy::uruchom(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-keyout"), klucz, QStringLiteral("-out"), cert,
         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    ASSERT_EQ(w1.kod, 0) << U(w1.bledy);
    // The server offers STARTTLS with that certificate and asks for a login.
    ASSERT_TRUE(serwer.Uruchom({QStringLiteral("--tls"), cert, klucz, QStringLiteral("--login"),
                                QStringLiteral("biuro:tajne")}));
    s.port = serwer.port;
    s.uzytkownik = QStringLiteral("biuro");
    s.haslo = QStringLiteral("tajne");
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    EXPECT_FALSE(wynik.wyslano);
    // The self-made certificate is not trusted: nothing, the login least of all, goes out in the clear.
    // The user reads why in Polish; curl's own words follow for the technician.
    EXPECT_TRUE(wynik.komunikat.startsWith(
        QStringLiteral("Nie udało się nawiązać szyfrowanego połączenia (TLS) z serwerem poczty 127.0.0.1 (port %1): "
                       "nie można zweryfikować certyfikatu serwera (nie został wystawiony przez zaufany urząd "
                       "certyfikacji, stracił ważność albo nie należy do tego serwera). Wiadomość nie została "
                       "wysłana. Szczegóły techniczne: ")
            .arg(serwer.port)))
        << U(wynik.komunikat);
    EXPECT_FALSE(wynik.komunikat.contains(QStringLiteral("SSL peer certificate or SSH remote key was not OK")))
        << U(wynik.komunikat);
    EXPECT_TRUE(serwer.Odebrane().isEmpty());
    // No login reached the server.
    EXPECT_TRUE(serwer.Logowania().isEmpty());
}

// With a user name the password goes only over an encrypted connection: a
// server that offers no STARTTLS (or a man in the middle who strikes it from
// the answer) gets neither the login nor the message, and the user is told.
// Without a user name a local relay still gets the message in plain text.
TEST_F(WysylkaSmtp, PasswordIsNeverSentWithoutEncryption)
{
    const QString komunikat = QStringLiteral(
        "Serwer poczty 127.0.0.1 (port %1) nie oferuje połączenia szyfrowanego, więc hasło nie zostało wysłane. "
        "Wiadomość nie została wysłana. Sprawdź port serwera w ustawieniach poczty (połączenie szyfrowane to zwykle "
        "port 587 albo 465).");
    s.uzytkownik = QStringLiteral("biuro");
    s.haslo = QStringLiteral("Tajne-haslo-42");

    // Our script asking for a login, without TLS.
    ASSERT_TRUE(serwer.Uruchom({QStringLiteral("--login"), QStringLiteral("biuro:Tajne-haslo-42")}));
    s.port = serwer.port;
    WynikWysylki wynik = WyslijWiadomosc(s, w);
    EXPECT_FALSE(wynik.wyslano);
    EXPECT_EQ(U(wynik.komunikat), U(komunikat.arg(serwer.port)));
    // The password never reached the server, and no message did either.
    EXPECT_TRUE(serwer.Logowania().isEmpty());
    EXPECT_TRUE(serwer.Odebrane().isEmpty());

    // aiosmtpd's stock server: no TLS and no login offered.
    testy::SerwerPoczty skrzynka;
    ASSERT_TRUE(skrzynka.UruchomSkrzynke());
    s.port = skrzynka.port;
    wynik = WyslijWiadomosc(s, w);
    EXPECT_FALSE(wynik.wyslano);
    EXPECT_EQ(U(wynik.komunikat), U(komunikat.arg(skrzynka.port)));
    EXPECT_TRUE(skrzynka.OdebraneWSkrzynce().isEmpty());

    // Without a user name: delivered as before.
    s.uzytkownik.clear();
    s.haslo.clear();
    wynik = WyslijWiadomosc(s, w);
    EXPECT_TRUE(wynik.wyslano) << U(wynik.komunikat);
    EXPECT_EQ(skrzynka.OdebraneWSkrzynce().size(), 1);
}

// A path in "Załącznik" that names no file to read (a typo, a folder, a file
// deleted since it was chosen) stops the sending with the path named.
TEST_F(WysylkaSmtp, AnAttachmentPathThatNamesNoFileStopsTheSending)
{
    ASSERT_TRUE(serwer.Uruchom());
    s.port = serwer.port;
    // The file is created and then deleted, so its path once named a real file.
    const QString usuniety = PlikZalacznika(100);
    ASSERT_TRUE(QFile::remove(usuniety));
    const QString literowka = katalog.filePath(QStringLiteral("fakturra.pdf"));
    // The cases are a typo, a deleted file and a folder. The folder gets its own text.
    const struct {
        QString sciezka, komunikat;
    } przypadki[] = {
        {literowka, QStringLiteral("Nie ma pliku załącznika „%1”. Popraw ścieżkę w polu „Załącznik” albo ją usuń. "
                                   "Wiadomość nie została wysłana.")},
        {usuniety, QStringLiteral("Nie ma pliku załącznika „%1”. Popraw ścieżkę w polu „Załącznik” albo ją usuń. "
                                  "Wiadomość nie została wysłana.")},
        {katalog.path(), QStringLiteral("„%1” nie jest plikiem, którego można załączyć (to np. folder). Popraw ścieżkę "
                                        "w polu „Załącznik” albo ją usuń. Wiadomość nie została wysłana.")},
    };
    for (const auto &p : przypadki) {
        w.zalacznik = p.sciezka;
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        EXPECT_FALSE(wynik.wyslano);
        EXPECT_EQ(U(wynik.komunikat), U(p.komunikat.arg(p.sciezka)));
    }
    EXPECT_TRUE(serwer.Odebrane().isEmpty());
    // Blanks only: no attachment, as an empty field.
    w.zalacznik = QStringLiteral("  ");
    EXPECT_TRUE(WyslijWiadomosc(s, w).wyslano);
    ASSERT_EQ(serwer.Odebrane().size(), 1);
    SprawdzOdebrana(testy::CzytajWiadomosc(serwer.Odebrane().first()), false);
}

// A file name may hold control characters; the receiver sees "_" in their place.
TEST_F(WysylkaSmtp, ControlCharactersOfTheAttachmentNameAreReplaced)
{
    ASSERT_TRUE(serwer.Uruchom());
    s.port = serwer.port;
    // The name holds CR and LF, a tab and the characters 0x01 and 0x7f. Each becomes "_", which
    // gives "Faktura__Bcc: x___ łódź.pdf".
    const QString nazwa = QStringLiteral("Faktura\r\nBcc: x\t\x01\x7f łódź.pdf");
    const QString plik = katalog.filePath(nazwa);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    w.zalacznik = plik;
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    ASSERT_TRUE(wynik.wyslano) << U(wynik.komunikat);
    ASSERT_EQ(serwer.Odebrane().size(), 1);
    const QJsonObject o = testy::CzytajWiadomosc(serwer.Odebrane().first());
    // The parser reports no defects for the encoded name.
    EXPECT_TRUE(o.value(QLatin1String("defects")).toArray().isEmpty());
    const QJsonArray zal = o.value(QLatin1String("attachments")).toArray();
    ASSERT_EQ(zal.size(), 1);
    EXPECT_EQ(U(S(zal[0].toObject(), "filename")), U(QStringLiteral("Faktura__Bcc: x___ łódź.pdf")));
    EXPECT_EQ(QByteArray::fromBase64(S(zal[0].toObject(), "data").toLatin1()), QByteArray("%PDF-1.4\n"));
}

TEST_F(WysylkaSmtp, RefusedInputNeverReachesTheServer)
{
    ASSERT_TRUE(serwer.Uruchom());
    s.port = serwer.port;
    // The inputs try to inject a recipient, inject a header, and send to two addresses. Each is
    // refused with a text.
    for (const auto &[odbiorca, temat] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("jan@firma.pl\r\nRCPT TO:<ktos@inny.pl>"), QStringLiteral("x")},
             {QStringLiteral("jan@firma.pl"), QStringLiteral("x\r\nBcc: ktos@inny.pl")},
             {QStringLiteral("jan@firma.pl,ktos@inny.pl"), QStringLiteral("x")}}) {
        w.odbiorca = odbiorca;
        w.temat = temat;
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        EXPECT_FALSE(wynik.wyslano);
        EXPECT_FALSE(wynik.komunikat.isEmpty());
    }
    // A sender's name with a line break is refused like the subject.
    w.odbiorca = QStringLiteral("jan@firma.pl");
    w.temat = QStringLiteral("x");
    // A sender name with a line break is rejected with the settings message.
    w.nadawcaNazwa = QStringLiteral("Biuro\r\nBcc: ktos@inny.pl");
    WynikWysylki wynik = WyslijWiadomosc(s, w);
    EXPECT_FALSE(wynik.wyslano);
    EXPECT_TRUE(wynik.komunikat.startsWith(QStringLiteral("Nazwa wysyłającego w ustawieniach poczty"))) << U(wynik.komunikat);
    // The server is alive and received nothing.
    w.nadawcaNazwa = QStringLiteral("Biuro");
    // A valid message is accepted, so the server worked throughout and every refusal above came
    // from the checks.
    ASSERT_TRUE(WyslijWiadomosc(s, w).wyslano);
    EXPECT_EQ(serwer.Odebrane().size(), 1);
}

TEST_F(WysylkaSmtp, SettingsThatCannotWorkAreReportedBeforeConnecting)
{
    // The cases are an empty server name, a name containing "/" and "?", and port 0. Each is
    // reported with its exact text, without connecting.
    const struct {
        QString nazwa;
        int port;
        QString komunikat;
    } przypadki[] = {
        {QString(), 25, QStringLiteral("Nie podano nazwy serwera SMTP. Uzupełnij ją w „Ustawienia ...”.")},
        {QStringLiteral("smtp.firma.pl/x?y"), 25,
         QStringLiteral("Nazwa serwera SMTP „smtp.firma.pl/x?y” jest niepoprawna. Popraw ją w „Ustawienia ...”.")},
        {QStringLiteral("127.0.0.1"), 0,
         QStringLiteral("Port serwera SMTP (0) jest niepoprawny. Popraw go w „Ustawienia ...”.")},
    };
    for (const auto &p : przypadki) {
        s.nazwa = p.nazwa;
        s.port = p.port;
        const WynikWysylki wynik = WyslijWiadomosc(s, w);
        EXPECT_FALSE(wynik.wyslano);
        EXPECT_EQ(wynik.komunikat, p.komunikat);
    }
}

TEST_F(WysylkaSmtp, AnAttachmentThatCannotBeReadIsReportedAndNothingIsSent)
{
    ASSERT_TRUE(serwer.Uruchom());
    s.port = serwer.port;
    // A regular file whose reading fails (also for root): this process's memory from address 0.
    w.zalacznik = QStringLiteral("/proc/self/mem");
    const WynikWysylki wynik = WyslijWiadomosc(s, w);
    EXPECT_FALSE(wynik.wyslano);
    // Compared as a prefix because more detail may follow.
    EXPECT_TRUE(wynik.komunikat.startsWith(QStringLiteral("Nie można odczytać pliku załącznika"))) << wynik.komunikat.toStdString();
    // The server received nothing.
    EXPECT_TRUE(serwer.Odebrane().isEmpty());
}

} // namespace
