#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "tests/platform/DbTestUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The test binary as a path another user may run: the binary itself when it
// and every folder above it let others through, else a copy in `dom` (a build
// tree in a private home folder is out of that user's reach).
QString BinarkaDlaUzytkownika(const QTemporaryDir &dom)
{
    const QString wlasna = QCoreApplication::applicationFilePath();
    bool dostepna = true;
    for (QFileInfo f(wlasna); !f.isRoot() && dostepna; f = QFileInfo(f.absolutePath())) {
        struct stat st {};
        dostepna = ::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &st) == 0 && (st.st_mode & S_IXOTH);
    }
    if (dostepna)
        return wlasna;
    const QString kopia = dom.filePath(QStringLiteral("kestrino_tests"));
    if (!QFile::copy(wlasna, kopia))
        return QString();
    ::chmod(QFile::encodeName(dom.path()).constData(), 0755);
    ::chmod(QFile::encodeName(kopia).constData(), 0755);
    return kopia;
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("kestrino.ini")); }
};

TEST_F(IniFileTest, SectionsAndKeysIgnoreCaseAndValuesStayAsWritten)
{
    testutil::writeFile(path(), "; comment\n[Ustawienia]\n  gKwotaOplaty = 2,50 zł; a, b \n[poczta]\nSMTPPort=587\n");
    platform::IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("USTAWIENIA"), QStringLiteral("gkwotaoplaty"), QString()),
              QStringLiteral("2,50 zł; a, b"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Poczta"), QStringLiteral("smtpport"), 25), 587);
    EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("BazaDanych")));
}

TEST_F(IniFileTest, UpdatingOneKeyKeepsEveryOtherLineInPlace)
{
    const QByteArray before = "; made by hand\n[Ustawienia]\nFoo=1\ngRamkaAX=125\n\n[Obce]\nklucz=wartość\n";
    testutil::writeFile(path(), before);
    platform::IniFile ini(path());
    ini.writeInteger(QStringLiteral("ustawienia"), QStringLiteral("GRAMKAAX"), 130);
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("Nowy"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QStringLiteral("ja"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("; made by hand\n[Ustawienia]\nFoo=1\ngRamkaAX=130\nNowy=x\n\n"
                                          "[Obce]\nklucz=wartość\n\n[Poczta]\nSMTPUser=ja\n"));
}

TEST_F(IniFileTest, BooleansAreWrittenAsDigitsAndReadAsIntegers)
{
    testutil::writeFile(path(), "[S]\na=5\nb=0\nc=tak\nd=-1\n");
    platform::IniFile ini(path());
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("a"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("S"), QStringLiteral("b"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("c"), true)); // not a number: default
    EXPECT_FALSE(ini.readBool(QStringLiteral("S"), QStringLiteral("c"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("d"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("c"), 7), 7);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("e"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("f"), false);
    EXPECT_TRUE(ini.text().contains(QStringLiteral("e=1\nf=0\n")));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotForgeAnotherKey)
{
    platform::IniFile ini(path());
    ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"),
                    QStringLiteral("x\r\n[BazaDanych]\nDataFile=/etc/passwd"));
    ASSERT_TRUE(ini.updateFile());
    platform::IniFile back(path());
    EXPECT_FALSE(back.sectionExists(QStringLiteral("BazaDanych")));
    EXPECT_EQ(back.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QString()),
              QStringLiteral("x [BazaDanych] DataFile=/etc/passwd"));
}

unsigned Mode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
}

// A new file is the owner's alone (it holds the mail password); a file that
// is replaced keeps the mode its user gave it.
TEST_F(IniFileTest, WriteIsAtomicKeepsTheModeAndCrLf)
{
    platform::IniFile nowy(path());
    nowy.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    ASSERT_TRUE(nowy.updateFile());
    EXPECT_EQ(Mode(path()), 0600u);

    testutil::writeFile(path(), "[A]\r\nx=1\r\n");
    ::chmod(QFile::encodeName(path()).constData(), 0644);
    platform::IniFile ini(path());
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
    EXPECT_EQ(Mode(path()), 0644u);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A file the user may not write is never replaced, although its folder would
// let a new file take its name; the mode bits of the class the process falls
// into decide, also for root (whom the system would let write anything).
TEST_F(IniFileTest, FileTheUserMayNotWriteIsLeftAsItWas)
{
    const struct {
        unsigned mode;
        bool zapisany;
    } przypadki[] = {
        {0444, false}, {0400, false}, {0464, false}, {0466, false}, // the owner's bit is the one that counts
        {0644, true},  {0640, true},  {0600, true},  {0604, true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(QString::number(p.mode, 8).toStdString());
        testutil::writeFile(path(), "[Ustawienia]\ngRamkaAX=99\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), p.mode), 0);
        platform::IniFile ini(path());
        ini.writeInteger(QStringLiteral("Ustawienia"), QStringLiteral("gRamkaAX"), 100);
        EXPECT_EQ(ini.updateFile(), p.zapisany);
        EXPECT_EQ(Mode(path()), p.mode);
        ::chmod(QFile::encodeName(path()).constData(), 0600);
        if (p.zapisany) {
            EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[Ustawienia]\ngRamkaAX=100\n"));
            EXPECT_TRUE(ini.lastError().isEmpty());
        } else {
            EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[Ustawienia]\ngRamkaAX=99\n"));
            EXPECT_EQ(ini.lastError(), QStringLiteral("Nie można zapisać pliku %1: plik jest tylko do odczytu.")
                                           .arg(QFileInfo(path()).absoluteFilePath()));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QFile::remove(path());
    }
}

// The child's side of AnOrdinaryUserGetsTheSameAnswer: run as another user,
// it updates each file named in the environment and prints the outcome.
TEST(IniFileDziecko, ZapisJakoInnyUzytkownik)
{
    const QString pliki = qEnvironmentVariable("KESTRINO_INI_PLIKI");
    if (pliki.isEmpty())
        GTEST_SKIP() << "only as a child of IniFileTest.AnOrdinaryUserGetsTheSameAnswer";
    for (const QString &p : pliki.split(QLatin1Char('|'))) {
        platform::IniFile ini(p);
        ini.writeInteger(QStringLiteral("Ustawienia"), QStringLiteral("gRamkaAX"), 100);
        const bool ok = ini.updateFile();
        std::printf("WYNIK %s %d\n", QFileInfo(p).fileName().toUtf8().constData(), int(ok));
    }
    std::fflush(stdout);
}

// Root's answer comes from the mode bits; an ordinary user's from the system.
// Both refuse the same files: a child of this binary runs as "nobody" in a
// folder of its own.
TEST_F(IniFileTest, AnOrdinaryUserGetsTheSameAnswer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "FileTheUserMayNotWriteIsLeftAsItWas already ran as an ordinary user";
    const uid_t nikt = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), nikt, nikt), 0);
    const struct {
        const char *nazwa;
        uid_t wlasciciel;
        unsigned mode;
        bool zapisany;
    } przypadki[] = {
        {"wlasny_tylko_odczyt.ini", nikt, 0444, false},
        {"wlasny.ini", nikt, 0644, true},
        {"cudzy_dla_wszystkich.ini", 0, 0666, true},
        {"cudzy.ini", 0, 0644, false},
        {"nieczytelny.ini", nikt, 0200, false}, // cannot be read: never replaced by a few keys
    };
    QStringList pliki;
    for (const auto &p : przypadki) {
        const QString plik = dir.filePath(QString::fromLatin1(p.nazwa));
        testutil::writeFile(plik, "[Ustawienia]\ngRamkaAX=99\n");
        ASSERT_EQ(::chown(QFile::encodeName(plik).constData(), p.wlasciciel, p.wlasciciel), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(plik).constData(), p.mode), 0);
        pliki << plik;
    }
    QTemporaryDir miejsceBinarki;
    const QString binarka = BinarkaDlaUzytkownika(miejsceBinarki);
    ASSERT_FALSE(binarka.isEmpty());
    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTRINO_INI_PLIKI"), pliki.join(QLatin1Char('|')));
    dziecko.setProcessEnvironment(env);
    dziecko.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                   binarka, QStringLiteral("--gtest_filter=IniFileDziecko.*")});
    ASSERT_TRUE(dziecko.waitForFinished(60000));
    const QString wyjscie = QString::fromUtf8(dziecko.readAllStandardOutput());
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = dir.filePath(QString::fromLatin1(p.nazwa));
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("WYNIK %1 %2\n").arg(QString::fromLatin1(p.nazwa)).arg(int(p.zapisany))))
            << wyjscie.toStdString() << QString::fromUtf8(dziecko.readAllStandardError()).toStdString();
        EXPECT_EQ(testutil::fileBytes(plik),
                  p.zapisany ? QByteArray("[Ustawienia]\ngRamkaAX=100\n") : QByteArray("[Ustawienia]\ngRamkaAX=99\n"));
        EXPECT_EQ(Mode(plik), p.mode);
    }
}

// Lines as other programs and editors leave them (UTF-8 of any script,
// Windows-1250, a stray byte, decomposed letters, no final line break): each
// value reads as written, a write-back of the values read leaves the file
// byte for byte, and a changed value rewrites its own line only.
TEST_F(IniFileTest, LinesTheProgramDidNotChangeAreWrittenBackByteForByte)
{
    const auto cp = [](const char *t) { return platform::toWindows1250(QString::fromUtf8(t)).bytes; };
    // A letter under marks of several classes.
    const auto kopczyk = [](int liczba) {
        QString t = QStringLiteral("Zalgo a");
        for (int i = 0; i < liczba; ++i)
            t += QChar(i % 2 ? 0x0301 : 0x0323);
        return t;
    };
    const struct {
        const char *klucz;
        QByteArray bajty;
        std::string wartosc;
    } linie[] = {
        {"DataFile", "/home/jan/Dokumenty Hương/d.kes", "/home/jan/Dokumenty Hương/d.kes"},
        {"SMTPOd", "Nguyễn Thị Hương", "Nguyễn Thị Hương"},
        {"Folder", "/home/jan/文档", "/home/jan/文档"},
        {"Nazwisko", "Əliyev Rəşad", "Əliyev Rəşad"},
        {"Firma", "شركة النور للتجارة", "شركة النور للتجارة"},
        {"Filtr", "Filtry 5μm", "Filtry 5μm"},
        {"Kwiaciarnia", "Kwiaciarnia RÓŻA ❤️", "Kwiaciarnia RÓŻA ❤️"},
        {"SMTPPass", "abcПароль1", "abcПароль1"},
        {"Kolko", cp("KÓŁKO ROLNICZE"), "KÓŁKO ROLNICZE"},
        {"Roza", cp("KWIACIARNIA RÓŻA"), "KWIACIARNIA RÓŻA"},
        {"gTytulWplatyDomyslny", "Płatność nr {NR} z {ILOSC}. Termin: {TERMIN} \xB9",
         "Płatność nr {NR} z {ILOSC}. Termin: {TERMIN} ą"},
        {"Miasto", "Lo\xCC\x81" "dz\xCC\x81", "Lódź"},
        // Up to 30 marks on a letter compose; more stay as written.
        {"Kopczyk", kopczyk(30).toUtf8(), kopczyk(30).normalized(QString::NormalizationForm_C).toStdString()},
        {"Stos", kopczyk(31).toUtf8(), kopczyk(31).toStdString()},
    };
    QByteArray plik = "[Ustawienia]\r\n";
    for (const auto &l : linie)
        plik += QByteArray(l.klucz) + " = " + l.bajty + "\r\n";
    plik += "[Inne]\nOstatni=bez końca linii";
    testutil::writeFile(path(), plik);
    {
        platform::IniFile ini(path());
        for (const auto &l : linie) {
            const QString k = QString::fromLatin1(l.klucz), s = QStringLiteral("Ustawienia");
            EXPECT_EQ(ini.readString(s, k, QString()).toStdString(), l.wartosc);
            ini.writeString(s, k, ini.readString(s, k, QString()));
        }
        ASSERT_TRUE(ini.updateFile());
        EXPECT_EQ(testutil::fileBytes(path()), plik);
    }

    platform::IniFile ini(path());
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("Kolko"), QStringLiteral("KÓŁKO"));
    ini.writeString(QStringLiteral("Nowa"), QStringLiteral("x"), QStringLiteral("ż"));
    ASSERT_TRUE(ini.updateFile());
    QByteArray oczekiwany = plik;
    oczekiwany.replace("Kolko = " + cp("KÓŁKO ROLNICZE"), QStringLiteral("Kolko=KÓŁKO").toUtf8());
    oczekiwany += QStringLiteral("\r\n\r\n[Nowa]\r\nx=ż\r\n").toUtf8();
    EXPECT_EQ(testutil::fileBytes(path()), oczekiwany);
}

// Lines end as the editor that wrote them ends them: CR LF, LF, or CR alone
// (older Mac editors), in any mix. Every key reads; a changed key keeps its own
// line end and every other line stays byte for byte; a new key takes the line
// end most of the file's lines have (the first one seen on a tie).
TEST_F(IniFileTest, LinesEndAtCrLfLfOrCrAloneAndKeepTheirOwnEnds)
{
    const struct {
        const char *nazwa;
        QByteArray przed;
        QByteArray po; // y changed, w added
        const char *x = "1";
    } przypadki[] = {
        {"CR", "[A]\rx=1\ry=2\r[B]\rz=3\r", "[A]\rx=1\ry=22\r[B]\rz=3\rw=4\r"},
        {"CR, no final line end", "[A]\rx=1\ry=2\r[B]\rz=3", "[A]\rx=1\ry=22\r[B]\rz=3\rw=4\r"},
        {"LF", "[A]\nx=1\ny=2\n[B]\nz=3\n", "[A]\nx=1\ny=22\n[B]\nz=3\nw=4\n"},
        {"CR LF", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n", "[A]\r\nx=1\r\ny=22\r\n[B]\r\nz=3\r\nw=4\r\n"},
        {"stray CR in CR LF", "[A]\r\nx=1\ry=2\r\n[B]\r\nz=3\r\n", "[A]\r\nx=1\ry=22\r\n[B]\r\nz=3\r\nw=4\r\n"},
        {"last line a lone CR", "[A]\nx=1\ny=2\n[B]\nz=3\n\r", "[A]\nx=1\ny=22\n[B]\nz=3\nw=4\n\r"},
        {"last line ended by a lone CR", "[A]\nx=1\ny=2\n[B]\nz=3\r", "[A]\nx=1\ny=22\n[B]\nz=3\rw=4\n"},
        {"mixed", "[A]\r\nx=1\ny=2\r[B]\nz=3\r\n", "[A]\r\nx=1\ny=22\r[B]\nz=3\r\nw=4\r\n"},
        {"mixed, Windows-1250", "[A]\rx=\xB3\xF3\r\ny=2\r[B]\rz=3\n", "[A]\rx=\xB3\xF3\r\ny=22\r[B]\rz=3\nw=4\r", "łó"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        testutil::writeFile(path(), p.przed);
        platform::IniFile ini(path());
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        const QString x = ini.readString(a, QStringLiteral("x"), QString());
        EXPECT_EQ(x.toStdString(), p.x);
        EXPECT_EQ(ini.readInteger(a, QStringLiteral("y"), -1), 2);
        EXPECT_EQ(ini.readInteger(b, QStringLiteral("z"), -1), 3);
        EXPECT_FALSE(ini.valueExists(a, QStringLiteral("z")));
        // Writing back what was read changes nothing.
        ini.writeString(a, QStringLiteral("x"), x);
        ASSERT_TRUE(ini.updateFile());
        EXPECT_EQ(testutil::fileBytes(path()), p.przed);

        ini.writeInteger(a, QStringLiteral("y"), 22);
        ini.writeInteger(b, QStringLiteral("w"), 4);
        ASSERT_TRUE(ini.updateFile());
        EXPECT_EQ(testutil::fileBytes(path()), p.po);
        platform::IniFile wczytany(path());
        EXPECT_EQ(wczytany.readInteger(a, QStringLiteral("y"), -1), 22);
        EXPECT_EQ(wczytany.readInteger(b, QStringLiteral("z"), -1), 3);
        EXPECT_EQ(wczytany.readInteger(b, QStringLiteral("w"), -1), 4);
    }
}

// A UTF-16 file (a Windows editor's "Unicode") stays UTF-16 in its byte order:
// a changed key and the keys added are written in it, and every other line
// keeps its bytes, even a unit that is no character (read as U+FFFD).
TEST_F(IniFileTest, Utf16FileStaysUtf16InItsByteOrder)
{
    for (const bool le : {true, false}) {
        SCOPED_TRACE(le ? "UTF-16 LE" : "UTF-16 BE");
        const auto utf16 = [le](const QString &t) {
            QStringEncoder e(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
            return QByteArray(e.encode(t));
        };
        const QByteArray bom = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        const QByteArray samotny = le ? QByteArray("\x00\xD8", 2) : QByteArray("\xD8\x00", 2); // a lone surrogate
        const QByteArray przed = bom + utf16(QStringLiteral("; Łódź – 文档 ")) + samotny
                                 + utf16(QStringLiteral("\r\n[Poczta]\r\nSMTPOd=Biuro Łódź 😀\r\nSMTPPort=587\r\n"
                                                        "[Ustawienia]\rgKwotaOplaty=2,50 zł"));
        testutil::writeFile(path(), przed);
        platform::IniFile ini(path());
        EXPECT_EQ(ini.readString(QStringLiteral("poczta"), QStringLiteral("smtpod"), QString()),
                  QStringLiteral("Biuro Łódź 😀"));
        EXPECT_EQ(ini.readInteger(QStringLiteral("Poczta"), QStringLiteral("SMTPPort"), 25), 587);
        EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gKwotaOplaty"), QString()),
                  QStringLiteral("2,50 zł"));
        ini.writeInteger(QStringLiteral("Poczta"), QStringLiteral("SMTPPort"), 465);
        ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QStringLiteral("Jędrzej"));
        ini.writeString(QStringLiteral("Nowa"), QStringLiteral("x"), QStringLiteral("ż"));
        ASSERT_TRUE(ini.updateFile());
        const QByteArray po = bom + utf16(QStringLiteral("; Łódź – 文档 ")) + samotny
                              + utf16(QStringLiteral("\r\n[Poczta]\r\nSMTPOd=Biuro Łódź 😀\r\nSMTPPort=465\r\n"
                                                     "SMTPUser=Jędrzej\r\n[Ustawienia]\rgKwotaOplaty=2,50 zł\r\n\r\n"
                                                     "[Nowa]\r\nx=ż\r\n"));
        EXPECT_EQ(testutil::fileBytes(path()), po);
        platform::IniFile wczytany(path());
        EXPECT_EQ(wczytany.readInteger(QStringLiteral("Poczta"), QStringLiteral("SMTPPort"), 25), 465);
        EXPECT_EQ(wczytany.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QString()),
                  QStringLiteral("Jędrzej"));
        EXPECT_EQ(wczytany.readString(QStringLiteral("Nowa"), QStringLiteral("x"), QString()), QStringLiteral("ż"));
    }
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    testutil::writeFile(path(), "[Ustawienia]\ngRamkaAX=99\n");
    ::chmod(QFile::encodeName(path()).constData(), 0200);
    platform::IniFile ini(path());
    EXPECT_FALSE(ini.readOk());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("gRamkaAX"), 125), 125);
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_FALSE(ini.updateFile());
    ::chmod(QFile::encodeName(path()).constData(), 0600);
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[Ustawienia]\ngRamkaAX=99\n"));
}

TEST_F(IniFileTest, PathThatCannotBeReadGivesDefaultsAndIsNotWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kestrino.ini")));
    platform::IniFile ini(path());
    EXPECT_FALSE(ini.readOk());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Poczta"), QStringLiteral("SMTPPort"), 25), 25);
    ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(ini.updateFile());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(IniFileTest, WriteIntoMissingFolderFailsWithoutCrash)
{
    platform::IniFile ini(dir.filePath(QStringLiteral("brak/kestrino.ini")));
    ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(ini.updateFile());
}

} // namespace
