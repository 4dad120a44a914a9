// The data-file commands on real encrypted files in a temporary folder: a new
// file from the template, choosing another file (and refusing one that is not
// a data file), backup and restore compared row by row, a restore that dies
// half-way, and the password change followed by a reopening.
#include "app/PlikiDanych.h"

#include "app/Konfiguracja.h"
#include "dialogs/Logowanie.h"
#include "dialogs/TMD5.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/OknaModalne.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every row of the register in a data file, each as its values joined.
QStringList Wiersze(const QString &plik, const QString &klucz)
{
    // Opens its own connection with the given key, separate from modul->Baza, so what is compared
    // is what the file holds on disk.
    platform::Connection c;
    c.open(plik, klucz);
    platform::Dataset d(&c);
    d.setSql(QStringLiteral("select * from przelewy order by idp"));
    d.open();
    QStringList wiersze;
    // Rows come in idp order with fields joined by '|'. Two lists are equal only when every row
    // and field matches.
    for (d.first(); !d.eof(); d.next()) {
        QStringList pola;
        for (int i = 0; i < d.fieldCount(); ++i)
            pola << d.field(i).asString();
        wiersze << pola.join(QLatin1Char('|'));
    }
    return wiersze;
}

// Data and ini files live in a temporary folder, and the template is taken from the build folder.
// Dialogs are queues: each file dialog takes the next odpowiedziWyboru (empty means cancelled) and
// is recorded in wybory. Each password prompt takes the next hasla, or nullopt when hasla is
// empty, which closes the login.
class PlikiDanychTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        platform::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        gKatalogProgramu = QStringLiteral(KESTRINO_BUILD_DIR "/");
        gKatalogDokumentow = katalog.path() + QLatin1Char('/');
        gPlikUstawien = katalog.filePath(QStringLiteral("kestrino.ini"));
        gPlikDanych.clear();
        gKatalogKopii.clear();
        // The key is reset here and again in TearDown, so a test that changes the password does
        // not leave it for the next test.
        gHasloBazy = DomyslneHasloBazy();
        poprzedniWybor = UstawWyborPliku([this](const TWyborPliku &w) {
            wybory << w;
            return odpowiedziWyboru.isEmpty() ? QString() : odpowiedziWyboru.takeFirst();
        });
        poprzedniePytanie = UstawPytanieOHaslo([this]() -> std::optional<QString> {
            ++pytaniaOHaslo;
            if (hasla.isEmpty())
                return std::nullopt;
            return hasla.takeFirst();
        });
        // The module is made before the commands and deleted after them. The commands get
        // OtworzBaze as the reopening they call after changing the data file.
        modul = new TDataModuleFak;
        polecenia = new TPoleceniaPlikow([this] { OtworzBaze(); }, nullptr);
    }
    void TearDown() override
    {
        delete polecenia;
        delete modul;
        UstawWyborPliku(poprzedniWybor);
        UstawPytanieOHaslo(poprzedniePytanie);
        platform::setNow(std::nullopt);
        gHasloBazy = DomyslneHasloBazy();
        gPlikDanych.clear();
        gPlikUstawien.clear();
    }

    // What the main window does after every change of the data file.
    void OtworzBaze()
    {
        // otwarcia counts calls, so a test can tell whether a command reopened the file. A missing
        // file and a failed connection both become a message instead of an exception.
        ++otwarcia;
        modul->Baza.close();
        if (!QFile::exists(gPlikDanych)) {
            platform::showMessage(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
            return;
        }
        try {
            PolaczZBaza(modul->Baza, gPlikDanych);
        } catch (const std::exception &) {
            platform::showMessage(
                QStringLiteral("Nie można połączyć się z bazą danych. Wybierz inny plik lub utwórz nowy!"));
        }
    }

    // A data file from the template with a few orders, opened as the one in use.
    QString PlikZDanymi(const QString &nazwa, int wierszy = 3)
    {
        // The copy is made from the tempdb template in the build folder and then opened as
        // gPlikDanych.
        const QString plik = katalog.filePath(nazwa);
        EXPECT_TRUE(QFile::copy(gKatalogProgramu + QStringLiteral("tempdb"), plik));
        // The copy is set to owner read and write (mode 0600), so later writes and mode checks
        // start from a known mode.
        QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gPlikDanych = plik;
        OtworzBaze();
        EXPECT_TRUE(modul->Baza.isOpen());
        // Row i gets day i % 28 + 1 of the month and kwota 100.25 * (i + 1), e.g. 100.25, 200.5
        // and 300.75 for three rows. Polish letters and a dash test non-ASCII text.
        for (int i = 0; i < wierszy; ++i)
            EXPECT_TRUE(modul->WykonajSQL(
                QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, kwota, wplata_kwota, "
                               "oplata, waluta, bnk_tytulem) values (1, 1, #03-%1-2026#, 'Zakład Łódź nr %2 z pliku %3', "
                               "%4, 0, 0, 'PLN', 'Czynsz – marzec')")
                    .arg(i % 28 + 1)
                    .arg(i)
                    .arg(nazwa)
                    .arg(100.25 * (i + 1)),
                false));
        return plik;
    }
    // The backup made into `plik`, or the data restored from it, as the user
    // chooses it in the file dialog; what the program said.
    QStringList KopiaDo(const QString &plik)
    {
        // Queues the chosen path for the dialog, runs the command and returns only the messages it
        // produced.
        komunikaty.clear();
        odpowiedziWyboru << plik;
        polecenia->KopiaDanych();
        return komunikaty;
    }
    QStringList OdtworzZ(const QString &plik)
    {
        komunikaty.clear();
        odpowiedziWyboru << plik;
        polecenia->OdtworzDane();
        return komunikaty;
    }
    QString DataFileWUstawieniach() const
    {
        // The file the program will open next time, as saved under [BazaDanych] DataFile in the
        // ini.
        return platform::IniFile(gPlikUstawien).readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QString());
    }

    QTemporaryDir katalog;
    testy::Komunikaty komunikaty;
    QList<TWyborPliku> wybory;
    QStringList odpowiedziWyboru;
    QStringList hasla;
    int pytaniaOHaslo = 0;
    int otwarcia = 0;
    TDataModuleFak *modul = nullptr;
    TPoleceniaPlikow *polecenia = nullptr;
    WyborPliku poprzedniWybor;
    PytanieOHaslo poprzedniePytanie;
};

TEST_F(PlikiDanychTest, NewNameMakesADataFileFromTheTemplateAndOpensIt)
{
    const QString stary = PlikZDanymi(QStringLiteral("stary.kes"));
    const QString nowy = katalog.filePath(QStringLiteral("nowy.kes"));
    odpowiedziWyboru << nowy;
    polecenia->NowyPlik();

    ASSERT_EQ(wybory.size(), 1);
    // The dialog asks with a fixed title, extension and filter, and starts in the folder of the
    // data file in use.
    EXPECT_EQ(wybory[0].tytul, QStringLiteral("Wskaż plik z danymi"));
    EXPECT_EQ(wybory[0].rozszerzenie, QStringLiteral("kes"));
    EXPECT_EQ(wybory[0].filtr, QStringLiteral("Baza danych Kestrino (*.kes)"));
    EXPECT_EQ(wybory[0].katalog, katalog.path() + QLatin1Char('/'));
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [") + nowy
                                      + QStringLiteral("]!")));
    // The new file becomes the one in use, is saved in the ini and is opened. It starts empty, and
    // the old file keeps its 3 rows.
    EXPECT_EQ(gPlikDanych, nowy);
    EXPECT_EQ(DataFileWUstawieniach(), nowy);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(modul->Baza.path(), nowy);
    EXPECT_TRUE(Wiersze(nowy, gHasloBazy).isEmpty());
    EXPECT_EQ(Wiersze(stary, gHasloBazy).size(), 3);
    // No temporary copy is left beside it.
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".nowy")).size(), 0);
}

TEST_F(PlikiDanychTest, ChoosingAnotherDataFileOpensItsRows)
{
    // b is made first and a last, so a is open when b is chosen.
    const QString b = PlikZDanymi(QStringLiteral("b.kes"), 5);
    const QStringList wierszeB = Wiersze(b, gHasloBazy);
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 2);
    odpowiedziWyboru << b;
    polecenia->NowyPlik();
    // Choosing an existing data file is silent: it becomes the file in use and shows exactly the
    // rows it had.
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gPlikDanych, b);
    EXPECT_EQ(DataFileWUstawieniach(), b);
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(modul->Baza.path(), b);
    EXPECT_EQ(Wiersze(b, gHasloBazy), wierszeB);
    EXPECT_EQ(Wiersze(a, gHasloBazy).size(), 2);

    // The file already open is simply opened again.
    const int otwarciaPrzed = otwarcia;
    // Choosing the file already open reopens it once (otwarcia + 1) with no message and no change
    // to its rows.
    odpowiedziWyboru << b;
    polecenia->NowyPlik();
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(otwarcia, otwarciaPrzed + 1);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(Wiersze(b, gHasloBazy), wierszeB);
}

TEST_F(PlikiDanychTest, FileThatIsNotADataFileIsRefusedAndTheOpenOneKept)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"));
    // Saving a in the ini lets each row check that the ini still names a after the refusal.
    ZapiszPlikDanychWUstawieniach(gPlikUstawien, a);
    const QStringList wierszeA = Wiersze(a, gHasloBazy);
    struct Przypadek {
        const char *nazwa;
        QByteArray tresc;
        int pytanOHaslo; // a file the cipher cannot tell from a data file with another password
    } przypadki[] = {
        {"smieci.kes", QByteArray(4096, 'x'), 1},
        {"tekst.kes", QByteArray("to nie jest baza danych\n"), 0},
        {"pusty.kes", QByteArray(), 0},
        {"zwykla.kes", QByteArray("SQLite format 3\0", 16) + QByteArray(1008, '\0'), 0}, // unencrypted
    };
    // Of the four files, only the 4096-byte block of 'x' gets as far as a password prompt; the
    // text, the empty file and the plain unencrypted header are refused without asking.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = katalog.filePath(QString::fromLatin1(p.nazwa));
        testutil::writeFile(plik, p.tresc);
        // The bytes are kept to show that the refusal writes nothing into the chosen file.
        const QByteArray przed = testutil::fileBytes(plik);
        komunikaty.clear();
        pytaniaOHaslo = 0;
        const int otwarciaPrzed = otwarcia;
        odpowiedziWyboru << plik;
        polecenia->NowyPlik();
        // Named as what it is, with the file that stays open.
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik [%1] nie jest plikiem danych programu albo hasło do niego "
                                                         "nie pasuje.\nOtwarty plik z danymi [%2] pozostaje otwarty.")
                                              .arg(plik, a)));
        EXPECT_EQ(pytaniaOHaslo, p.pytanOHaslo);
        EXPECT_EQ(gPlikDanych, a);
        EXPECT_EQ(DataFileWUstawieniach(), a);
        EXPECT_EQ(otwarcia, otwarciaPrzed); // the open file is not even reopened
        EXPECT_TRUE(modul->Baza.isOpen());
        EXPECT_EQ(modul->Baza.path(), a);
        EXPECT_EQ(testutil::fileBytes(plik), przed); // nothing written into the refused file
    }
    EXPECT_EQ(Wiersze(a, gHasloBazy), wierszeA);
}

TEST_F(PlikiDanychTest, CancellingTheDialog)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"));
    const int otwarciaPrzed = otwarcia;
    // No queued answer means the dialog was cancelled, so the command neither reopens nor shows
    // anything.
    polecenia->NowyPlik(); // from the ribbon: nothing happens
    EXPECT_EQ(otwarcia, otwarciaPrzed);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_TRUE(komunikaty.isEmpty());

    // At start-up the missing file is reported by the reopening.
    modul->Baza.close();
    gPlikDanych = katalog.filePath(QStringLiteral("nie_ma.kes"));
    // At start-up (true) a cancelled dialog still runs the reopening. The reopening finds the data
    // file absent and reports it.
    polecenia->NowyPlik(true);
    EXPECT_EQ(otwarcia, otwarciaPrzed + 1);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")));
    // a is kept only so that an open data file exists during the first part.
    Q_UNUSED(a);
}

TEST_F(PlikiDanychTest, NewFileThatCannotBeMadeIsReportedAndTheOldOneStays)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"));
    ZapiszPlikDanychWUstawieniach(gPlikUstawien, a);
    // The parent folders do not exist, so the file cannot be created. The message starts with the
    // fixed sentence, and the old file stays in use, in the ini and open.
    odpowiedziWyboru << katalog.filePath(QStringLiteral("nie/ma/folderu/nowy.kes"));
    polecenia->NowyPlik();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można utworzyć nowego pliku z danymi.\n")))
        << komunikaty[0].toStdString();
    EXPECT_EQ(gPlikDanych, a);
    EXPECT_EQ(DataFileWUstawieniach(), a);
    EXPECT_TRUE(modul->Baza.isOpen());
}

// "Nowy plik" refused in a folder leaves no trace: the next dialog starts
// where the data file in use lies, not in that folder (a system folder such
// as /proc would hang the dialog listing it). Real dialogs, the path typed.
TEST_F(PlikiDanychTest, FolderWhereNewFileWasRefusedIsNotWhereTheNextDialogStarts)
{
    // nullptr switches to the real QFileDialog. TearDown still restores the handler saved in
    // SetUp.
    UstawWyborPliku(nullptr);
    const QString dane = PlikZDanymi(QStringLiteral("dane.kes"));
    // odmowa is the folder where the new file is refused. bezSzablonu is an empty folder used as
    // the program folder, so no template can be found there.
    QTemporaryDir odmowa, bezSzablonu;
    ASSERT_TRUE(odmowa.isValid() && bezSzablonu.isValid());
    const QString obcy = odmowa.filePath(QStringLiteral("obcy.kes"));
    testutil::writeFile(obcy, QByteArray("to nie są dane programu\n").repeated(64));
    struct Przypadek {
        const char *nazwa;
        QString plik;
        QString katalogProgramu;   // without the template no new file can be made
        QString poczatekKomunikatu;
    };
    const Przypadek przypadki[] = {
        {"nowy plik bez szablonu", odmowa.filePath(QStringLiteral("nowy.kes")), bezSzablonu.path() + QLatin1Char('/'),
         QStringLiteral("Nie można utworzyć nowego pliku z danymi.\n")},
        {"plik, który nie jest plikiem danych", obcy, gKatalogProgramu,
         QStringLiteral("Plik [") + obcy + QStringLiteral("] nie jest plikiem danych programu")},
    };
    // The program folder is swapped only around the first NowyPlik call, then restored before the
    // second dialog opens.
    const QString katalogProgramu = gKatalogProgramu;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        gKatalogProgramu = p.katalogProgramu;
        // When the file dialog appears, the path is typed into its name field and Return is
        // pressed, as a user would choose the file.
        testy::przyOknie("QFileDialog", [&p](QWidget *okno) {
            auto *nazwa = okno->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nazwa);
            testy::Wpisz(nazwa, p.plik);
            testy::Klawisz(nazwa, Qt::Key_Return, QStringLiteral("\r"));
        });
        polecenia->NowyPlik();
        gKatalogProgramu = katalogProgramu;
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(p.poczatekKomunikatu)) << komunikaty[0].toStdString();
        EXPECT_EQ(gPlikDanych, dane);

        QString nastepny;
        // The second dialog only reports the folder it starts in and is rejected. That folder must
        // be the data file's folder, not odmowa.
        testy::przyOknie("QFileDialog", [&nastepny](QWidget *okno) {
            nastepny = static_cast<QFileDialog *>(okno)->directory().absolutePath();
            static_cast<QFileDialog *>(okno)->reject();
        });
        polecenia->NowyPlik();
        EXPECT_EQ(nastepny, QDir(katalog.path()).absolutePath());
    }
}

TEST_F(PlikiDanychTest, BackupOpensWithTheKeyAndRestoreBringsTheRowsBack)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 4);
    const QStringList oryginal = Wiersze(a, gHasloBazy);
    ASSERT_EQ(oryginal.size(), 4);
    ASSERT_TRUE(QDir().mkpath(katalog.filePath(QStringLiteral("kopie"))));
    const QString kopia = katalog.filePath(QStringLiteral("kopie/baza.bkes"));
    // The backup dialog starts in gKatalogKopii. After the backup, gKatalogKopii becomes the
    // folder of the chosen file, kopie/.
    gKatalogKopii = katalog.path() + QLatin1Char('/');
    odpowiedziWyboru << kopia;
    polecenia->KopiaDanych();
    ASSERT_EQ(wybory.size(), 1);
    EXPECT_EQ(wybory[0].tytul, QStringLiteral("Zapisz archiwum jako"));
    // The suggested name is built from the data file's extension and the frozen day, and ends in
    // .bkes.
    EXPECT_EQ(wybory[0].nazwa, QStringLiteral("baza_kes_15-03-2026.bkes"));
    EXPECT_EQ(wybory[0].katalog, katalog.path() + QLatin1Char('/'));
    EXPECT_EQ(wybory[0].tryb, TWyborPliku::Zapisz);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Kopia została utworzona!")));
    EXPECT_EQ(gKatalogKopii, katalog.filePath(QStringLiteral("kopie")) + QLatin1Char('/'));
    EXPECT_TRUE(modul->Baza.isOpen());
    // The backup opens with the same key and holds exactly the original rows, while the data file
    // stays open.
    EXPECT_EQ(Wiersze(kopia, gHasloBazy), oryginal);

    // The data change after the backup; the restore brings back the rows as they were.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from przelewy where idp > 1"), false));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("update przelewy set odbiorca = 'zmieniony'"), false));
    ASSERT_NE(Wiersze(a, gHasloBazy), oryginal);
    komunikaty.clear();
    odpowiedziWyboru << kopia;
    polecenia->OdtworzDane();
    ASSERT_EQ(wybory.size(), 2);
    EXPECT_EQ(wybory[1].tytul, QStringLiteral("Odtwórz bazę z archiwum"));
    EXPECT_EQ(wybory[1].tryb, TWyborPliku::OtworzIstniejacy);
    // The restore dialog starts in kopie/, the folder remembered from the backup.
    EXPECT_EQ(wybory[1].katalog, katalog.filePath(QStringLiteral("kopie")) + QLatin1Char('/'));
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Dane zostały odtworzone z archiwum!")));
    EXPECT_TRUE(modul->Baza.isOpen());
    // After the restore, a is open again under its own path, not the backup.
    EXPECT_EQ(modul->Baza.path(), a);
    EXPECT_EQ(Wiersze(a, gHasloBazy), oryginal);
    EXPECT_EQ(gPlikDanych, a);
}

TEST_F(PlikiDanychTest, BackupThatCannotBeWrittenIsReported)
{
    PlikZDanymi(QStringLiteral("a.kes"));
    odpowiedziWyboru << katalog.filePath(QStringLiteral("nie_ma/kopia.bkes"));
    polecenia->KopiaDanych();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można utworzyć kopii danych.\n"))) << komunikaty[0].toStdString();
    EXPECT_TRUE(modul->Baza.isOpen());
    // The failed backup leaves no file behind, and the data file stays open.
    EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("nie_ma/kopia.bkes"))));
}

// A backup written over an older copy keeps that copy's mode; a copy the user
// made read-only is not replaced, and a read-only data file is not restored over.
TEST_F(PlikiDanychTest, CopiesKeepTheirModeAndReadOnlyOnesAreNotReplaced)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 2);
    const QString kopia = katalog.filePath(QStringLiteral("kopia.bkes"));
    // Returns the permission bits. A failed stat yields 0xFFFF, which never equals an expected
    // mode.
    auto mode = [](const QString &plik) {
        struct stat st {};
        return ::stat(QFile::encodeName(plik).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
    };

    testutil::writeFile(kopia, QByteArray("stara kopia"));
    // A read-only old copy is refused with a message naming it; both its bytes and its 0444 mode
    // stay.
    ASSERT_EQ(::chmod(QFile::encodeName(kopia).constData(), 0444), 0);
    odpowiedziWyboru << kopia;
    polecenia->KopiaDanych();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Nie można utworzyć kopii danych.\nNie można zapisać pliku [")
                                      + kopia + QStringLiteral("]: plik jest tylko do odczytu.")));
    EXPECT_EQ(testutil::fileBytes(kopia), QByteArray("stara kopia"));
    EXPECT_EQ(mode(kopia), 0444u);
    EXPECT_TRUE(modul->Baza.isOpen());

    // At 0640 the copy is replaced, and it keeps 0640 rather than the data file's 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(kopia).constData(), 0640), 0);
    komunikaty.clear();
    odpowiedziWyboru << kopia;
    polecenia->KopiaDanych();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Kopia została utworzona!")));
    EXPECT_EQ(mode(kopia), 0640u);
    EXPECT_EQ(Wiersze(kopia, gHasloBazy).size(), 2);

    // The data file itself made read-only: the restore leaves it as it was.
    modul->Baza.close();
    const QByteArray przed = testutil::fileBytes(a);
    // The data file is made read-only and reopened before the restore.
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0444), 0);
    OtworzBaze();
    komunikaty.clear();
    odpowiedziWyboru << kopia;
    polecenia->OdtworzDane();
    // (Reopening a read-only data file is another matter: only the first message counts here.)
    EXPECT_EQ(komunikaty.value(0), QStringLiteral("Nie można odtworzyć danych z archiwum; dotychczasowe dane "
                                                  "pozostały bez zmian.\nNie można zapisać pliku [")
                                       + a + QStringLiteral("]: plik jest tylko do odczytu."));
    modul->Baza.close();
    EXPECT_EQ(testutil::fileBytes(a), przed);
    EXPECT_EQ(mode(a), 0444u);
    ::chmod(QFile::encodeName(a).constData(), 0600);
}

TEST_F(PlikiDanychTest, RestoreRefusesAFileThatIsNoBackup)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"));
    modul->Baza.close();
    // The bytes are read while the database is closed; the file is then reopened for the command.
    const QByteArray przed = testutil::fileBytes(a);
    OtworzBaze();
    const QString zly = katalog.filePath(QStringLiteral("zly.bkes"));
    testutil::writeFile(zly, QByteArray("nie archiwum"));
    odpowiedziWyboru << zly;
    polecenia->OdtworzDane();
    // A file that is not a backup is refused, and the data file stays open with unchanged bytes.
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik [") + zly
                                      + QStringLiteral("] nie jest kopią danych programu albo hasło do niego nie pasuje.\n"
                                                       "Dane nie zostały odtworzone.")));
    EXPECT_TRUE(modul->Baza.isOpen());
    modul->Baza.close();
    EXPECT_EQ(testutil::fileBytes(a), przed);
}

// Runs as a child process under a file-size limit: the restore command on the
// files named in the environment; its messages go to standard output.
TEST(PlikiDanychDziecko, OdtworzenieZLimitemRozmiaru)
{
    // Without the environment variable this child test is skipped, so it does nothing in an
    // ordinary run.
    const QString zrodlo = qEnvironmentVariable("KESTRINO_ODTWORZ_Z");
    if (zrodlo.isEmpty())
        GTEST_SKIP() << "only as a child of RestoreDyingHalfWayLeavesTheOldFileReadable";
    if (qEnvironmentVariableIsSet("KESTRINO_BEZ_SIGXFSZ"))
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails instead of killing the process
    // The source and target come from the parent's environment. Every message is printed to
    // standard output and answered Ok, and the file dialog always returns the source.
    gPlikDanych = qEnvironmentVariable("KESTRINO_ODTWORZ_DO");
    gHasloBazy = DomyslneHasloBazy();
    platform::setAnswerer([](const platform::Message &m) {
        fprintf(stdout, "%s\n", m.text.toUtf8().constData());
        fflush(stdout);
        return platform::Button::Ok;
    });
    UstawWyborPliku([zrodlo](const TWyborPliku &) { return zrodlo; });
    TDataModuleFak modul;
    // The reopening does nothing here, because only the file's bytes matter to the parent.
    TPoleceniaPlikow polecenia([] {}, nullptr);
    polecenia.OdtworzDane();
}

TEST_F(PlikiDanychTest, RestoreDyingHalfWayLeavesTheOldFileReadable)
{
    // A large backup, so the copy is cut well inside it.
    const QString duzy = PlikZDanymi(QStringLiteral("duzy.kes"), 3000);
    const QString kopia = katalog.filePath(QStringLiteral("duzy.bkes"));
    modul->Baza.close();
    ASSERT_TRUE(QFile::copy(duzy, kopia));
    // More than 262144 bytes is over twice the 131072-byte limit given to the child, so the limit
    // is reached well inside the copy.
    ASSERT_GT(QFileInfo(kopia).size(), 256 * 1024);
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 4);
    const QStringList oryginal = Wiersze(a, gHasloBazy);
    modul->Baza.close();
    const QByteArray przed = testutil::fileBytes(a);

    // In the first run, SIGXFSZ at its default ends the child. In the second run it is ignored, so
    // the write fails and the command must report the failure itself.
    for (const bool zabity : {true, false}) {
        SCOPED_TRACE(zabity ? "killed by SIGXFSZ" : "write fails");
        QProcess dziecko;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTRINO_ODTWORZ_Z"), kopia);
        env.insert(QStringLiteral("KESTRINO_ODTWORZ_DO"), a);
        if (!zabity)
            env.insert(QStringLiteral("KESTRINO_BEZ_SIGXFSZ"), QStringLiteral("1"));
        dziecko.setProcessEnvironment(env);
        // prlimit starts this same test binary under the file-size limit, filtered to the child
        // test alone.
        dziecko.start(QStringLiteral("prlimit"),
                      {QStringLiteral("--fsize=131072"), QCoreApplication::applicationFilePath(),
                       QStringLiteral("--gtest_filter=PlikiDanychDziecko.*")});
        ASSERT_TRUE(dziecko.waitForFinished(60000));
        const QString wyjscie = QString::fromUtf8(dziecko.readAllStandardOutput());
        if (zabity) {
            // A killed child ends by crash or with a non-zero code, and it never prints the
            // success message.
            EXPECT_TRUE(dziecko.exitStatus() == QProcess::CrashExit || dziecko.exitCode() != 0) << wyjscie.toStdString();
            EXPECT_FALSE(wyjscie.contains(QStringLiteral("Dane zostały odtworzone z archiwum!")));
        } else {
            EXPECT_TRUE(wyjscie.contains(QStringLiteral("Nie można odtworzyć danych z archiwum; dotychczasowe dane "
                                                        "pozostały bez zmian.")))
                << wyjscie.toStdString();
            EXPECT_FALSE(wyjscie.contains(QStringLiteral("Dane zostały odtworzone z archiwum!")));
        }
        // In both runs the old data file keeps every byte and every row.
        EXPECT_EQ(testutil::fileBytes(a), przed);
        EXPECT_EQ(Wiersze(a, gHasloBazy), oryginal);
    }
}

TEST_F(PlikiDanychTest, PasswordChangeThenReopenWithTheNewPassword)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 3);
    const QStringList oryginal = Wiersze(a, gHasloBazy);
    const QString noweHaslo = QStringLiteral("Zażółć gęślą");
    // PodajHasla returns the previous and the new password. An empty previous password is accepted
    // while the key in use is the default one.
    polecenia->PodajHasla = [&] { return std::make_optional(std::make_pair(QString(), noweHaslo)); };
    polecenia->ZmienHaslo();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Hasło zostało zmienione!")));
    EXPECT_FALSE(gHasloDomyslne);
    EXPECT_TRUE(modul->Baza.isOpen()); // reopened at once with the new key
    // The key in use changes, the default key no longer opens the file, and the rows read with the
    // new password's key.
    EXPECT_EQ(gHasloBazy, QStringLiteral("3d6fe7073d5f7e6d"));
    EXPECT_EQ(SprawdzPlikDanych(a, DomyslneHasloBazy()), StanPlikuDanych::ZleHaslo);
    EXPECT_EQ(Wiersze(a, HasloZTekstu(noweHaslo)), oryginal);
    // No prompt is needed, because the change itself supplies the new key.
    EXPECT_EQ(pytaniaOHaslo, 0);

    // The program closed and started again: its own key no longer fits, so the
    // login asks, and the new password opens the rows.
    modul->Baza.close();
    // Resetting the key to the default stands for a restart of the program.
    gHasloBazy = DomyslneHasloBazy();
    komunikaty.clear();
    hasla << noweHaslo;
    OtworzBaze();
    // The default key fails, one prompt is answered with the new password, and the file opens with
    // no message.
    EXPECT_EQ(pytaniaOHaslo, 1);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(Wiersze(a, gHasloBazy), oryginal);

    // A wrong password is refused and the file stays as it is.
    modul->Baza.close();
    const QByteArray przed = testutil::fileBytes(a);
    gHasloBazy = DomyslneHasloBazy();
    hasla << QStringLiteral("zażółć gęślą"); // differs in letter case only
    OtworzBaze();
    EXPECT_FALSE(modul->Baza.isOpen());
    // The count goes from 1 to 3: one prompt answered with the wrong password, then one with
    // nothing left in hasla, which closes the login.
    EXPECT_EQ(pytaniaOHaslo, 3); // asked again after the wrong one, then closed
    // The first message asks for the password again; the second comes from OtworzBaze when the
    // connection finally fails.
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Hasło nie pasuje do pliku [%1] (albo plik nie jest plikiem danych "
                                                      "programu). Wpisz hasło ponownie albo zamknij okno logowania.")
                                           .arg(a),
                                       QStringLiteral("Nie można połączyć się z bazą danych. Wybierz inny plik lub "
                                                      "utwórz nowy!")}));
    EXPECT_EQ(testutil::fileBytes(a), przed);
    EXPECT_EQ(Wiersze(a, HasloZTekstu(noweHaslo)), oryginal);
}

TEST_F(PlikiDanychTest, PasswordChangeWithAWrongPreviousPasswordChangesNothing)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 2);
    // "pierwsze" is named as the previous password while the default key is in use, so the change
    // is refused. The file is reopened with the key in use and keeps its bytes.
    polecenia->PodajHasla = [] { return std::make_optional(std::make_pair(QStringLiteral("pierwsze"), QStringLiteral("x"))); };
    modul->Baza.close();
    const QByteArray przed = testutil::fileBytes(a);
    OtworzBaze();
    polecenia->ZmienHaslo();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Błędne hasło do bazy danych!")));
    EXPECT_TRUE(modul->Baza.isOpen()); // reopened with the key in use
    EXPECT_EQ(gHasloBazy, DomyslneHasloBazy());
    modul->Baza.close();
    EXPECT_EQ(testutil::fileBytes(a), przed);

    // A second change names the first password as the previous one.
    OtworzBaze();
    komunikaty.clear();
    // The first change sets "pierwsze" from an empty previous password. The second changes
    // "pierwsze" to "drugie", after which only the key for "drugie" reads the file as sound.
    polecenia->PodajHasla = [] { return std::make_optional(std::make_pair(QString(), QStringLiteral("pierwsze"))); };
    polecenia->ZmienHaslo();
    polecenia->PodajHasla = [] { return std::make_optional(std::make_pair(QStringLiteral("pierwsze"), QStringLiteral("drugie"))); };
    polecenia->ZmienHaslo();
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Hasło zostało zmienione!"), QStringLiteral("Hasło zostało zmienione!")}));
    EXPECT_EQ(SprawdzPlikDanych(a, HasloZTekstu(QStringLiteral("drugie"))), StanPlikuDanych::Dobry);
    EXPECT_TRUE(modul->Baza.isOpen());

    // A closed dialog changes nothing.
    komunikaty.clear();
    // nullopt stands for a closed dialog: no message, nothing changed, and the file still open.
    polecenia->PodajHasla = [] { return std::optional<std::pair<QString, QString>>(); };
    polecenia->ZmienHaslo();
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_TRUE(modul->Baza.isOpen());
}

} // namespace

namespace {

QString Sha256(const QString &plik)
{
    // The hex digest of the file's bytes. The tests compare digests and record them in the test
    // report.
    return QString::fromLatin1(QCryptographicHash::hash(testutil::fileBytes(plik), QCryptographicHash::Sha256).toHex());
}

// `ile` bytes inverted at `przesuniecie` (counted from the end when negative):
// a page the cipher's check sum no longer accepts.
void Uszkodz(const QString &plik, qint64 przesuniecie, int ile = 50)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // For example, -300 on a file of N bytes starts at N - 300 and inverts the 50 bytes from
    // there.
    const qint64 gdzie = przesuniecie < 0 ? f.size() + przesuniecie : przesuniecie;
    ASSERT_TRUE(f.seek(gdzie));
    QByteArray b = f.read(ile);
    for (char &c : b)
        c = char(~c);
    ASSERT_TRUE(f.seek(gdzie));
    ASSERT_EQ(f.write(b), ile);
}

// A backup damaged past its first pages opens, and its schema reads; only a
// read of every page finds the damage. The restore refuses it by name and the
// data file keeps every byte.
TEST_F(PlikiDanychTest, RestoreRefusesABackupDamagedPastItsFirstPages)
{
    // 500 rows give the file enough pages for damage to lie beyond those read on opening.
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 500);
    const QStringList oryginal = Wiersze(a, gHasloBazy);
    const struct {
        const char *nazwa;
        qint64 przesuniecie;
    } przypadki[] = {{"kopia_koniec.bkes", -300}, {"kopia_srodek.bkes", 0}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString kopia = katalog.filePath(QString::fromLatin1(p.nazwa));
        modul->Baza.close();
        ASSERT_TRUE(QFile::copy(a, kopia));
        ASSERT_NO_FATAL_FAILURE(Uszkodz(kopia, p.przesuniecie ? p.przesuniecie : QFileInfo(kopia).size() / 2));
        // The plain check reads only the first pages and the schema and passes. The full check
        // with true reads every page and finds the damage.
        ASSERT_EQ(SprawdzPlikDanych(kopia, gHasloBazy), StanPlikuDanych::Dobry); // first pages and schema read
        EXPECT_EQ(SprawdzPlikDanych(kopia, gHasloBazy, true), StanPlikuDanych::Uszkodzony);
        OtworzBaze();
        // The digest is taken before the restore, to prove the data file keeps every byte.
        const QString przed = Sha256(a);
        komunikaty.clear();
        odpowiedziWyboru << kopia;
        polecenia->OdtworzDane();
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik [%1] jest uszkodzony: części jego zawartości nie da się "
                                                         "odczytać.\nDane nie zostały odtworzone; plik z danymi "
                                                         "pozostał bez zmian.")
                                              .arg(kopia)));
        EXPECT_TRUE(modul->Baza.isOpen());
        modul->Baza.close();
        const QString po = Sha256(a);
        EXPECT_EQ(po, przed);
        // The data file must also differ from the damaged copy, so the copy was not written over
        // it.
        EXPECT_NE(po, Sha256(kopia));
        EXPECT_EQ(Wiersze(a, gHasloBazy), oryginal);
        RecordProperty(std::string("odtworz_") + p.nazwa + "_sha256_przed", przed.toStdString());
        RecordProperty(std::string("odtworz_") + p.nazwa + "_sha256_po", po.toStdString());
        RecordProperty(std::string("odtworz_") + p.nazwa + "_sha256_kopii", Sha256(kopia).toStdString());
        // Reopened, so the next case starts again from an open data file.
        OtworzBaze();
    }
}

// A backup of a data file that is itself damaged is read back whole: the user
// learns that the copy holds the damage, and an older backup is never
// replaced by such a copy.
TEST_F(PlikiDanychTest, BackupOfADamagedDataFileSaysSoAndKeepsTheOlderBackup)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 500);
    const QString starsza = katalog.filePath(QStringLiteral("starsza.bkes"));
    // A sound backup is made first, before any damage.
    odpowiedziWyboru << starsza;
    polecenia->KopiaDanych();
    ASSERT_EQ(komunikaty, QStringList(QStringLiteral("Kopia została utworzona!")));
    modul->Baza.close();
    ASSERT_NO_FATAL_FAILURE(Uszkodz(a, -300));
    OtworzBaze();
    ASSERT_TRUE(modul->Baza.isOpen()); // its first pages open: the damage lies further in
    const QString danePrzed = Sha256(a);
    const QString starszaPrzed = Sha256(starsza);

    // A backup of the damaged file over an existing backup is refused. The older backup keeps its
    // bytes and still passes the full check.
    EXPECT_EQ(KopiaDo(starsza), QStringList(QStringLiteral("Nie utworzono kopii danych: plik z danymi [%1] jest uszkodzony, a "
                                                           "jego kopia zastąpiłaby dotychczasowy plik [%2]. Dotychczasowy "
                                                           "plik pozostał bez zmian.")
                                                .arg(a, starsza)));
    EXPECT_EQ(Sha256(starsza), starszaPrzed);
    EXPECT_EQ(SprawdzPlikDanych(starsza, gHasloBazy, true), StanPlikuDanych::Dobry);

    const QString nowa = katalog.filePath(QStringLiteral("nowa.bkes"));
    // Under a new name the copy is written with a warning. It is byte for byte the data file,
    // damage included.
    EXPECT_EQ(KopiaDo(nowa), QStringList(QStringLiteral("Kopia [%1] została zapisana, ale plik z danymi [%2] jest uszkodzony "
                                                        "i kopia zawiera te same uszkodzenia: części danych nie da się z "
                                                        "niej odczytać ani odtworzyć.")
                                             .arg(nowa, a)));
    EXPECT_EQ(Sha256(nowa), danePrzed);
    modul->Baza.close();
    EXPECT_EQ(Sha256(a), danePrzed);
    RecordProperty("kopia_uszkodzonych_sha256_przed", danePrzed.toStdString());
    RecordProperty("kopia_uszkodzonych_sha256_po", Sha256(a).toStdString());
    RecordProperty("kopia_starsza_sha256_przed", starszaPrzed.toStdString());
    RecordProperty("kopia_starsza_sha256_po", Sha256(starsza).toStdString());
    // Such a copy is refused by the restore in turn.
    OtworzBaze();
    // The restore refuses the damaged copy by name.
    OdtworzZ(nowa);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Plik [%1] jest uszkodzony").arg(nowa)));
    // The older, sound backup mends the damaged data file.
    EXPECT_EQ(OdtworzZ(starsza), QStringList(QStringLiteral("Dane zostały odtworzone z archiwum!")));
    modul->Baza.close();
    EXPECT_EQ(Sha256(a), starszaPrzed);
    EXPECT_EQ(SprawdzPlikDanych(a, gHasloBazy, true), StanPlikuDanych::Dobry);
    RecordProperty("odtworz_uszkodzonych_sha256_po", Sha256(a).toStdString());
}

// The open data file chosen as the backup, under its own name, another
// spelling of it or a link to it, is refused: no copy would be made.
TEST_F(PlikiDanychTest, BackupOverTheOpenDataFileIsRefused)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 3);
    const QString dowiazanie = katalog.filePath(QStringLiteral("link.bkes"));
    // A symbolic link and a hard link to the open data file.
    ASSERT_TRUE(QFile::link(a, dowiazanie));
    const QString twarde = katalog.filePath(QStringLiteral("twarde.bkes"));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(twarde).constData()), 0);
    modul->Baza.close();
    const QString przed = Sha256(a);
    OtworzBaze();
    // Four spellings of the same file: its path, the path through "/./", the symbolic link and the
    // hard link. Each is refused with a message naming the spelling chosen.
    for (const QString &wybor : {a, katalog.path() + QStringLiteral("/./a.kes"), dowiazanie, twarde}) {
        SCOPED_TRACE(wybor.toStdString());
        komunikaty.clear();
        odpowiedziWyboru << wybor;
        polecenia->KopiaDanych();
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik [%1] to otwarty plik z danymi, a nie kopia. Kopia nie "
                                                         "została utworzona; wybierz na nią inny plik.")
                                              .arg(wybor)));
        EXPECT_TRUE(modul->Baza.isOpen());
    }
    modul->Baza.close();
    EXPECT_EQ(Sha256(a), przed);
    // The symbolic link is still a link: nothing was written through it or in its place.
    EXPECT_TRUE(QFileInfo(dowiazanie).isSymLink());
}

// A password that does not fit is named and asked for again; closing the
// login dialog gives up with the password named as the cause.
TEST_F(PlikiDanychTest, WrongPasswordIsNamedAndAskedAgain)
{
    const QString a = PlikZDanymi(QStringLiteral("a.kes"), 2);
    const QStringList oryginal = Wiersze(a, gHasloBazy);
    // The open file is given a key from "właściwe", so the default key no longer opens it.
    modul->Baza.rekey(HasloZTekstu(QStringLiteral("właściwe")));
    modul->Baza.close();
    const QString ponownie = QStringLiteral("Hasło nie pasuje do pliku [%1] (albo plik nie jest plikiem danych programu). "
                                            "Wpisz hasło ponownie albo zamknij okno logowania.")
                                 .arg(a);

    // The answers are wrong, empty, then right: three prompts, with a retry message after each of
    // the first two. The key of the right password becomes the key in use.
    hasla << QStringLiteral("złe") << QString() << QStringLiteral("właściwe");
    PolaczZBaza(modul->Baza, a);
    EXPECT_EQ(pytaniaOHaslo, 3);
    EXPECT_EQ(komunikaty, QStringList({ponownie, ponownie}));
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(gHasloBazy, HasloZTekstu(QStringLiteral("właściwe")));
    modul->Baza.close();
    EXPECT_EQ(Wiersze(a, gHasloBazy), oryginal);

    // This time one wrong answer is followed by an empty queue, which closes the login.
    gHasloBazy = DomyslneHasloBazy();
    komunikaty.clear();
    pytaniaOHaslo = 0;
    hasla << QStringLiteral("złe");
    // PolaczZBaza throws a DatabaseError of kind WrongKey naming the file. By then two prompts and
    // one retry message were shown, and nothing is open.
    try {
        PolaczZBaza(modul->Baza, a);
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const platform::DatabaseError &e) {
        EXPECT_EQ(e.kind(), platform::DatabaseError::Kind::WrongKey);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Plik [%1] nie jest plikiem danych programu albo hasło do niego nie pasuje.").arg(a));
    }
    EXPECT_EQ(pytaniaOHaslo, 2);
    EXPECT_EQ(komunikaty, QStringList(ponownie));
    EXPECT_FALSE(modul->Baza.isOpen());
}

} // namespace
