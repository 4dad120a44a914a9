// The version check against a real HTTP server on the loopback, started by
// the test: the reply's grammar, error statuses, a server that never answers,
// the request itself, and when [Aktualizacja] Sprawdz is written.
#include "app/NowaWersja.h"

#include "app/Konfiguracja.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Opener.h"
#include "platform/Text.h"
#include "tests/support/SerwerHttp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each test talks to serwer on the loopback. The fixture points the producer host at serwer,
// freezes the clock and records every address the code asks to open instead of opening it.
// TearDown restores each global it changes, so tests do not depend on one another's order.
class WersjaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        // With the clock frozen, dzis is a known day number, so the Sprawdz value written on a
        // newer version can be checked exactly as dzis + 7.
        platform::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        dzis = static_cast<int>(platform::dayNumber(QDate(2026, 3, 15)));
        ini = katalog.filePath(QStringLiteral("kestrino.ini"));
        ASSERT_GT(serwer.port(), 0);
        // gHostProducenta and gCzasyZapytania are globals that the check reads. They are saved
        // here so a test that changes them, such as the silent-server test, leaves them as it
        // found them.
        poprzedniHost = gHostProducenta;
        gHostProducenta = serwer.host();
        poprzednieCzasy = gCzasyZapytania;
        // The replacement handler only appends the address to otwarte and reports success. otwarte
        // therefore lists exactly the addresses the code tried to open, in order.
        poprzedniOtwieracz = platform::setOpenHandler([this](const QString &co) {
            otwarte << co;
            return true;
        });
        // The default reply carries the same version the tests pass as the current one, so a test
        // that sets no reply of its own sees no newer version.
        Odpowiedz(200, "OK:2.2.3.0");
    }
    void TearDown() override
    {
        gHostProducenta = poprzedniHost;
        gCzasyZapytania = poprzednieCzasy;
        platform::setOpenHandler(poprzedniOtwieracz);
        platform::setNow(std::nullopt);
    }
    void Odpowiedz(int status, const QByteArray &tresc) { serwer.odpowiadaj(status, tresc); }
    // The tests read 0 here as "Sprawdz was not written", both after the ini file is removed and
    // when no newer version is found.
    int Sprawdz() const { return CzytajSprawdz(ini); }
    QStringList Log() const { return serwer.log(); }

    QTemporaryDir katalog;
    QString ini;
    int dzis = 0;
    testy::SerwerHttp serwer;
    QStringList otwarte;
    QString poprzedniHost;
    CzasyZapytania poprzednieCzasy;
    platform::OpenHandler poprzedniOtwieracz;
};

// The server log holds the request path, then the user agent, then the accept header. The path
// carries akc=check, id=KS and the current version passed to the check.
TEST_F(WersjaTest, RequestAsTheServiceExpectsIt)
{
    EXPECT_FALSE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
    EXPECT_EQ(Log(), QStringList({QStringLiteral("/akt.php?akc=check&id=KS&ver=2.2.3.0"),
                                  QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"),
                                  QStringLiteral("text/html, */*")}));
}

// Each row pairs a raw reply body with whether the current version differs from it. The grammar is
// "OK:" followed by a non-empty version compared as plain text.
TEST_F(WersjaTest, RepliesOfTheService)
{
    struct Przypadek {
        QByteArray odpowiedz;
        bool nowa;
    } przypadki[] = {
        {"OK:2.2.3.0", false},           // the program's own version
        {"OK:2.2.4.0", true},
        {"OK:", false},                  // three characters only
        {"ok:2.2.4.0", false},           // the prefix is case-sensitive
        {"OK:2.2.3.0\n", true},          // the version is not trimmed
        {"OK:2.2.2.0", true},            // any difference counts
        {"", false},
        {"OK", false},
        {"XX:2.2.4.0", false},
        {"<html>Nie ma</html>", false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odpowiedz.toStdString());
        // The ini file is removed before each row; otherwise an earlier row's dzis + 7 would still
        // be read by Sprawdz and hide a row that writes nothing.
        QFile::remove(ini);
        Odpowiedz(200, p.odpowiedz);
        EXPECT_EQ(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini), p.nowa);
        // For example, on a newer version the stored day is the frozen day number plus 7; on any
        // other reply the key is absent and reads as 0.
        EXPECT_EQ(Sprawdz(), p.nowa ? dzis + 7 : 0); // written only when a newer version is found
    }
}

TEST_F(WersjaTest, OnlyTheFirstHundredCharactersOfTheVersionCount)
{
    const QString stoZnakow(100, QLatin1Char('7'));
    // A long reply: the version is cut at 100 characters, so it equals ours;
    // the megabyte behind it is not read.
    Odpowiedz(200, "OK:" + stoZnakow.toLatin1() + "INNA" + QByteArray(1 << 20, 'x'));
    // Our version is 100 sevens. The reply's version is 100 sevens followed by INNA and a
    // megabyte; cut to 100 characters it equals ours, so the result is false and nothing is
    // written.
    EXPECT_FALSE(CzyJestNowaWersja(stoZnakow, ini));
    EXPECT_EQ(Sprawdz(), 0);
    // 99 sevens against our 100 is a difference, so a newer version is reported.
    Odpowiedz(200, "OK:" + stoZnakow.left(99).toLatin1());
    EXPECT_TRUE(CzyJestNowaWersja(stoZnakow, ini));

    // PobierzHttp reads at most kMaksOdpowiedzi bytes. The 102-byte body ("OK:" plus 99 sevens)
    // comes back whole, so kMaksOdpowiedzi is at least 102.
    const OdpowiedzHttp o = PobierzHttp(AdresZapytania(QStringLiteral("2.2.3.0")), gCzasyZapytania, kMaksOdpowiedzi);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.tresc.size(), 102);
    // A megabyte body still counts as a successful fetch, but exactly kMaksOdpowiedzi bytes of it
    // are kept.
    Odpowiedz(200, "OK:" + QByteArray(1 << 20, 'x'));
    const OdpowiedzHttp duza = PobierzHttp(AdresZapytania(QStringLiteral("2.2.3.0")), gCzasyZapytania, kMaksOdpowiedzi);
    EXPECT_TRUE(duza.ok);
    EXPECT_EQ(duza.tresc.size(), kMaksOdpowiedzi);
}

TEST_F(WersjaTest, ErrorStatusesMeanNoNewerVersion)
{
    // 302 is listed with the error statuses: a redirect is a failure here. Three statuses times
    // two requests each (the check and PobierzHttp) give the 6 logged requests; following a
    // redirect would add more.
    for (int status : {404, 500, 302}) {
        SCOPED_TRACE(status);
        Odpowiedz(status, "OK:2.2.4.0");
        EXPECT_FALSE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
        EXPECT_EQ(Sprawdz(), 0);
        // A failed fetch still reports the status it received, so callers can tell an error status
        // from no answer at all.
        const OdpowiedzHttp o = PobierzHttp(AdresZapytania(QStringLiteral("2.2.3.0")), gCzasyZapytania, kMaksOdpowiedzi);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.status, status);
    }
    // A redirect is not followed: one request only.
    EXPECT_EQ(Log().filter(QStringLiteral("/akt.php")).size(), 6);
}

TEST_F(WersjaTest, ServerThatNeverAnswersIsGivenUpAfterTheTimeOut)
{
    // A socket that listens (the system completes the connections) and never says a word.
    int cichy = -1, port = 0;
    // cichy receives the listening socket and port the port it listens on; the socket is closed
    // later in the test to turn the silent server into a refused one.
    ASSERT_NO_FATAL_FAILURE(testy::CichySerwer(cichy, port));
    gHostProducenta = QStringLiteral("127.0.0.1:%1").arg(port);
    // With these times the check must give up no sooner than 900 ms and well under 4 s. The lower
    // bound shows the wait really ran; the upper shows it was bounded.
    gCzasyZapytania = {500, 1000};
    QElapsedTimer zegar;
    zegar.start();
    EXPECT_FALSE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
    const qint64 ms = zegar.elapsed();
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 4000);
    EXPECT_EQ(Sprawdz(), 0);

    // Nobody listening any more: refused at once.
    ::close(cichy);
    // With the socket closed the connection is refused. The check still returns false and does not
    // wait for the time-out.
    EXPECT_FALSE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
}

// Sprawdz already holds an older value and another section holds an unrelated key. The write after
// a newer version replaces only Sprawdz.
TEST_F(WersjaTest, SprawdzKeepsOtherKeysAndIsReplaced)
{
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Aktualizacja]\nSprawdz=46000\n[Ustawienia]\nNowaWersjaCheck=1\n");
    }
    Odpowiedz(200, "OK:3.0.0.0");
    EXPECT_TRUE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
    const platform::IniFile f(ini);
    // dzis + 7, not the 46000 written above, proves the old value was replaced rather than kept.
    EXPECT_EQ(f.readInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), 0), dzis + 7);
    EXPECT_EQ(f.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("NowaWersjaCheck"), 0), 1);
}

// The reply's "version" here is an address. The check reports it as newer, yet the reply text is
// never handed to the opener.
TEST_F(WersjaTest, DownloadPageIsTheOnlyAddressOpened)
{
    Odpowiedz(200, "OK:http://zly.example/wirus.exe");
    EXPECT_TRUE(CzyJestNowaWersja(QStringLiteral("2.2.3.0"), ini));
    EXPECT_TRUE(otwarte.isEmpty()); // the reply is never opened
    // SprawdzNowaWersja opens only the update page. The page is built from the producer host,
    // id=KS and the current version, never from the reply.
    SprawdzNowaWersja(QStringLiteral("2.2.3.0"));
    EXPECT_EQ(otwarte, QStringList(QStringLiteral("http://") + gHostProducenta
                                   + QStringLiteral("/update.php?id=KS&ver=2.2.3.0")));
}

// NowszaWersjaZOdpowiedzi is the grammar alone, without the network. It returns the text after
// "OK:" when that text differs from the current version, and nullopt otherwise.
TEST(NowaWersjaGramatyka, PlainRules)
{
    EXPECT_EQ(NowszaWersjaZOdpowiedzi(QStringLiteral("OK:2.2.4.0"), QStringLiteral("2.2.3.0")), QStringLiteral("2.2.4.0"));
    EXPECT_EQ(NowszaWersjaZOdpowiedzi(QStringLiteral("OK:2.2.3.0"), QStringLiteral("2.2.3.0")), std::nullopt);
    EXPECT_EQ(NowszaWersjaZOdpowiedzi(QStringLiteral("OK: 2.2.3.0"), QStringLiteral("2.2.3.0")), QStringLiteral(" 2.2.3.0"));
    EXPECT_EQ(NowszaWersjaZOdpowiedzi(QStringLiteral("OK:"), QStringLiteral("2.2.3.0")), std::nullopt);
    // A version of 150 nines comes back cut to its first 100 characters.
    EXPECT_EQ(NowszaWersjaZOdpowiedzi(QStringLiteral("OK:") + QString(150, QLatin1Char('9')), QStringLiteral("2.2.3.0"))->size(), 100);
}

} // namespace
