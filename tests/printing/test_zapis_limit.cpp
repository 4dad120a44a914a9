// Files written where they cannot grow: a child process of this test binary
// runs with a file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored, so a write past
// the limit fails with EFBIG instead of killing it), as a full disk or USB
// stick would make it fail. The old file must stay byte for byte, nothing may
// be opened, and the user is told why, in Polish.
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzelewBlankiet.h"
#include "printing/PrzygotujWydruk.h"
#include "tests/support/Zlecenia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The first variable chooses which write the child attempts, and the second names the file it
// writes. When the first is empty, the binary is running normally and the Dziecko test skips
// itself.
const char *const kPrzypadek = "KESTRINO_LIMIT_PRZYPADEK";
const char *const kPlik = "KESTRINO_LIMIT_PLIK";

// The child's side: does one write and prints what the user would have seen.
// Skipped when the test binary runs normally.
TEST(ZapisPrzyLimicie, Dziecko)
{
    const QString przypadek = qEnvironmentVariable(kPrzypadek);
    if (przypadek.isEmpty())
        GTEST_SKIP() << "run by the ZapisPrzyLimicie tests only";
    const QString plik = qEnvironmentVariable(kPlik);
    QStringList komunikaty, otwarte;
    // Each message the code would show is collected, not displayed, and always answered with Ok.
    // Each path the code tries to open is recorded and reported as opened, so the parent can
    // require that nothing was opened.
    platform::setAnswerer([&](const platform::Message &m) {
        komunikaty << m.text;
        return platform::Button::Ok;
    });
    platform::setOpenHandler([&](const QString &t) {
        otwarte << t;
        return true;
    });
    ASSERT_TRUE(platform::loadFonts());
    bool wynik = false;
    if (przypadek == QLatin1String("formularze")) {
        TFormPrzelew zadanie;
        // Six transfers in one job make the PDF large enough to pass the 16 KiB limit this case
        // runs under.
        for (int i = 1; i <= 6; ++i)
            zadanie.DodajPrzelew(testy::przelew(i), i == 1);
        wynik = zadanie.EksportPDF(plik, true, true);
    } else if (przypadek == QLatin1String("lista")) {
        TRaportListy raport;
        raport.Naglowek = {QStringLiteral("Firma")};
        for (int i = 0; i < TRaportListy::LiczbaKolumn; ++i)
            raport.NaglowekTabeli.append({{QStringLiteral("K%1").arg(i)}, 0});
        // Sixty rows of every column, each value with Polish letters, push the list's PDF past its
        // 4 KiB limit.
        for (int r = 0; r < 60; ++r) {
            TRaportListy::Wiersz w;
            for (int i = 0; i < TRaportListy::LiczbaKolumn; ++i)
                w.append({{QStringLiteral("Zażółć %1.%2").arg(r).arg(i)}, 0});
            raport.Wiersze.append(w);
        }
        raport.Sumy = TRaportListy::Wiersz(TRaportListy::LiczbaKolumn, {{QString()}, 0});
        TfrmPreview okno;
        okno.EdytorPDF = &raport;
        // ZapiszPDF reports failure with an empty result, which is turned into a false `wynik`
        // here.
        wynik = !okno.ZapiszPDF(plik, true).isEmpty();
    } else if (przypadek == QLatin1String("ustawienia")) {
        platform::IniFile ini(plik);
        ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("Naglowek"), QString(40000, QLatin1Char('x')));
        wynik = ini.updateFile();
        if (!wynik)
            komunikaty << ini.lastError();
    } else if (przypadek == QLatin1String("kod")) {
        ZbiorBledowKodu zadanie;
        QString powod;
        wynik = !KodKreskowyDoJPG(QStringLiteral("Faktura 12345678901234567890/2026"), 600, &powod).isEmpty();
        if (!wynik)
            komunikaty << powod;
        // The job's folder holds nothing half-written.
        QString p;
        // The folder of `zadanie` is listed after the failed attempt, and the parent expects
        // POZOSTALO 0.
        const QString folder = zadanie.Folder(p);
        std::printf("POZOSTALO %lld\n", qlonglong(QDir(folder).entryList(QDir::Files | QDir::Hidden).size()));
    }
    // These lines are the protocol the parent reads. Each message becomes one KOMUNIKAT line with
    // its line breaks turned into '|', which is why the expected beginnings contain '|'.
    std::printf("WYNIK %d\nOTWARTE %lld\n", int(wynik), qlonglong(otwarte.size()));
    for (const QString &k : komunikaty)
        std::printf("KOMUNIKAT %s\n", QString(k).replace(QLatin1Char('\n'), QLatin1Char('|')).toUtf8().constData());
    // stdout is a pipe here, so the lines are flushed before gtest's own report follows.
    std::fflush(stdout);
}

// `nazwa` selects the child's branch and names the test instance. `limit` becomes both the soft
// and the hard RLIMIT_FSIZE. `poczatek` is matched against the message after '|' replaced its line
// breaks.
struct Przypadek {
    const char *nazwa;
    const char *plik;
    qint64 limit;            // bytes
    const char *poczatek;    // the message starts so
};
inline void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.nazwa; }

class ZapisPrzyLimicie : public ::testing::TestWithParam<Przypadek> {};

TEST_P(ZapisPrzyLimicie, StaryPlikZostajeIBladJestZgloszony)
{
    const Przypadek p = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plik = dir.filePath(QString::fromLatin1(p.plik));
    // The old content is 31 bytes × 20 = 620 bytes, below even the 2 KiB limit, so only the new,
    // larger content can trip the limit.
    const QByteArray stary = QByteArray("stara, dobra zawartość pliku\n").repeated(20);
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(stary), stary.size());
    }

    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPrzypadek), QString::fromLatin1(p.nazwa));
    env.insert(QString::fromLatin1(kPlik), plik);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    dziecko.setProcessEnvironment(env);
    const qint64 limit = p.limit;
    // The modifier runs in the child between fork and exec. With SIGXFSZ ignored, a write past the
    // limit fails with EFBIG and does not kill the process. The soft and hard limits are equal, so
    // the child cannot raise them.
    dziecko.setChildProcessModifier([limit] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    // The child is this same binary, filtered to the Dziecko test, which reads the environment set
    // above.
    dziecko.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ZapisPrzyLimicie.Dziecko")});
    ASSERT_TRUE(dziecko.waitForFinished(120000));
    const QString wyjscie = QString::fromUtf8(dziecko.readAllStandardOutput());
    ASSERT_EQ(dziecko.exitStatus(), QProcess::NormalExit) << wyjscie.toStdString();
    ASSERT_EQ(dziecko.exitCode(), 0) << wyjscie.toStdString();

    // WYNIK 0 means the save reported failure, and OTWARTE 0 means nothing was opened after it.
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("WYNIK 0\n"))) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("OTWARTE 0\n"))) << wyjscie.toStdString();
    const QStringList komunikaty = wyjscie.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^KOMUNIKAT ")));
    ASSERT_EQ(komunikaty.size(), 1) << wyjscie.toStdString();
    // mid(10) drops the 10-character prefix "KOMUNIKAT ".
    const QString komunikat = komunikaty[0].mid(10);
    EXPECT_TRUE(komunikat.startsWith(QString::fromUtf8(p.poczatek))) << komunikat.toStdString();
    // The cause, named in Polish, and nothing in English after it.
    EXPECT_TRUE(komunikat.endsWith(QStringLiteral(": plik przekroczył największy dozwolony rozmiar."))) << komunikat.toStdString();

    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), stary);
    // No half-written temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(p.plik)});
    if (QString::fromLatin1(p.nazwa) == QLatin1String("kod"))
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("POZOSTALO 0\n"))) << wyjscie.toStdString();
}

// For "kod" the child's branch never writes `plik`; the file only has to stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Pliki, ZapisPrzyLimicie,
    ::testing::Values(Przypadek{"formularze", "druk.pdf", 16 * 1024, "Wystąpił błąd z tworzeniem pliku PDF|Nie można zapisać pliku "},
                      Przypadek{"lista", "lista.pdf", 4 * 1024, "Wystąpił błąd z tworzeniem pliku PDF|Nie można zapisać pliku "},
                      Przypadek{"ustawienia", "kestrino.ini", 16 * 1024, "Nie można zapisać pliku "},
                      Przypadek{"kod", "inny.txt", 2 * 1024, "Nie można zapisać pliku tymczasowego kodu kreskowego"}),
    [](const auto &i) { return std::string(i.param.nazwa); });

} // namespace
