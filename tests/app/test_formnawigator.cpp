// The main window built offscreen over a temporary home folder: start-up,
// first run, missing and broken data files, the list with its filters and
// sorting, and the confirmed exit.
#include "app/FormNawigator.h"
#include "app/PasekFiltru.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "app/Konfiguracja.h"
#include "app/NowaWersja.h"
#include "app/PlikiDanych.h"
#include "dialogs/Logowanie.h"
#include "dialogs/TMD5.h"
#include "dialogs/UstawieniaProgramu.h"
#include "tests/platform/DbTestUtil.h"
#include "dialogs/oprogramie.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/CzystyDom.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Malowanie.h"
#include "tests/support/Naglowek.h"
#include "tests/support/Podglad.h"
#include "tests/support/SerwerHttp.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QAction>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTimer>
#include <QApplication>
#include <QTest>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QHash>
#include <QWindow>
#include <algorithm>
#include <QCalendarWidget>
#include <memory>
#include <sys/stat.h>
#include <QFontInfo>
#include <QStyleOptionViewItem>
#include <QStyleOptionHeader>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QToolButton>
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "tests/support/TestZBaza.h"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class OknoGlowne : public ::testing::Test {
protected:
    void SetUp() override
    {
        testy::CzystyDom(dom);
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            if (m.text == QStringLiteral("Czy zamknąć program?"))
                return odpowiedzNaZamkniecie;
            return platform::Button::Ok;
        };
        // The file dialog and the login answer as the test says (cancel unless told).
        poprzedniWybor = UstawWyborPliku([this](const TWyborPliku &w) {
            wybory << w.tytul;
            return odpowiedziWyboru.isEmpty() ? QString() : odpowiedziWyboru.takeFirst();
        });
        poprzedniePytanie = UstawPytanieOHaslo([this]() -> std::optional<QString> {
            ++pytaniaOHaslo;
            if (hasla.isEmpty())
                return std::nullopt;
            return hasla.takeFirst();
        });
        poprzedniOtwieracz = platform::setOpenHandler([this](const QString &co) {
            otwarte << co;
            return true;
        });
        ustawienia = dom.path() + QStringLiteral("/.config/ravmont/kestrino/kestrino.ini");
        dokumenty = dom.path() + QStringLiteral("/Documents/kestrino/");
    }
    void TearDown() override
    {
        delete okno;
        delete modul;
        UstawWyborPliku(poprzedniWybor);
        UstawPytanieOHaslo(poprzedniePytanie);
        platform::setOpenHandler(poprzedniOtwieracz);
        platform::setNow(std::nullopt);
    }
    // The window and its data module gone, as after the program ends, so that
    // the next Uruchom() starts afresh.
    void Porzuc()
    {
        delete okno;
        okno = nullptr;
        delete modul;
        modul = nullptr;
    }
    void Uruchom()
    {
        modul = new TDataModuleFak;
        okno = new TFormPanelGlowny;
        okno->StartProgramu();
    }
    void ZapiszIni(const QByteArray &tekst)
    {
        QDir().mkpath(QFileInfo(ustawienia).path());
        QFile f(ustawienia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    QByteArray CzytajIni() const
    {
        QFile f(ustawienia);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // How a data file is damaged: 64 bytes zeroed in its middle, or 4 KB
    // overwritten a third of the way in (whole pages, as a failing disk leaves
    // them), there among the rows while an index made after them keeps the
    // orders' dates intact in pages further on.
    enum class Uszkodzenie { Bajty, Strony, StronyPrzedIndeksem };
    // A data file of 3000 orders so damaged, named in the settings as the file
    // to open; the data module is made and left closed.
    void UszkodzonyPlikDanych(QString &plik, Uszkodzenie uszkodzenie = Uszkodzenie::Bajty)
    {
        const char *nazwy[] = {"uszkodzony.kes", "uszkodzone_strony.kes", "uszkodzone_przed_indeksem.kes"};
        plik = testy::KopiaSzablonu(dom, QString::fromLatin1(nazwy[int(uszkodzenie)]));
        ASSERT_FALSE(plik.isEmpty());
        modul = new TDataModuleFak;
        modul->Baza.open(plik, DomyslneHasloBazy());
        {
            platform::Connection::Transaction t(modul->Baza);
            for (int i = 0; i < 3000; ++i)
                modul->Baza.exec(QStringLiteral("insert into przelewy (typ_dok, kwota, wplata_kwota, odbiorca, data_wystawienia) "
                                                "values (1, %1, 0, 'Odbiorca numer %1', %1)")
                                     .arg(i));
            if (uszkodzenie == Uszkodzenie::StronyPrzedIndeksem)
                modul->Baza.exec(QStringLiteral("create index kolejnosc_dat on przelewy(data_wystawienia)"));
            t.commit();
        }
        modul->Baza.close();
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            if (uszkodzenie != Uszkodzenie::Bajty) {
                f.seek(f.size() / 3 / 1024 * 1024);
                f.write(QByteArray(4 * 1024, '\x5a'));
            } else {
                f.seek(f.size() / 2048 * 1024 + 200);
                f.write(QByteArray(64, '\0'));
            }
        }
        ZapiszIni("[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n");
    }
    TPasekFiltru *Pasek() const { return okno->FRejestr->FPasekFiltru; }
    // Connects every command of the window to a counter, as the windows that
    // carry them out will, and lets the window set their states again.
    void PodlaczPolecenia()
    {
        QList<TPolecenie *> wszystkie = okno->FPolecenia->Wszystkie();
        wszystkie += okno->findChildren<TPolecenie *>(QString(), Qt::FindDirectChildrenOnly);
        for (TPolecenie *a : wszystkie)
            if (!a->Podlaczone())
                a->Podlacz(a, [this, a] { wywolane << a->objectName(); });
        okno->UstawPolecenia();
    }
    int Wiersze() const { return okno->FRejestr->FSiatka->model()->rowCount(); }
    // The program started with one order in its data file, and the backup
    // another copy of the program restores over that file: this file with
    // `wiersze` orders more. The window's commands are connected.
    void OtwartyPlikIKopiaZapasowa(QString &kopia, int wiersze)
    {
        Uruchom();
        Dodaj(QStringLiteral("1, 1, 46000, 'Przed odtworzeniem', 10, 0, 0, 'PLN'"));
        kopia = dom.filePath(QStringLiteral("kopia.bkes"));
        ASSERT_TRUE(QFile::copy(gPlikDanych, kopia));
        {
            platform::Connection c;
            c.open(kopia, gHasloBazy);
            for (int i = 0; i < wiersze; ++i)
                c.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, kwota, "
                                      "wplata_kwota) values (1, 1, 46000, 'Z kopii %1', 10, 0)")
                           .arg(i));
        }
        okno->FRejestr->OdswiezListe();
        ASSERT_EQ(Wiersze(), 1);
        PodlaczPolecenia();
    }
    // Chooses each command, made available first as if the list of commands
    // were not yet brought up to date; the titles of the windows they open,
    // each closed at once.
    QStringList Wybierz(std::initializer_list<TPolecenie *> polecenia)
    {
        QStringList otwarte;
        QTimer zegar;
        QObject::connect(&zegar, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                otwarte << w->windowTitle();
                w->close();
            }
        });
        zegar.start(10);
        for (TPolecenie *a : polecenia) {
            a->setEnabled(true);
            a->trigger();
        }
        return otwarte;
    }
    // What the program says of its data file replaced in another copy.
    static QString Zastapiony()
    {
        return QStringLiteral("Plik z danymi [%1] został zastąpiony w innej kopii programu (na przykład odtworzony z "
                              "kopii zapasowej) albo usunięty, odkąd go tu otwarto.")
            .arg(gPlikDanych);
    }
    void Dodaj(const QString &wartosci)
    {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, "
                                                     "odbiorca, kwota, wplata_kwota, oplata, waluta) values (")
                                          + wartosci + QStringLiteral(")"),
                                      false));
    }

    QTemporaryDir dom;
    QString ustawienia, dokumenty;
    testy::Komunikaty komunikaty;
    QStringList wywolane; // commands carried out, by name
    platform::Button odpowiedzNaZamkniecie = platform::Button::No;
    QStringList wybory;           // titles of the file dialogs shown
    QStringList odpowiedziWyboru; // what the file dialogs answer, in turn
    int pytaniaOHaslo = 0;
    QStringList hasla;            // what the login dialog answers, in turn (closed when none is left)
    QStringList otwarte;          // what was handed to the opener
    WyborPliku poprzedniWybor;
    PytanieOHaslo poprzedniePytanie;
    platform::OpenHandler poprzedniOtwieracz;
    TDataModuleFak *modul = nullptr;
    TFormPanelGlowny *okno = nullptr;
};

TEST_F(OknoGlowne, FirstRunMakesFoldersSettingsAndDataFileFromTheTemplate)
{
    Uruchom();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QDir(dokumenty).exists());
    EXPECT_EQ(QFile::permissions(QFileInfo(ustawienia).path()) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(ustawienia) & 0x0077, QFileDevice::Permissions());
    const QString plik = dokumenty + QStringLiteral("druki_dane.kes");
    EXPECT_EQ(gPlikDanych, plik);
    EXPECT_EQ(gPlikUstawien, ustawienia);
    EXPECT_FALSE(gUstawieniaLokalne);
    const platform::IniFile ini(ustawienia);
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QString()), plik);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), 0),
              static_cast<int>(platform::dayNumber(QDate(2026, 3, 19))));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + plik + QStringLiteral("]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaBazaDanych);
    PodlaczPolecenia();
    EXPECT_TRUE(okno->FPolecenia->FNowyPrzelewAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FDaneFirmyAkcja->isEnabled());
    EXPECT_FALSE(okno->FReceptyPrzycisk->isVisibleTo(okno));
    EXPECT_EQ(okno->FRejestr->Warunek, QStringLiteral("(1=1) "));
    EXPECT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(0, 0, 0, 0));
    EXPECT_EQ(Wiersze(), 0);
    // The template itself is untouched and the copy is a data file the program opens.
    EXPECT_TRUE(modul->Baza.isOpen());
}

TEST_F(OknoGlowne, ConfiguredDataFileMissing)
{
    ZapiszIni("[BazaDanych]\nDataFile=/nie/ma/takiego.kes\n");
    Uruchom();
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Brak pliku z danymi: [/nie/ma/takiego.kes]"),
                                       QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")}));
    EXPECT_EQ(wybory, QStringList(QStringLiteral("Wskaż plik z danymi"))); // cancelled
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [brak danych]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaPlik);
    PodlaczPolecenia();
    EXPECT_FALSE(okno->FPolecenia->FNowyPrzelewAkcja->isEnabled());
    EXPECT_FALSE(okno->FPolecenia->FBazaOsobIFirmAkcja->isEnabled());
    EXPECT_FALSE(okno->FPolecenia->FNowyPodatkowyAkcja->isEnabled()); // stores its order: needs a data file
    EXPECT_FALSE(QFile::exists(dokumenty + QStringLiteral("druki_dane.kes")));
    EXPECT_EQ(Wiersze(), 0);
}

// A settings file of the earlier version naming a data file in a folder named
// in another script, or decomposed as a Mac names folders: the data file opens,
// and the lines the run does not change stay byte for byte.
TEST_F(OknoGlowne, DataFileInAFolderNamedInAnyScriptOpens)
{
    const QString foldery[] = {QStringLiteral("Dokumenty Hương"), QStringLiteral("文档"),
                               QStringLiteral("Lo\u0301dz\u0301 S\u0301wie\u0328to")};
    for (const QString &folder : foldery) {
        SCOPED_TRACE(folder.toStdString());
        const QString plik = dom.filePath(folder + QStringLiteral("/d.kes"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(plik).path()));
        ASSERT_TRUE(QFile::rename(testy::KopiaSzablonu(dom, QStringLiteral("d.kes")), plik));
        const QByteArray ini = "[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n[Poczta]\nSMTPOd=Nguyễn Thị Hương\n";
        ZapiszIni(ini);
        komunikaty.clear();
        Uruchom();
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(gPlikDanych, plik);
        EXPECT_TRUE(modul->Baza.isOpen());
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + plik + QStringLiteral("]"));
        odpowiedzNaZamkniecie = platform::Button::Yes;
        EXPECT_TRUE(okno->close());
        EXPECT_TRUE(CzytajIni().startsWith(ini)) << CzytajIni().toStdString(); // the exit adds the keys missing
        Porzuc();
    }
}

// A settings file whose lines end with CR alone (older Mac editors) names its
// data file as any other: the start-up opens that file and makes no new one,
// and the mail settings are the file's.
TEST_F(OknoGlowne, SettingsFileWithCrLineEndsOpensTheDataFileItNames)
{
    const QString plik = testy::KopiaSzablonu(dom, QStringLiteral("moje dane.kes"));
    ASSERT_FALSE(plik.isEmpty());
    const QByteArray ini = "[BazaDanych]\rDataFile=" + plik.toUtf8()
                           + "\r[Poczta]\rSMTPSerwer=smtp.example.pl\rSMTPPort=587\rSMTPEmail=biuro@example.pl\r";
    ZapiszIni(ini);
    Uruchom();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gPlikDanych, plik);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(modul->Baza.path(), plik);
    EXPECT_FALSE(QFile::exists(dokumenty + QStringLiteral("druki_dane.kes")));
    EXPECT_EQ(gSMTPSerwer, QStringLiteral("smtp.example.pl"));
    EXPECT_EQ(gSMTPPort, 587);
    EXPECT_EQ(gSMTPEmail, QStringLiteral("biuro@example.pl"));
    EXPECT_TRUE(CzytajIni().startsWith(ini)) << CzytajIni().toStdString();
    EXPECT_FALSE(CzytajIni().contains('\n'));
}

TEST_F(OknoGlowne, FileThatIsNotADataFile)
{
    const QString plik = dom.filePath(QStringLiteral("zly.kes"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    ZapiszIni("[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n");
    Uruchom();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Nie można połączyć się z bazą danych.\nPlik [%1] nie jest plikiem "
                                                     "danych programu albo hasło do niego nie pasuje.")
                                          .arg(plik)));
    // The cipher cannot tell it from a data file with a password of its own: the login asked.
    EXPECT_EQ(pytaniaOHaslo, 1);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [brak danych]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaPlik);
    PodlaczPolecenia();
    EXPECT_FALSE(okno->FPolecenia->FDaneFirmyAkcja->isEnabled());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

// A settings file that cannot be written at exit is reported; the program still ends.
TEST_F(OknoGlowne, FailedSettingsWriteAtExitIsReported)
{
    Uruchom();
    // A folder where the settings file was: nothing can be read or written there.
    ASSERT_TRUE(QFile::remove(ustawienia));
    ASSERT_TRUE(QDir().mkpath(ustawienia));
    odpowiedzNaZamkniecie = platform::Button::Yes;
    EXPECT_TRUE(okno->close());
    const QStringList ostrzezenia = komunikaty.filter(QStringLiteral("Nie zapisano ustawień programu. "));
    ASSERT_EQ(ostrzezenia.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ostrzezenia.first().contains(QStringLiteral("kestrino.ini"))) << ostrzezenia.first().toStdString();
    EXPECT_TRUE(QFileInfo(ustawienia).isDir());
}

// A settings file the user made read-only (in a folder the user may write)
// is not replaced at exit: it stays as it was, mode included, and the user
// is told why this run's settings are not in it.
TEST_F(OknoGlowne, ReadOnlySettingsFileIsLeftAsItWasAtExit)
{
    Uruchom();
    ASSERT_TRUE(QFile::setPermissions(ustawienia, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray przed = CzytajIni();
    ASSERT_FALSE(przed.isEmpty());
    gKwotaOplaty = QStringLiteral("7,00");
    odpowiedzNaZamkniecie = platform::Button::Yes;
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(komunikaty.filter(QStringLiteral("Nie zapisano ustawień programu. ")),
              QStringList{QStringLiteral("Nie zapisano ustawień programu. Nie można zapisać pliku %1: plik jest tylko "
                                         "do odczytu.")
                              .arg(ustawienia)});
    EXPECT_EQ(CzytajIni(), przed);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ustawienia).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(QFileInfo(ustawienia).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kestrino.ini")});
}

TEST_F(OknoGlowne, FilterBarButtonsShowTheirWholeCaptions)
{
    Uruchom();
    EXPECT_EQ(Pasek()->FWybierzFunkcjePrzycisk->text(), QStringLiteral("Wybierz funkcję ..."));
    EXPECT_EQ(Pasek()->FDrukujListePrzycisk->text(), QStringLiteral("Drukuj listę"));
}

TEST_F(OknoGlowne, CloseAsksAndOnlyYesWritesTheSettings)
{
    Uruchom();
    const QByteArray przed = CzytajIni();
    gKwotaOplaty = QStringLiteral("4,00");
    okno->FRejestr->FSiatka->horizontalHeader()->hideSection(5);
    for (platform::Button b : {platform::Button::No, platform::Button::Cancel}) {
        odpowiedzNaZamkniecie = b;
        EXPECT_FALSE(okno->close());
        EXPECT_EQ(CzytajIni(), przed);
    }
    odpowiedzNaZamkniecie = platform::Button::Yes;
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(komunikaty.count(QStringLiteral("Czy zamknąć program?")), 3);
    const platform::IniFile ini(ustawienia);
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gKwotaOplaty"), QString()),
              QStringLiteral("4,00"));
    const auto uklad = CzytajUkladSiatki(
        ini.readString(QStringLiteral("GRID_Przelewy"), QStringLiteral("SETTINGS_18"), QString()), 18);
    ASSERT_TRUE(uklad);
    EXPECT_EQ(uklad->szerokosci.at(5), 0);
    EXPECT_EQ(uklad->szerokosci.at(1), 90);
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QString()), gPlikDanych);
}

TEST_F(OknoGlowne, StoredGridLayoutIsAppliedAndOldLayoutsUpgraded)
{
    ZapiszIni("[GRID_Przelewy]\nSETTINGS=15#20,91,51,87,64,0,64,150,64,60,80,80,110,64,64#"
              "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14#1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n");
    Uruchom();
    const QHeaderView *h = okno->FRejestr->FSiatka->horizontalHeader();
    EXPECT_EQ(h->sectionSize(1), 91);
    EXPECT_TRUE(h->isSectionHidden(5));
    EXPECT_EQ(h->sectionSize(6), 100);  // inserted by the upgrade
    EXPECT_EQ(h->sectionSize(13), 80);
}

// A stored layout that leaves no column to see (every width 0, or every
// column hidden) would give a grid with no header, where the column chooser
// cannot be reached, and would be written back at exit: the grid takes its
// own layout instead, and that is what the exit writes.
TEST_F(OknoGlowne, StoredLayoutWithNoColumnToSeeGivesTheDefaultLayout)
{
    QStringList zera, jedynki, kolejnosc;
    for (int i = 0; i < 18; ++i) {
        zera << QStringLiteral("0");
        jedynki << QStringLiteral("1");
        kolejnosc << QString::number(i);
    }
    const QString szerokosci =
        QStringLiteral("20,90,51,87,64,150,100,64,150,64,100,60,80,80,80,110,64,64");
    const QStringList uklady = {
        QStringLiteral("18#") + zera.join(QLatin1Char(',')) + QLatin1Char('#') + kolejnosc.join(QLatin1Char(','))
            + QLatin1Char('#') + jedynki.join(QLatin1Char(',')),
        QStringLiteral("18#") + szerokosci + QLatin1Char('#') + kolejnosc.join(QLatin1Char(',')) + QLatin1Char('#')
            + zera.join(QLatin1Char(',')),
    };
    // The grid's own layout, as a run without a stored one leaves it.
    Uruchom();
    const QString wlasny = okno->FRejestr->UkladSiatki();
    Porzuc();
    for (const QString &uklad : uklady) {
        SCOPED_TRACE(uklad.toStdString());
        ZapiszIni("[GRID_Przelewy]\nSETTINGS_18=" + uklad.toUtf8() + "\n");
        Uruchom();
        okno->show();
        const QHeaderView *h = okno->FRejestr->FSiatka->horizontalHeader();
        EXPECT_GT(h->height(), 0);
        EXPECT_FALSE(h->isSectionHidden(1));
        EXPECT_EQ(okno->FRejestr->UkladSiatki(), wlasny);
        odpowiedzNaZamkniecie = platform::Button::Yes;
        EXPECT_TRUE(okno->close());
        EXPECT_EQ(platform::IniFile(ustawienia).readString(QStringLiteral("GRID_Przelewy"), QStringLiteral("SETTINGS_18"),
                                                           QString()),
                  wlasny);
        Porzuc();
    }
}

// Values a hand-edited settings file holds that cannot be used (the label and
// the advert off the sheet, of no size or no number, a grid layout of columns
// a pixel wide) take their defaults, and the user is told once, as the program starts:
// one message naming each key, the value held and the value taken. Values on
// the sheet stay and are not named. Neither the settings window nor the next
// start (the exit wrote the values taken) says it again.
TEST_F(OknoGlowne, SettingsThatCannotBeUsedAreNamedOnceAtStartUp)
{
    QStringList jedynki, kolejnosc;
    for (int i = 0; i < 18; ++i) {
        jedynki << QStringLiteral("1");
        kolejnosc << QString::number(i);
    }
    const QString waskie = QStringLiteral("18#") + jedynki.join(QLatin1Char(',')) + QLatin1Char('#')
                           + kolejnosc.join(QLatin1Char(',')) + QLatin1Char('#') + jedynki.join(QLatin1Char(','));
    Uruchom();
    const QString wlasny = okno->FRejestr->UkladSiatki();
    Porzuc();
    auto uwagi = [this] {
        return komunikaty.filter(QRegularExpression(QStringLiteral("^Plik ustawień")));
    };
    ASSERT_TRUE(uwagi().isEmpty());

    ZapiszIni("[Ustawienia]\ngRamkaAX=-50\ngRamkaAY=350\ngRamkaAW=60\ngReklamaX=-30\ngReklamaY=400\n"
              "gReklamaW=-5\ngReklamaH=12x\n[GRID_Przelewy]\nSETTINGS_18="
              + waskie.toUtf8() + "\n");
    Uruchom();
    EXPECT_EQ(uwagi(), QStringList(QStringLiteral("Plik ustawień [") + ustawienia
                                   + QStringLiteral("] zawiera wartości, których program nie może użyć, i w ich "
                                                    "miejsce przyjął domyślne:\n[GRID_Przelewy] SETTINGS_18: ")
                                   + waskie
                                   + QStringLiteral(" → układ domyślny kolumn listy\n"
                                                    "[Ustawienia] gReklamaH: „12x” → 130 mm\n"
                                                    "[Ustawienia] gRamkaAX: -50 mm → 125 mm\n"
                                                    "[Ustawienia] gRamkaAY: 350 mm → 60 mm\n"
                                                    "[Ustawienia] gReklamaX: -30 mm → 10 mm\n"
                                                    "[Ustawienia] gReklamaY: 400 mm → 10 mm\n"
                                                    "[Ustawienia] gReklamaW: -5 mm → 95 mm\n"
                                                    "Poprawione wartości zostaną zapisane przy zamykaniu programu.")));
    const std::vector<int> przyjete{125, 60, 60, 10, 10, 95, 130};
    EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}), przyjete);
    EXPECT_EQ(okno->FRejestr->UkladSiatki(), wlasny);

    komunikaty.clear();
    TFormUstawieniaProgramu &ustawieniaProgramu = FormUstawieniaProgramu();
    ustawieniaProgramu.UstawStrone(5);
    ustawieniaProgramu.show();
    QTest::qWait(50);
    EXPECT_EQ(ustawieniaProgramu.FAdresatXEdit->text(), QStringLiteral("125"));
    ustawieniaProgramu.reject();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();

    odpowiedzNaZamkniecie = platform::Button::Yes;
    EXPECT_TRUE(okno->close());
    Porzuc();
    komunikaty.clear();
    Uruchom();
    EXPECT_TRUE(uwagi().isEmpty()) << uwagi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}), przyjete);
    EXPECT_EQ(okno->FRejestr->UkladSiatki(), wlasny);
}

TEST_F(OknoGlowne, FiltersSortingAndSummaryOnTheList)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'Łukasz', 100, 100, 1, 'PLN'"));
    Dodaj(QStringLiteral("3, 1, #03-12-2026#, 'Urząd', 250.5, 0, 0, 'PLN'"));
    Dodaj(QStringLiteral("1, 2, #01-05-2026#, 'Ania', 10, 0, 0, 'EUR'"));
    okno->FRejestr->OdswiezListe();
    EXPECT_EQ(Wiersze(), 3);
    EXPECT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(3, 360.5, 100, 1));
    // Newest issue date first; the grid shows the display texts.
    const QAbstractItemModel *m = okno->FRejestr->FSiatka->model();
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Podatkowy"));
    EXPECT_EQ(m->index(0, 10).data().toString(), QStringLiteral("250,50"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QString());
    EXPECT_EQ(m->index(2, 2).data().toString(), QString());
    EXPECT_EQ(m->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Do zapłaty"));
    EXPECT_EQ(m->index(0, 13).data().toString(), QStringLiteral("250,50"));

    Pasek()->FRodzajCombo->setCurrentIndex(1);
    EXPECT_EQ(Wiersze(), 2);
    Pasek()->FWalutaCombo->setEditText(QStringLiteral("eur"));
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(1, 10, 0, 0));

    okno->FRejestr->UsunFiltr();
    EXPECT_EQ(Wiersze(), 3);
    Pasek()->FOdbiorcaCombo->setEditText(QStringLiteral("łuk"));
    emit Pasek()->FOdbiorcaCombo->lineEdit()->returnPressed();
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(Pasek()->FOdbiorcaCombo->findText(QStringLiteral("łuk")), 0);
    okno->FRejestr->UsunFiltr();

    okno->FRejestr->SortujWedlugKolumny(10);
    EXPECT_EQ(okno->FRejestr->Sortowanie, QStringLiteral(" order by kwota asc"));
    EXPECT_EQ(m->index(0, 10).data().toString(), QStringLiteral("10,00"));
    okno->FRejestr->SortujWedlugKolumny(10);
    EXPECT_EQ(okno->FRejestr->Sortowanie, QStringLiteral(" order by kwota desc"));
    okno->FRejestr->SortujWedlugKolumny(13);
    EXPECT_EQ(okno->FRejestr->Sortowanie, QStringLiteral(" order by 1 asc"));
    EXPECT_EQ(m->index(0, 13).data().toString(), QStringLiteral("0,00"));
    okno->FRejestr->UsunFiltr();
    EXPECT_EQ(okno->FRejestr->Sortowanie, QStringLiteral(" order by 1 asc")); // survives the reset

    // The current row follows a locate by key.
    modul->WykonajSQL(QStringLiteral("select idp from przelewy where odbiorca = 'Ania'"), true);
    const int idp = static_cast<int>(modul->Zapytanie.fieldByName(QStringLiteral("idp")).asInteger());
    okno->FRejestr->OdswiezIWskaz(idp);
    EXPECT_EQ(modul->Przelewy.fieldByName(QStringLiteral("odbiorca")).asString(), QStringLiteral("Ania"));
    EXPECT_EQ(okno->FRejestr->FSiatka->currentIndex().row(), modul->Przelewy.recNo());
    EXPECT_TRUE(okno->FRejestr->JestListaPrzelewow());

    // A row deleted through the dataset leaves the grid at once, the others stay in order.
    okno->FRejestr->UsunFiltr();
    ASSERT_EQ(Wiersze(), 3);
    const QString trzeci = m->index(2, 5).data().toString();
    okno->FRejestr->FSiatka->selectRow(1);
    const QString drugi = modul->Przelewy.fieldByName(QStringLiteral("odbiorca")).asString();
    EXPECT_EQ(m->index(1, 5).data().toString(), drugi);
    modul->Przelewy.remove();
    EXPECT_EQ(Wiersze(), 2);
    EXPECT_EQ(okno->FRejestr->FSiatka->verticalHeader()->count(), 2); // the view heard of it
    EXPECT_EQ(m->index(1, 5).data().toString(), trzeci);
}

TEST_F(OknoGlowne, UnreadableAmountFilterIsReportedAndListsNothing)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 1);
    komunikaty.clear();
    Pasek()->FKwotaEdit->setText(QStringLiteral("100 or 1=1"));
    emit Pasek()->FKwotaEdit->returnPressed();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.at(0).startsWith(QStringLiteral("Nieprawidłowa wartość w polu [Kwota]")));
    EXPECT_EQ(Wiersze(), 0);
    EXPECT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(0, 0, 0, 0)); // as the emptied list
    EXPECT_FALSE(okno->FRejestr->JestListaPrzelewow());
    EXPECT_TRUE(okno->FRejestr->Warunek.endsWith(QStringLiteral(" and (1=0)")));
    EXPECT_EQ(okno->focusWidget(), Pasek()->FKwotaEdit);
    modul->WykonajSQL(QStringLiteral("delete from przelewy where ") + okno->FRejestr->Warunek, false);
    modul->WykonajSQL(QStringLiteral("select count(*) as n from przelewy"), true);
    EXPECT_EQ(modul->Zapytanie.fieldByName(QStringLiteral("n")).asInteger(), 1);

    // Whatever control asked for the refresh, the message is followed by the field it names.
    Pasek()->FKwotaEdit->clear();
    Pasek()->FWplaconoEdit->setText(QStringLiteral("abc"));
    Pasek()->FRodzajCombo->setFocus();
    komunikaty.clear();
    Pasek()->FRodzajCombo->setCurrentIndex(1);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.at(0).startsWith(QStringLiteral("Nieprawidłowa wartość w polu [Wpłacono]")));
    EXPECT_EQ(okno->focusWidget(), Pasek()->FWplaconoEdit);
}

} // namespace

namespace {

struct SprawdzCase {
    const char *nazwa;
    QByteArray ini;       // [Ustawienia]/[Aktualizacja] lines
    bool czas;
    int sprawdzPo;        // day offset from today stored afterwards
};

class SprawdzTable : public OknoGlowne, public ::testing::WithParamInterface<SprawdzCase> {};

TEST_P(SprawdzTable, VersionCheckIsDueOnlyAfterTheStoredDay)
{
    const SprawdzCase c = GetParam();
    const int dzis = static_cast<int>(platform::dayNumber(QDate(2026, 3, 15)));
    QByteArray ini = c.ini;
    ini.replace("TODAY-1", QByteArray::number(dzis - 1)).replace("TODAY", QByteArray::number(dzis));
    ZapiszIni(ini);
    Uruchom();
    EXPECT_EQ(okno->CzasNaSprawdzenieWersji(), c.czas);
    EXPECT_EQ(CzytajSprawdz(ustawienia), dzis + c.sprawdzPo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprawdzTable,
    ::testing::Values(SprawdzCase{"FirstRun", "", false, 4},
                      SprawdzCase{"Today", "[Aktualizacja]\nSprawdz=TODAY\n", false, 0},
                      SprawdzCase{"Yesterday", "[Aktualizacja]\nSprawdz=TODAY-1\n", true, -1},
                      SprawdzCase{"SwitchedOff", "[Ustawienia]\nNowaWersjaCheck=0\n[Aktualizacja]\nSprawdz=TODAY-1\n", false, -1},
                      SprawdzCase{"SwitchedOffFirstRun", "[Ustawienia]\nNowaWersjaCheck=0\n", false, 4}),
    [](const ::testing::TestParamInfo<SprawdzCase> &i) { return std::string(i.param.nazwa); });

TEST_F(OknoGlowne, ColumnChooserAndRowMenu)
{
    Uruchom();
    PodlaczPolecenia();
    okno->FRejestr->PokazMenuKolumn(QPoint(10, 10));
    const QList<QAction *> pozycje = okno->FRejestr->FMenuKolumn->actions();
    ASSERT_EQ(pozycje.size(), 17); // never the fixed first column
    EXPECT_EQ(pozycje.first()->text(), QStringLiteral("Typ"));
    EXPECT_EQ(pozycje.at(4)->text(), QStringLiteral("Odbiorca"));
    QHeaderView *h = okno->FRejestr->FSiatka->horizontalHeader();
    pozycje.at(4)->trigger();
    EXPECT_TRUE(h->isSectionHidden(5));
    okno->FRejestr->FMenuKolumn->close();
    okno->FRejestr->PokazMenuKolumn(QPoint(10, 10));
    QAction *odbiorca = okno->FRejestr->FMenuKolumn->actions().at(4);
    EXPECT_FALSE(odbiorca->isChecked());
    odbiorca->trigger();
    EXPECT_FALSE(h->isSectionHidden(5));
    EXPECT_EQ(h->sectionSize(5), 60);
    okno->FRejestr->FMenuKolumn->close();

    okno->FPolecenia->UaktualnijPolecenia();
    EXPECT_FALSE(okno->FPolecenia->FEdytujAkcja->isEnabled());
    EXPECT_FALSE(okno->FPolecenia->FPodgladWydrukuAkcja->isEnabled());
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    okno->FPolecenia->UaktualnijPolecenia();
    EXPECT_TRUE(okno->FPolecenia->FEdytujAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FUsunAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FUtworzPodobnyAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FPodgladWydrukuAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FZaplaconoDzisiajAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FEdytujRozliczenieAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FUsunZaznaczoneAkcja->isEnabled());
}

TEST_F(OknoGlowne, RowMenuKeepsTheSelectedRows)
{
    Uruchom();
    for (const char *k : {"A", "B", "C"})
        Dodaj(QStringLiteral("1, 2, #03-10-2026#, '%1', 100, 0, 0, 'PLN'").arg(QLatin1String(k)));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 3);
    QTableView *siatka = okno->FRejestr->FSiatka;
    siatka->selectRow(0);
    const QItemSelection wszystkie(siatka->model()->index(0, 0), siatka->model()->index(2, siatka->model()->columnCount() - 1));
    siatka->selectionModel()->select(wszystkie, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(siatka->selectionModel()->selectedRows().size(), 3);
    emit siatka->customContextMenuRequested(siatka->visualRect(siatka->model()->index(1, 5)).center());
    EXPECT_TRUE(okno->FPolecenia->FMenuWiersza->isVisible());
    okno->FPolecenia->FMenuWiersza->close();
    EXPECT_EQ(siatka->selectionModel()->selectedRows().size(), 3);
}

TEST_F(OknoGlowne, ExactRangeRefreshesOnlyWhenItIsInOrder)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    Pasek()->FOkresCombo->setCurrentIndex(2); // this month
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(Pasek()->FDataOdEdit->date(), QDate(2026, 3, 1));
    EXPECT_EQ(Pasek()->FDataDoEdit->date(), QDate(2026, 3, 31));
    Pasek()->FRodzajZakresuCombo->setCurrentIndex(1);
    EXPECT_TRUE(Pasek()->FDataOdEdit->isVisibleTo(okno));
    EXPECT_FALSE(Pasek()->FOkresCombo->isVisibleTo(okno));
    Pasek()->FDataOdEdit->setDate(QDate(2026, 3, 11)); // after the order: refreshes, lists nothing
    EXPECT_EQ(Wiersze(), 0);
    const QString przed = okno->FRejestr->Warunek;
    Pasek()->FDataOdEdit->setDate(QDate(2026, 4, 5)); // after the to-date: no refresh
    EXPECT_EQ(okno->FRejestr->Warunek, przed);
    Pasek()->FDataOdEdit->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(Wiersze(), 1);
}

} // namespace

namespace {

TEST_F(OknoGlowne, CommandsAreOfferedOnlyWhileSomethingCarriesThemOut)
{
    Uruchom();
    TPoleceniaRejestru *p = okno->FPolecenia;
    // With an empty list the commands on the current row are not offered; the
    // others exactly when something carries them out.
    const QList<TPolecenie *> naWierszu{p->FEdytujAkcja,           p->FUsunAkcja,           p->FUtworzPodobnyAkcja,
                                        p->FPodgladWydrukuAkcja,   p->FZaplaconoDzisiajAkcja, p->FZaplaconoWczorajAkcja,
                                        p->FEdytujRozliczenieAkcja, p->FUsunZaznaczoneAkcja};
    for (TPolecenie *a : p->Wszystkie())
        EXPECT_EQ(a->isEnabled(), a->Podlaczone() && !naWierszu.contains(a)) << a->objectName().toStdString();
    EXPECT_TRUE(p->FOdswiezAkcja->isEnabled());
    EXPECT_TRUE(p->FNowyPodatkowyAkcja->isEnabled());
    EXPECT_TRUE(p->FDrukujListeAkcja->isEnabled());
    EXPECT_TRUE(okno->FZamknijAkcja->isEnabled());
    for (TPolecenie *a : {okno->FNowyPlikAkcja, okno->FOtworzAkcja, okno->FDrukarkaAkcja, okno->FDokumentacjaAkcja,
                          okno->FOProgramieAkcja, okno->FSprawdzWersjeAkcja})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // The ribbon button, the row menu's item and the key are one command.
    auto *przycisk = okno->findChild<QToolButton *>(QStringLiteral("nowyPrzelewPrzycisk"));
    ASSERT_TRUE(przycisk);
    EXPECT_EQ(przycisk->text(), QStringLiteral("   Przelew   "));
    EXPECT_EQ(przycisk->defaultAction(), p->FNowyPrzelewAkcja);
    PodlaczPolecenia();
    EXPECT_TRUE(przycisk->isEnabled());
    // It opens the transfer editor (closed here at once).
    QString tytul;
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            tytul = w->windowTitle();
            w->close();
        }
    });
    przycisk->click();
    EXPECT_EQ(tytul, QStringLiteral("Generowanie nowych druków"));
    const QList<QAction *> nowy = p->FMenuWiersza->actions().first()->menu()->actions();
    ASSERT_EQ(nowy.size(), 3);
    EXPECT_EQ(nowy.first(), p->FNowyPrzelewAkcja);
    EXPECT_EQ(nowy.first()->text(), QStringLiteral("Blankiet  - przelew"));
    EXPECT_EQ(Pasek()->FDrukujListePrzycisk->text(), QStringLiteral("Drukuj listę"));
    EXPECT_EQ(Pasek()->FDrukujListePrzycisk->toolTip(), QStringLiteral("Drukuj"));

    // Ctrl+E edits the current row only when there is one; Ctrl+D previews it.
    okno->show();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    for (QAction *a : {static_cast<QAction *>(p->FEdytujAkcja), static_cast<QAction *>(p->FPodgladWydrukuAkcja)})
        QObject::connect(a, &QAction::triggered, a, [this, a] { wywolane << a->objectName(); });
    wywolane.clear();
    QTest::keyClick(okno, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(wywolane.isEmpty());
    Dodaj(QStringLiteral("2, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    QTest::keyClick(okno, Qt::Key_F5);
    ASSERT_EQ(Wiersze(), 1);
    EXPECT_TRUE(p->FEdytujAkcja->isEnabled());
    komunikaty.clear();
    QTest::keyClick(okno, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Przelewów typu ZUS nie można edytować można tylko wydrukować!")));
    EXPECT_EQ(testy::StronyPodgladu([&] { QTest::keyClick(okno, Qt::Key_D, Qt::ControlModifier); }), 1);
    EXPECT_EQ(wywolane, QStringList({QStringLiteral("edytuj"), QStringLiteral("podgladWydruku")}));
}

} // namespace

namespace {

// A text field of the filter bar that takes Ctrl+E and Ctrl+D for itself, as
// every text field does on Linux (end of line, delete a character).
class PoleZKlawiszamiLinuksa : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_E || k->key() == Qt::Key_D)) {
            e->accept();
            return true;
        }
        return false;
    }
};

TEST_F(OknoGlowne, CommandKeysWorkWhileTypingInTheFilterBar)
{
    Uruchom();
    Dodaj(QStringLiteral("2, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 1);
    okno->show();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    QLineEdit *pole = Pasek()->FRachunekEdit;
    PoleZKlawiszamiLinuksa klawiszeLinuksa;
    pole->installEventFilter(&klawiszeLinuksa);
    pole->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pole);
    komunikaty.clear();
    QTest::keyClick(pole, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Przelewów typu ZUS nie można edytować można tylko wydrukować!")));
    int strony = 0;
    testy::przyOknie("TfrmPreview", [&](QWidget *w) {
        strony = static_cast<TfrmPreview *>(w)->FStrony->LiczbaStron();
        static_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(pole, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(strony, 1);
}

TEST_F(OknoGlowne, MissingDataFileAtStartUpIsNamedInTheDialog)
{
    ZapiszIni("[BazaDanych]\nDataFile=/nie/ma/takiego.kes\n");
    const QString nowy = dom.filePath(QStringLiteral("moje dane.kes"));
    odpowiedziWyboru << nowy;
    Uruchom();
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Brak pliku z danymi: [/nie/ma/takiego.kes]"),
                                       QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [") + nowy
                                           + QStringLiteral("]!")}));
    EXPECT_EQ(gPlikDanych, nowy);
    EXPECT_EQ(platform::IniFile(ustawienia).readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QString()),
              nowy);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + nowy + QStringLiteral("]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaBazaDanych);

    // "Otwórz" on the ribbon is the same command.
    komunikaty.clear();
    const QString drugi = dom.filePath(QStringLiteral("drugi.kes"));
    odpowiedziWyboru << drugi;
    okno->FOtworzAkcja->trigger();
    EXPECT_EQ(gPlikDanych, drugi);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + drugi + QStringLiteral("]"));
}

TEST_F(OknoGlowne, AboutBoxCaptionCarriesTheVersionAfterTheFirstActivation)
{
    TFormoprogramie swiezy; // as the box stands before any start-up
    EXPECT_EQ(swiezy.windowTitle(), QStringLiteral("O programie"));
    Uruchom();
    EXPECT_EQ(Formoprogramie().windowTitle(), QStringLiteral("O programie [v.2.2.3.0]"));

    QString pokazany;
    QTimer::singleShot(0, [&pokazany] {
        if (auto *box = qobject_cast<TFormoprogramie *>(QApplication::activeModalWidget())) {
            pokazany = box->windowTitle();
            box->FZamknijButton->click();
        }
    });
    okno->FOProgramieAkcja->trigger();
    EXPECT_EQ(pokazany, QStringLiteral("O programie [v.2.2.3.0]"));
}

TEST_F(OknoGlowne, HelpAndDownloadPageGoThroughTheOpener)
{
    Uruchom();
    okno->FDokumentacjaAkcja->trigger();
    EXPECT_EQ(otwarte, QStringList(QCoreApplication::applicationDirPath() + QStringLiteral("/pomoc.html")));
    okno->show();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    QTest::keyClick(okno, Qt::Key_F1); // every help request
    EXPECT_EQ(otwarte.size(), 2);
    EXPECT_EQ(otwarte.value(1), otwarte.value(0));

    otwarte.clear();
    okno->FSprawdzWersjeAkcja->trigger(); // opens the page; asks no server
    EXPECT_EQ(otwarte, QStringList(AdresPobrania(QStringLiteral("2.2.3.0"))));
    EXPECT_TRUE(otwarte.value(0).startsWith(QStringLiteral("http://") + gHostProducenta + QStringLiteral("/update.php")));
}

TEST_F(OknoGlowne, VersionCheckAtStartUpOffersTheDownloadPage)
{
    testy::SerwerHttp serwer;
    ASSERT_GT(serwer.port(), 0);
    const QString host = gHostProducenta;
    gHostProducenta = serwer.host();
    const int dzis = static_cast<int>(platform::dayNumber(QDate(2026, 3, 15)));
    struct Przypadek {
        QByteArray odpowiedz;
        platform::Button przycisk;
        bool pytanie;
        bool otwarta;
        int sprawdzPo;
    } przypadki[] = {
        {"OK:2.2.4.0", platform::Button::Yes, true, true, dzis + 7},
        {"OK:2.2.4.0", platform::Button::No, true, false, dzis + 7},
        {"OK:2.2.3.0", platform::Button::Yes, false, false, dzis - 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odpowiedz.toStdString() + (p.przycisk == platform::Button::Yes ? " Tak" : " Nie"));
        serwer.odpowiadaj(200, p.odpowiedz);
        ZapiszIni("[Aktualizacja]\nSprawdz=" + QByteArray::number(dzis - 1) + "\n[Ustawienia]\nNowaWersjaCheck=1\n");
        komunikaty.clear();
        otwarte.clear();
        QStringList pytania;
        platform::setAnswerer([&](const platform::Message &m) {
            pytania << m.title + QLatin1Char('|') + m.text;
            return m.buttons.contains(platform::Button::Cancel) ? p.przycisk : platform::Button::Ok;
        });
        delete okno;
        delete modul;
        Uruchom();
        // The query runs beside the window; the question comes with the reply.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !okno->FZapytanieOWersje->Trwa(); }, 15000));
        EXPECT_EQ(pytania.contains(QStringLiteral("Uwaga|Jest nowa wersja programu. Czy chcesz pobrać nową wersję?")),
                  p.pytanie);
        EXPECT_EQ(otwarte, p.otwarta ? QStringList(AdresPobrania(QStringLiteral("2.2.3.0"))) : QStringList());
        EXPECT_EQ(CzytajSprawdz(ustawienia), p.sprawdzPo);
        okno->close(); // answered as the test says; nothing is left open
    }
    EXPECT_EQ(serwer.log().filter(QStringLiteral("/akt.php?akc=check&id=KS&ver=2.2.3.0")).size(), 3);
    gHostProducenta = host;
}

TEST_F(OknoGlowne, WindowPaintsAndAnswersWhileTheVersionCheckWaits)
{
    // A server that takes the connection (the system completes it) and never answers.
    int cichy = -1, port = 0;
    ASSERT_NO_FATAL_FAILURE(testy::CichySerwer(cichy, port, SOCK_NONBLOCK));
    const QString host = gHostProducenta;
    gHostProducenta = QStringLiteral("127.0.0.1:%1").arg(port);
    const CzasyZapytania czasy = gCzasyZapytania; // the program's own time-outs
    const int dzis = static_cast<int>(platform::dayNumber(QDate(2026, 3, 15)));
    ZapiszIni("[Aktualizacja]\nSprawdz=" + QByteArray::number(dzis - 1) + "\n[Ustawienia]\nNowaWersjaCheck=1\n");

    modul = new TDataModuleFak;
    okno = new TFormPanelGlowny;
    testy::LicznikMalowania licznik(okno);

    // The first activation starts up and sends the query; the service is silent.
    okno->show();
    int polaczenie = -1;
    int tyknieciaPrzyPolaczeniu = 0;
    // The query's connection is open: it came in and is neither answered nor given up.
    auto czeka = [&polaczenie] {
        char c;
        const ssize_t n = ::recv(polaczenie, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0) { // the request: read and forget it
            char bufor[4096];
            while (::recv(polaczenie, bufor, sizeof bufor, MSG_DONTWAIT) > 0) {
            }
            return true;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    };
    const bool malujeWTrakcie = QTest::qWaitFor(
        [&] {
            if (polaczenie < 0) {
                polaczenie = ::accept(cichy, nullptr, nullptr);
                tyknieciaPrzyPolaczeniu = licznik.tykniecia;
                return false;
            }
            return czeka() && licznik.malowania > 0 && licznik.tykniecia >= tyknieciaPrzyPolaczeniu + 5;
        },
        30000);
    EXPECT_GE(polaczenie, 0) << "the query never came";
    EXPECT_TRUE(malujeWTrakcie) << "no paint and no run of the loop while the query's connection stood open "
                                   "(painted "
                                << licznik.malowania << " times in all)";
    EXPECT_TRUE(okno->FZapytanieOWersje->Trwa());
    EXPECT_EQ(komunikaty.filter(QStringLiteral("nowa wersja")), QStringList());

    // The service hangs up: no newer version, no question, the next start asks again.
    if (polaczenie >= 0)
        ::close(polaczenie);
    ::close(cichy);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !okno->FZapytanieOWersje->Trwa(); }, 30000));
    EXPECT_EQ(komunikaty.filter(QStringLiteral("nowa wersja")), QStringList());
    EXPECT_EQ(CzytajSprawdz(ustawienia), dzis - 1);
    EXPECT_EQ(otwarte, QStringList()); // no download page
    gHostProducenta = host;
    gCzasyZapytania = czasy;
}

TEST_F(OknoGlowne, ClosingTheWindowGivesUpAQueryUnderWay)
{
    int cichy = -1, port = 0;
    ASSERT_NO_FATAL_FAILURE(testy::CichySerwer(cichy, port));
    const QString host = gHostProducenta;
    gHostProducenta = QStringLiteral("127.0.0.1:%1").arg(port);
    const int dzis = static_cast<int>(platform::dayNumber(QDate(2026, 3, 15)));
    ZapiszIni("[Aktualizacja]\nSprawdz=" + QByteArray::number(dzis - 1) + "\n[Ustawienia]\nNowaWersjaCheck=1\n");
    Uruchom();
    EXPECT_TRUE(okno->FZapytanieOWersje->Trwa());
    // The window goes while the service is silent: the query is given up
    // with it, and its reply never reaches a window that is gone.
    delete okno;
    okno = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(komunikaty.filter(QStringLiteral("nowa wersja")), QStringList());
    EXPECT_EQ(CzytajSprawdz(ustawienia), dzis - 1);
    ::close(cichy);
    gHostProducenta = host;
}

TEST_F(OknoGlowne, PrinterSetupWorksOnTheProgramsOnePrinter)
{
    Uruchom();
    QPrinter *drukarka = nullptr;
    QString tytul;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            drukarka = d->printer();
            tytul = d->windowTitle();
            d->reject();
        }
    });
    okno->FDrukarkaAkcja->trigger();
    EXPECT_EQ(drukarka, &platform::SharedPrinter());
    EXPECT_EQ(tytul, QStringLiteral("Ustawienia drukarki"));
}

// The widest value a user can have in each column that holds a fixed-size
// value, laid out by the grid's own delegate at the grid's font.
TEST_F(OknoGlowne, GridShowsTheWidestValuesWhole)
{
    Uruchom();
    // The largest amount the forms print, owed in full or overpaid in full.
    Dodaj(QStringLiteral("1, 1, #12-28-2026#, 'A', 999999999.99, 0, 999999999.99, 'PLN'"));
    Dodaj(QStringLiteral("1, 1, #12-28-2026#, 'B', 0, 999999999.99, 0, 'PLN'"));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("update przelewy set termin_platnosci_data = #12-28-2026#"), false));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 2);
    QTableView *siatka = okno->FRejestr->FSiatka;
    EXPECT_EQ(QFontInfo(siatka->font()).family(), QStringLiteral("Kestrino Tahoma")); // the windows' Tahoma
    EXPECT_EQ(QFontInfo(siatka->font()).pixelSize(), 11);
    const QAbstractItemModel *m = siatka->model();
    QStyleOptionViewItem opcje;
    opcje.initFrom(siatka);
    opcje.font = siatka->font();
    opcje.features = QStyleOptionViewItem::HasDisplay;
    for (int w = 0; w < 2; ++w) {
        for (int k : {1, 2, 3, 10, 12, 13, 14, 15}) {
            const QModelIndex i = m->index(w, k);
            // the delegate's text with its margins, and the cell's grid line
            const int potrzeba = siatka->itemDelegate()->sizeHint(opcje, i).width() + (siatka->showGrid() ? 1 : 0);
            EXPECT_LE(potrzeba, siatka->horizontalHeader()->sectionSize(k))
                << m->headerData(k, Qt::Horizontal).toString().toStdString() << ": \""
                << i.data().toString().toStdString() << "\"";
        }
    }
    // Every header caption is whole too.
    QHeaderView *h = siatka->horizontalHeader();
    for (int k = 1; k < m->columnCount(); ++k) {
        const QString tekst = m->headerData(k, Qt::Horizontal).toString();
        EXPECT_LE(testy::SzerokoscNaglowka(h, tekst), h->sectionSize(k)) << tekst.toStdString();
    }
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Przelew/Wpłata"));
    EXPECT_EQ(m->index(0, 10).data().toString(), QStringLiteral("999 999 999,99"));
    EXPECT_EQ(m->index(0, 15).data().toString(), QStringLiteral("28-12-2026"));
    EXPECT_EQ(m->index(1, 13).data().toString(), QStringLiteral("-999 999 999,99"));
}

} // namespace

namespace {

TEST_F(OknoGlowne, SummaryLineKeepsItsCaptionsApartWithNineDigitFigures)
{
    Uruchom();
    okno->show();
    platform::HtmlLabel *etykieta = okno->FRejestr->FPodsumowanie;
    for (int liczba : {0, 9999, 100000, 999999999}) {
        etykieta->setText(TekstPodsumowania(liczba, 999999999.99, 999999999.99, 999999999.99));
        const QList<platform::HtmlRun> fragmenty = platform::parseHtmlMarkup(etykieta->text());
        const QList<platform::HtmlLabel::Placement> gdzie = etykieta->placements();
        ASSERT_EQ(fragmenty.size(), gdzie.size());
        const int odstep = QFontMetrics(etykieta->font()).horizontalAdvance(QLatin1Char(' '));
        for (int i = 1; i < gdzie.size(); ++i) {
            // Every caption starts at least a blank after the figure before it.
            const QString &t = fragmenty.at(i).text;
            int blanki = 0; // the caption's own leading blanks count as its gap
            while (blanki < t.size() && t.at(blanki) == QLatin1Char(' '))
                ++blanki;
            if (!fragmenty.at(i).bold)
                EXPECT_GE(gdzie.at(i).left + blanki * odstep - gdzie.at(i - 1).right, odstep)
                    << liczba << ": " << fragmenty.at(i).text.toStdString();
        }
        EXPECT_LE(gdzie.last().right, etykieta->width()) << liczba;
    }
}

std::string Prostokat(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The main window on the test runner's screens (tests/support/ekrany-offscreen.json):
// its designed size with the frame centred where the work area holds it, else
// the whole work area, the list giving up rows while the ribbon, the filter bar
// and the summary line stay whole.
class OknoGlowneNaEkranie : public OknoGlowne, public ::testing::WithParamInterface<const char *> {};

TEST_P(OknoGlowneNaEkranie, FrameInsideTheWorkAreaAndOnlyTheListGivesUpRows)
{
    QScreen *ekran = nullptr;
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String(GetParam()))
            ekran = s;
    ASSERT_TRUE(ekran) << "the test runner's screen " << GetParam();
    const QRect obszar = ekran->availableGeometry();
    Uruchom();
    // Opened on that screen, as on a computer that has only it.
    okno->setScreen(ekran);
    okno->move(obszar.topLeft());
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno));
    QApplication::processEvents();

    const QRect ramka = okno->frameGeometry();
    const QSize grubosc = ramka.size() - okno->size();
    EXPECT_TRUE(obszar.contains(ramka)) << Prostokat(ramka) << " on " << Prostokat(obszar);
    if (obszar.height() >= TFormPanelGlowny::Rozmiar.height() + grubosc.height()) {
        EXPECT_EQ(okno->size(), TFormPanelGlowny::Rozmiar);
        EXPECT_LE(std::abs((ramka.left() - obszar.left()) - (obszar.right() - ramka.right())), 1) << Prostokat(ramka);
        EXPECT_LE(std::abs((ramka.top() - obszar.top()) - (obszar.bottom() - ramka.bottom())), 1) << Prostokat(ramka);
    } else {
        EXPECT_EQ(ramka.top(), obszar.top()) << Prostokat(ramka);
        EXPECT_EQ(ramka.bottom(), obszar.bottom()) << Prostokat(ramka);
        EXPECT_EQ(okno->width(), TFormPanelGlowny::Rozmiar.width());
        EXPECT_LT(okno->height(), TFormPanelGlowny::Rozmiar.height());
    }
    // Still a window of a fixed size: the user does not resize it.
    EXPECT_EQ(okno->minimumSize(), okno->maximumSize());

    QWidget *const czesci[] = {okno->FWstazka, okno->FRejestr->FPasekFiltru, okno->FRejestr->FPodsumowanie};
    QList<int> wysokosci;
    for (QWidget *w : czesci) {
        const QRect gdzie(w->mapTo(okno, QPoint(0, 0)), w->size());
        EXPECT_TRUE(okno->rect().contains(gdzie)) << w->objectName().toStdString() << " " << Prostokat(gdzie);
        EXPECT_GE(w->height(), qMin(w->sizeHint().height(), w->maximumHeight())) << w->objectName().toStdString();
        wysokosci << w->height();
    }
    // What the window lacks of its designed height, the list alone gives up.
    QTableView *siatka = okno->FRejestr->FSiatka;
    const int wysokoscListy = siatka->height();
    const int brak = TFormPanelGlowny::Rozmiar.height() - okno->height();
    okno->setFixedSize(TFormPanelGlowny::Rozmiar);
    (void)QTest::qWaitFor([&] { return siatka->height() == wysokoscListy + brak; }, 2000);
    EXPECT_EQ(siatka->height(), wysokoscListy + brak);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(czesci[i]->height(), wysokosci.at(i)) << czesci[i]->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ekrany, OknoGlowneNaEkranie, ::testing::Values("Pulpit", "Laptop", "Laptop150"));

} // namespace

namespace {

// Qt's own texts in the main window are Polish whatever the system's language.
TEST_F(OknoGlowne, QtsOwnTextsArePolish)
{
    Uruchom();
    QLineEdit *pole = Pasek()->FKwotaEdit;
    pole->setText(QStringLiteral("100"));
    std::unique_ptr<QMenu> menu(pole->createStandardContextMenu());
    QStringList teksty;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            teksty << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(teksty.contains(QStringLiteral("Cofnij"))) << teksty.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(teksty.contains(QStringLiteral("Wklej"))) << teksty.join(QStringLiteral("|")).toStdString();
    EXPECT_FALSE(teksty.contains(QStringLiteral("Undo")));

    QDateEdit *od = Pasek()->FDataOdEdit;
    od->setDate(QDate(2026, 3, 15));
    QCalendarWidget *kalendarz = od->calendarWidget();
    ASSERT_TRUE(kalendarz);
    auto *miesiac = kalendarz->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(miesiac);
    EXPECT_EQ(miesiac->text(), QStringLiteral("marzec"));
    EXPECT_EQ(kalendarz->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("pon."));
    EXPECT_EQ(QLocale().language(), QLocale::Polish);

    // Standard dialog buttons of the coming dialogs.
    QDialogButtonBox przyciski(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Zamknij"));

    // The file dialog's date column (formatted with the system's locale).
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("dane.kes"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setFileTime(QDateTime(QDate(2026, 12, 12), QTime(7, 48)), QFileDevice::FileModificationTime);
    }
    QFileSystemModel pliki;
    QSignalSpy wczytano(&pliki, &QFileSystemModel::directoryLoaded);
    pliki.setRootPath(folder.path());
    ASSERT_TRUE(wczytano.wait(5000));
    const QString data = pliki.index(plik, 3).data().toString();
    EXPECT_TRUE(data.startsWith(QStringLiteral("12.12.2026"))) << data.toStdString();
}

} // namespace

namespace {

// The highlighted rows always include the current row, the one the commands
// act on; keys go to the window as the keyboard sends them.
TEST_F(OknoGlowne, CurrentRowIsTheHighlightedRow)
{
    Uruchom();
    for (int i = 0; i < 6; ++i)
        Dodaj(QStringLiteral("1, 2, #03-1%1-2026#, 'R%1', 100, 0, 0, 'PLN'").arg(i));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 6);
    okno->show();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    QTableView *siatka = okno->FRejestr->FSiatka;
    siatka->setFocus();
    QWindow *okienko = okno->windowHandle();
    auto zaznaczone = [&] {
        QList<int> w;
        for (const QModelIndex &i : siatka->selectionModel()->selectedRows())
            w << i.row();
        std::sort(w.begin(), w.end());
        return w;
    };
    auto kliknij = [&](int wiersz, Qt::KeyboardModifiers m = Qt::NoModifier) {
        const QPoint p = siatka->visualRect(siatka->model()->index(wiersz, 5)).center();
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, m, p);
    };
    auto sprawdz = [&](int biezacy, const QList<int> &podswietlone, const char *krok) {
        EXPECT_EQ(siatka->currentIndex().row(), biezacy) << krok;
        EXPECT_EQ(modul->Przelewy.recNo(), biezacy) << krok;
        EXPECT_EQ(zaznaczone(), podswietlone) << krok;
    };

    kliknij(3);
    sprawdz(3, {3}, "click");
    QTest::keyClick(okienko, Qt::Key_Home, Qt::ControlModifier);
    sprawdz(0, {0}, "Ctrl+Home");
    EXPECT_EQ(siatka->currentIndex().column(), 5); // the column stays
    QTest::keyClick(okienko, Qt::Key_End, Qt::ControlModifier);
    sprawdz(5, {5}, "Ctrl+End");
    EXPECT_EQ(siatka->currentIndex().column(), 5);
    QTest::keyClick(okienko, Qt::Key_Up, Qt::ControlModifier);
    sprawdz(4, {4}, "Ctrl+Up");
    kliknij(1, Qt::ControlModifier);
    sprawdz(1, {1, 4}, "Ctrl+click adds");
    kliknij(1, Qt::ControlModifier);
    sprawdz(4, {4}, "Ctrl+click takes the current row off");
    kliknij(4, Qt::ControlModifier);
    sprawdz(4, {4}, "the last highlighted row stays");
    kliknij(2, Qt::ShiftModifier);
    sprawdz(2, {2, 3, 4}, "Shift+click");
    QTest::keyClick(okienko, Qt::Key_Down);
    sprawdz(3, {3}, "Down");
    // A new query starts on its first row, highlighted.
    QTest::keyClick(okienko, Qt::Key_F5);
    sprawdz(0, {0}, "F5");
}

} // namespace

namespace {

// The sort arrow of a header section as the widths of its rows, top to
// bottom: the pixels darker than the header's face in the part of the section
// right of its caption.
QList<int> SzerokosciStrzalki(QHeaderView *h, int kolumna)
{
    const QImage obraz = h->grab().toImage();
    const int x1 = h->sectionViewportPosition(kolumna) + h->sectionSize(kolumna) - 3;
    const int x0 = x1 - 16;
    QList<int> wiersze;
    for (int y = 2; y < obraz.height() - 2; ++y) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += qGray(obraz.pixel(x, y)) < 200 ? 1 : 0;
        if (n > 0)
            wiersze << n;
    }
    return wiersze;
}

TEST_F(OknoGlowne, SortArrowPointsUpForAscendingAndTheRibbonReadsClearly)
{
    Uruchom();
    okno->show();
    QHeaderView *h = okno->FRejestr->FSiatka->horizontalHeader();
    h->resizeSection(11, 60); // "Waluta": a short caption leaves the arrow room
    okno->FRejestr->SortujWedlugKolumny(11);
    ASSERT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    const QList<int> rosnaco = SzerokosciStrzalki(h, 11);
    ASSERT_GE(rosnaco.size(), 2);
    EXPECT_LT(rosnaco.first(), rosnaco.last()) << "the tip is on top";
    okno->FRejestr->SortujWedlugKolumny(11);
    ASSERT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    const QList<int> malejaco = SzerokosciStrzalki(h, 11);
    ASSERT_GE(malejaco.size(), 2);
    EXPECT_GT(malejaco.first(), malejaco.last()) << "the tip is at the bottom";

    // Group captions are written in the window's text colour, not greyed out.
    for (const char *grupa : {"grupaNowyDokument", "grupaKartoteki", "grupaUstawienia", "grupaPomoc"}) {
        auto *podpis = okno->findChild<QLabel *>(QString::fromLatin1(grupa) + QStringLiteral("Podpis"));
        ASSERT_TRUE(podpis) << grupa;
        EXPECT_TRUE(podpis->isEnabled()) << grupa;
    }
    // Every ribbon button has a picture of its own, whatever the desktop's icon theme.
    QHash<QString, QString> obrazy; // picture bytes -> command
    for (QToolButton *b : okno->FWstazka->findChildren<QToolButton *>()) {
        if (!b->defaultAction())
            continue;
        const QImage obraz = b->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(obraz.isNull()) << b->objectName().toStdString();
        const QString nazwa = b->defaultAction()->objectName();
        const QString klucz = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(obraz.constBits()),
                                                             obraz.sizeInBytes()).toBase64());
        EXPECT_TRUE(!obrazy.contains(klucz) || obrazy.value(klucz) == nazwa)
            << nazwa.toStdString() << " looks like " << obrazy.value(klucz).toStdString();
        obrazy.insert(klucz, nazwa);
    }
    EXPECT_EQ(obrazy.size(), 14);
}

} // namespace

namespace {

TEST_F(OknoGlowne, DamagedDataFileIsReportedAsDamaged)
{
    QString plik;
    ASSERT_NO_FATAL_FAILURE(UszkodzonyPlikDanych(plik));
    okno = new TFormPanelGlowny;
    okno->StartProgramu();
    ASSERT_FALSE(komunikaty.isEmpty());
    for (const QString &k : komunikaty)
        EXPECT_EQ(k, QStringLiteral("Plik z danymi [%1] jest uszkodzony: części jego zawartości nie da się odczytać. "
                                    "Odtwórz go z kopii zapasowej.")
                         .arg(plik));
    EXPECT_EQ(modul->LiczbaAktualizacji(), 1); // the template copy's own, none on the damaged file
}

} // namespace

namespace {

// Without a data file " Podatki  " is not offered, as "Przelew" is not; chosen
// anyway (a key, a stale menu) it says so before any typing and opens no editor.
TEST_F(OknoGlowne, TaxOrderNeedsADataFileBeforeTyping)
{
    ZapiszIni("[BazaDanych]\nDataFile=/nie/ma/takiego.kes\n");
    Uruchom();
    PodlaczPolecenia();
    TPoleceniaRejestru *p = okno->FPolecenia;
    EXPECT_FALSE(p->FNowyPodatkowyAkcja->isEnabled());
    auto *przycisk = okno->findChild<QToolButton *>(QStringLiteral("nowyPodatkowyPrzycisk"));
    ASSERT_TRUE(przycisk);
    EXPECT_FALSE(przycisk->isEnabled());
    komunikaty.clear();
    EXPECT_EQ(Wybierz({p->FNowyPodatkowyAkcja, p->FNowyPrzelewAkcja}), QStringList());
    const QString brak = QStringLiteral("Nie jest otwarty żaden plik z danymi. Otwórz plik lub utwórz nowy (strona \"Plik\").");
    EXPECT_EQ(komunikaty, QStringList({brak, brak}));
}

// "Drukuj listę" on a data file damaged in its middle, whether the report's
// query meets the damage or only the reading of its rows does, says what every
// command says of a damaged file, and shows no statement (which would list no
// orders, or some of them, with their sums, and could be written to PDF as if
// it were the register); the printer's orientation stays as it was. On a sound
// file it shows the statement of the list's orders.
TEST_F(OknoGlowne, ListReportOfADamagedDataFileSaysSoAndShowsNoStatement)
{
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setPageOrientation(QPageLayout::Portrait);
    const struct {
        Uszkodzenie uszkodzenie;
        const char *opis;
    } przypadki[] = {
        {Uszkodzenie::Strony, "4 KB overwritten a third of the way in: the report's query fails"},
        {Uszkodzenie::StronyPrzedIndeksem, "the same before an index: the query runs, its rows cannot be read"},
        {Uszkodzenie::Bajty, "64 bytes zeroed in the middle"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QString plik;
        ASSERT_NO_FATAL_FAILURE(UszkodzonyPlikDanych(plik, p.uszkodzenie));
        okno = new TFormPanelGlowny;
        okno->StartProgramu();
        ASSERT_FALSE(komunikaty.isEmpty());   // the damage was reported at the start
        ASSERT_TRUE(modul->Baza.isOpen());
        // Under the list that could not be read stand no figures.
        EXPECT_EQ(Wiersze(), 0);
        EXPECT_EQ(okno->FRejestr->FPodsumowanie->plainText(), QString());
        komunikaty.clear();
        // Any window the command opens is noted and closed.
        QStringList otwarteOkna;
        QTimer zegar;
        QObject::connect(&zegar, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                otwarteOkna << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
                w->close();
            }
        });
        zegar.start(10);
        QAction *drukujListe = okno->FPolecenia->FDrukujListeAkcja;
        drukujListe->setEnabled(true);
        drukujListe->trigger();
        zegar.stop();
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik z danymi [%1] jest uszkodzony: części jego zawartości "
                                                         "nie da się odczytać. Odtwórz go z kopii zapasowej.")
                                              .arg(plik)));
        EXPECT_EQ(otwarteOkna, QStringList());
        EXPECT_EQ(drukarka.pageLayout().orientation(), QPageLayout::Portrait);
        Porzuc();
        komunikaty.clear();
    }

    ZapiszIni(QByteArray());   // the program's own new data file
    Uruchom();
    ASSERT_NE(gPlikDanych, QString());
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'Łukasz', 100, 40, 1, 'PLN'"));
    Dodaj(QStringLiteral("1, 2, #03-11-2026#, 'Marek', 20, 0, 1, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    komunikaty.clear();
    EXPECT_EQ(testy::StronyPodgladu([this] { okno->FPolecenia->FDrukujListeAkcja->trigger(); }), 1);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FormCreateWydruk().Raport.Wiersze.size(), 2);
    EXPECT_EQ(drukarka.pageLayout().orientation(), QPageLayout::Portrait);
}

// A data file reported damaged takes no new order: the writing command says so
// when chosen, and the file stays byte for byte as it was.
TEST_F(OknoGlowne, DamagedDataFileTakesNoWrite)
{
    QString plik;
    ASSERT_NO_FATAL_FAILURE(UszkodzonyPlikDanych(plik));
    okno = new TFormPanelGlowny;
    okno->StartProgramu();
    ASSERT_FALSE(komunikaty.isEmpty());   // the damage was reported
    ASSERT_TRUE(modul->Baza.isOpen());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray przed = f.readAll();
    f.close();

    PodlaczPolecenia();
    komunikaty.clear();
    // Should an editor open, it is filled and stored as a user would.
    QStringList otwarte;
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        otwarte << w->windowTitle();
        if (auto *nazwa = w->findChild<QLineEdit *>(QStringLiteral("FNazwaOdbiorcyEdit")))
            nazwa->setText(QStringLiteral("Odbiorca po uszkodzeniu"));
        if (auto *zapisz = w->findChild<QPushButton *>(QStringLiteral("FZapiszButton")))
            zapisz->click();
        if (QApplication::activeModalWidget() == w)
            w->close();
    });
    zegar.start(10);
    TPoleceniaRejestru *p = okno->FPolecenia;
    for (TPolecenie *a : {p->FNowyPrzelewAkcja, p->FNowaWplataAkcja, p->FNowyPodatkowyAkcja, p->FDaneFirmyAkcja}) {
        a->setEnabled(true);
        a->trigger();
    }
    zegar.stop();
    EXPECT_EQ(otwarte, QStringList());
    const QString uszkodzony = QStringLiteral("Plik z danymi [%1] jest uszkodzony: części jego zawartości nie da się "
                                              "odczytać. Odtwórz go z kopii zapasowej. Nic nie zostanie w nim zapisane.")
                                   .arg(plik);
    EXPECT_EQ(komunikaty, QStringList({uszkodzony, uszkodzony, uszkodzony, uszkodzony}));
    // Even a write that gets past the commands is refused by the connection.
    EXPECT_THROW(modul->Baza.exec(QStringLiteral("insert into przelewy (typ_dok, kwota) values (1, 5)")),
                 platform::DatabaseError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll() == przed, true) << "the damaged file was written";
}

// A data file of a few hundred orders whose pages in the middle were overwritten,
// opened ("Otwórz") over a file whose list and figures are shown, and shown again
// (F5): the damage is named, and the summary under the empty list has no figures,
// neither the damaged file's nor those of the file shown before, nor the zeros of
// an empty register. So too when the list's order is read from an index of intact
// pages and only the sums reach the damage. A healthy empty file opened next
// shows its zeros.
TEST_F(OknoGlowne, DamagedDataFileShowsNoFiguresUnderItsEmptyList)
{
    Uruchom();
    ASSERT_TRUE(modul->Baza.isOpen());
    const QString dobry = gPlikDanych;
    // Copies of the new data file, before its order, to fill and damage.
    const QString pliki[] = {dom.filePath(QStringLiteral("uszkodzony.kes")), dom.filePath(QStringLiteral("z_indeksem.kes"))};
    for (const QString &p : pliki)
        ASSERT_TRUE(QFile::copy(dobry, p));
    const QString pusty = dom.filePath(QStringLiteral("pusty.kes"));
    ASSERT_TRUE(QFile::copy(dobry, pusty));
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'Łukasz', 100, 40, 1, 'PLN'"));
    for (const bool indeks : {false, true}) {
        SCOPED_TRACE(indeks ? "order read from an index" : "order read from the rows");
        const QString plik = pliki[indeks ? 1 : 0];
        {
            platform::Connection c;
            c.open(plik, gHasloBazy);
            platform::Connection::Transaction t(c);
            for (int i = 0; i < 413; ++i)
                c.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, kwota, "
                                      "wplata_kwota, oplata, waluta, bnk_tytulem) values (1, 2, %1, 'Odbiorca numer %1', "
                                      "%1, 1, 2, 'PLN', 'Faktura numer %1 za usługi transportowe')")
                           .arg(46000 + i));
            // Made after the rows, so its pages come after theirs in the file.
            if (indeks)
                c.exec(QStringLiteral("create index kolejnosc_dat on przelewy(data_wystawienia)"));
            t.commit();
        }
        {
            // Whole pages in the middle of the rows, as a failing disk leaves them.
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_GT(f.size(), 48 * 1024);
            f.seek(f.size() / 3 / 1024 * 1024);
            f.write(QByteArray(4 * 1024, '\x5a'));
        }
        odpowiedziWyboru << dobry;
        okno->FOtworzAkcja->trigger();
        ASSERT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(1, 100, 40, 1));

        const QString uszkodzony = QStringLiteral("Plik z danymi [%1] jest uszkodzony: części jego zawartości nie da "
                                                  "się odczytać. Odtwórz go z kopii zapasowej.")
                                       .arg(plik);
        komunikaty.clear();
        odpowiedziWyboru << plik;
        okno->FOtworzAkcja->trigger();
        ASSERT_EQ(gPlikDanych, plik);
        EXPECT_EQ(komunikaty, QStringList(uszkodzony));
        EXPECT_EQ(Wiersze(), 0);
        EXPECT_EQ(okno->FRejestr->FPodsumowanie->plainText(), QString());

        komunikaty.clear();
        okno->FRejestr->OdswiezListe();
        EXPECT_EQ(komunikaty, QStringList(uszkodzony));
        EXPECT_EQ(Wiersze(), 0);
        EXPECT_EQ(okno->FRejestr->FPodsumowanie->plainText(), QString());
    }

    komunikaty.clear();
    odpowiedziWyboru << pusty;
    okno->FOtworzAkcja->trigger();
    ASSERT_EQ(gPlikDanych, pusty);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Wiersze(), 0);
    EXPECT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(0, 0, 0, 0));
}

// "Otwórz" on a file that is no data file of the program says so, names the file
// that stays open, and leaves the window as it was.
TEST_F(OknoGlowne, OpeningAFileThatIsNotADataFileKeepsTheOpenOne)
{
    Uruchom();
    ASSERT_TRUE(modul->Baza.isOpen());
    const QString otwarty = gPlikDanych;
    const QString obcy = dom.filePath(QStringLiteral("notatki.kes"));
    {
        QFile f(obcy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaBazaDanych);
    komunikaty.clear();
    odpowiedziWyboru << obcy;
    okno->FOtworzAkcja->trigger();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Plik [%1] nie jest plikiem danych programu albo hasło do niego "
                                                     "nie pasuje.\nOtwarty plik z danymi [%2] pozostaje otwarty.")
                                          .arg(obcy, otwarty)));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaBazaDanych);
    EXPECT_EQ(gPlikDanych, otwarty);
    EXPECT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(modul->Baza.path(), otwarty);
}

} // namespace

namespace {

QString BladPolaczenia(const QString &powod) { return QStringLiteral("Nie można połączyć się z bazą danych.\n") + powod; }

// A file that does not open is shown with the error icon, and the caption then
// says that no data file is open instead of naming the file.
TEST_F(OknoGlowne, FailedOpenNamesNoFileInTheCaptionAndShowsTheErrorIcon)
{
    Uruchom();
    ASSERT_TRUE(modul->Baza.isOpen());
    const QString plik = gPlikDanych;
    // An order, so that the open file's list and figures are not empty.
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'Łukasz', 100, 40, 1, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(okno->FRejestr->FPodsumowanie->text(), TekstPodsumowania(1, 100, 40, 1));
    QList<platform::Icon> ikony;
    komunikaty.odpowiedz = [&](const platform::Message &m) {
        ikony << m.icon;
        return platform::Button::Ok;
    };
    modul->Baza.setBusyTimeout(50);
    const QString tylkoDoOdczytu = QStringLiteral("Plik z danymi [%1] jest tylko do odczytu. Zmień jego atrybuty lub "
                                                  "wybierz inny plik.")
                                       .arg(plik);
    const QString zablokowany = QStringLiteral("Plik z danymi [%1] jest zablokowany przez inny program. Spróbuj "
                                               "ponownie za chwilę.")
                                    .arg(plik);
    const QString haslo = QStringLiteral("Plik [%1] nie jest plikiem danych programu albo hasło do niego nie pasuje.")
                              .arg(plik);
    enum Przyczyna { TylkoDoOdczytu, Zablokowany, Haslo, Brak };
    for (const Przyczyna p : {TylkoDoOdczytu, Zablokowany, Haslo, Brak}) {
        SCOPED_TRACE(int(p));
        komunikaty.clear();
        ikony.clear();
        std::unique_ptr<platform::Connection> innyProgram;
        if (p == TylkoDoOdczytu)
            ASSERT_EQ(::chmod(QFile::encodeName(plik).constData(), 0444), 0);
        if (p == Zablokowany) {
            innyProgram = std::make_unique<platform::Connection>();
            innyProgram->open(plik, gHasloBazy);
            innyProgram->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        if (p == Brak)
            ASSERT_TRUE(QFile::rename(plik, plik + QStringLiteral(".gdzie_indziej")));
        const QString klucz = gHasloBazy;
        if (p == Haslo)
            gHasloBazy = HasloZTekstu(QStringLiteral("inne")); // as after a start with another file's password
        okno->OtworzBazeDanych();
        EXPECT_FALSE(modul->Baza.isOpen());
        EXPECT_EQ(komunikaty, QStringList(p == Brak ? QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")
                                                    : BladPolaczenia(p == TylkoDoOdczytu ? tylkoDoOdczytu
                                                                     : p == Zablokowany  ? zablokowany
                                                                                         : haslo)));
        EXPECT_EQ(ikony, QList<platform::Icon>{platform::Icon::Error});
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [brak danych]"));
        EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaPlik);
        EXPECT_EQ(Wiersze(), 0);
        // Nor figures of the file no longer open under the empty list, nor
        // the zeros of an empty register.
        EXPECT_EQ(okno->FRejestr->FPodsumowanie->plainText(), QString());
        if (innyProgram)
            innyProgram->exec(QStringLiteral("ROLLBACK"));
        ::chmod(QFile::encodeName(plik).constData(), 0600);
        if (p == Brak)
            ASSERT_TRUE(QFile::rename(plik + QStringLiteral(".gdzie_indziej"), plik));
        gHasloBazy = klucz;
        komunikaty.clear();
        okno->OtworzBazeDanych();
        ASSERT_TRUE(modul->Baza.isOpen()) << komunikaty.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + plik + QStringLiteral("]"));
    }
}

// At start-up a password that does not fit is named and the login dialog asks
// again; the right one then opens the file.
TEST_F(OknoGlowne, WrongPasswordAtStartUpIsNamedAndAskedAgain)
{
    const QString plik = testy::KopiaSzablonu(dom, QStringLiteral("chroniony.kes"));
    ASSERT_FALSE(plik.isEmpty());
    {
        TDataModuleFak przygotowanie; // brings the template copy to the full schema
        przygotowanie.Baza.open(plik, DomyslneHasloBazy());
        przygotowanie.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, kwota, "
                                               "wplata_kwota) values (1, 1, 46000, 'Chroniony', 10, 0)"));
        przygotowanie.Baza.rekey(HasloZTekstu(QStringLiteral("Tajne hasło")));
    }
    ZapiszIni("[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n");
    hasla << QStringLiteral("tajne hasło") << QStringLiteral("Tajne hasło");
    Uruchom();
    EXPECT_EQ(pytaniaOHaslo, 2);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Hasło nie pasuje do pliku [%1] (albo plik nie jest plikiem danych "
                                                     "programu). Wpisz hasło ponownie albo zamknij okno logowania.")
                                          .arg(plik)));
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + plik + QStringLiteral("]"));
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(gHasloBazy, HasloZTekstu(QStringLiteral("Tajne hasło")));
    gHasloBazy = DomyslneHasloBazy();
}

// Another copy of the program changed the password of the open file: this
// copy never calls the file damaged nor sends the user to a backup; the next
// command asks for the password and shows the file again.
TEST_F(OknoGlowne, PasswordChangedInAnotherCopyAsksForThePasswordNotARestore)
{
    Uruchom();
    for (int i = 0; i < 3; ++i)
        Dodaj(QStringLiteral("1, 1, 46000, 'Odbiorca %1', 10, 0, 0, 'PLN'").arg(i));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 3);
    PodlaczPolecenia();
    {
        platform::Connection drugaKopia;
        drugaKopia.open(gPlikDanych, gHasloBazy);
        drugaKopia.exec(QStringLiteral("ALTER DATABASE PASSWORD ") + HasloZTekstu(QStringLiteral("nowe")) + QLatin1Char(' ')
                        + gHasloBazy);
    }
    const QString zmienione = QStringLiteral("Plik z danymi [%1] nie otwiera się już hasłem, którym go tu otwarto: w "
                                             "innej kopii programu zmieniono jego hasło albo plik zastąpiono innym.")
                                  .arg(gPlikDanych);
    // A read that meets it (a change of the filter) names it as it is.
    komunikaty.clear();
    okno->FRejestr->OdswiezListe();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Błąd w zapytaniu.\n") + zmienione));
    EXPECT_FALSE(modul->Baza.isDamaged());

    komunikaty.clear();
    hasla << QStringLiteral("nowe");
    okno->FPolecenia->FOdswiezAkcja->trigger();
    EXPECT_EQ(komunikaty, QStringList(zmienione + QStringLiteral(" Podaj hasło do pliku.")));
    EXPECT_EQ(pytaniaOHaslo, 1);
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(gHasloBazy, HasloZTekstu(QStringLiteral("nowe")));
    EXPECT_EQ(Wiersze(), 3);
    for (const QString &k : komunikaty)
        EXPECT_FALSE(k.contains(QStringLiteral("kopii zapasowej"))) << k.toStdString();
    // Writing goes on in the file as it is now.
    EXPECT_NO_THROW(modul->Baza.exec(QStringLiteral("update przelewy set kwota = 11")));
    gHasloBazy = DomyslneHasloBazy();
}

// A restore in another copy puts another file in place of the open one: a
// write into the old one is refused as such, and the next command says so
// and opens the file afresh.
TEST_F(OknoGlowne, RestoreInAnotherCopyIsNamedAndTheFileOpenedAfresh)
{
    QString kopia;
    ASSERT_NO_FATAL_FAILURE(OtwartyPlikIKopiaZapasowa(kopia, 5));
    QString blad;
    ASSERT_TRUE(KopiujPlikBezpiecznie(kopia, gPlikDanych, true, &blad)) << blad.toStdString(); // the other copy's restore

    const QString zastapiony = Zastapiony();
    try {
        modul->Baza.exec(QStringLiteral("update przelewy set kwota = 99"));
        ADD_FAILURE() << "written into the replaced file";
    } catch (const platform::DatabaseError &e) {
        EXPECT_EQ(e.kind(), platform::DatabaseError::Kind::Replaced);
        EXPECT_EQ(e.message(), zastapiony + QStringLiteral(" Nic nie zostało w nim zapisane."));
    }
    komunikaty.clear();
    okno->FPolecenia->FOdswiezAkcja->trigger();
    EXPECT_EQ(komunikaty, QStringList(zastapiony + QStringLiteral(" Program otwiera go ponownie.")));
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(Wiersze(), 6);
    // Writes go into the file now in place.
    komunikaty.clear();
    EXPECT_NO_THROW(modul->Baza.exec(QStringLiteral("update przelewy set kwota = 12")));
    okno->FPolecenia->FOdswiezAkcja->trigger();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

// The restore in another copy happens while this copy's editor is open: its
// save is refused as such, the typed data stays, and once the editor is
// closed the file is opened afresh.
TEST_F(OknoGlowne, RestoreInAnotherCopyDuringAnEditIsNamedAtTheSave)
{
    QString kopia;
    ASSERT_NO_FATAL_FAILURE(OtwartyPlikIKopiaZapasowa(kopia, 1));
    komunikaty.clear();
    QString wpisane;
    bool odtworzono = false;
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || odtworzono)
            return;
        odtworzono = true;
        QString blad;
        EXPECT_TRUE(KopiujPlikBezpiecznie(kopia, gPlikDanych, true, &blad)) << blad.toStdString();
        auto *nazwa = w->findChild<QLineEdit *>(QStringLiteral("FNazwaOdbiorcyEdit"));
        auto *zapisz = w->findChild<QPushButton *>(QStringLiteral("FZapiszButton"));
        if (!nazwa || !zapisz) {
            ADD_FAILURE() << "no editor";
            w->close();
            return;
        }
        nazwa->setText(QStringLiteral("Po zmianie"));
        zapisz->click();
        wpisane = nazwa->text(); // still in the window after the refusal
        w->close();
    });
    zegar.start(10);
    okno->FPolecenia->FEdytujAkcja->trigger();
    zegar.stop();
    ASSERT_TRUE(odtworzono);
    EXPECT_EQ(wpisane, QStringLiteral("Po zmianie"));
    const QString zastapiony = Zastapiony();
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Nie udało się zapisać druku.\n") + zastapiony
                                           + QStringLiteral(" Nic nie zostało w nim zapisane."),
                                       zastapiony + QStringLiteral(" Program otwiera go ponownie.")}));
    ASSERT_TRUE(modul->Baza.isOpen());
    EXPECT_EQ(Wiersze(), 2);
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select count(*) from przelewy where odbiorca = 'Po zmianie'"), true));
    EXPECT_EQ(modul->Zapytanie.field(0).asInteger(), 0);
}

// A data file made read-only while open (root ignores the mode bits, so the
// program reads them itself, as at opening): the writing commands say so when
// chosen, and nothing reaches the file.
TEST_F(OknoGlowne, DataFileMadeReadOnlyWhileOpenTakesNoWrite)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 1, 46000, 'Tylko do odczytu', 10, 0, 0, 'PLN'"));
    okno->FRejestr->OdswiezListe();
    ASSERT_EQ(Wiersze(), 1);
    PodlaczPolecenia();
    ASSERT_EQ(::chmod(QFile::encodeName(gPlikDanych).constData(), 0444), 0);
    const QByteArray przed = testutil::fileBytes(gPlikDanych);
    const QString tylkoDoOdczytu = QStringLiteral("Plik z danymi [%1] jest tylko do odczytu. Zmień jego atrybuty lub "
                                                  "wybierz inny plik.")
                                       .arg(gPlikDanych);
    komunikaty.clear();
    TPoleceniaRejestru *p = okno->FPolecenia;
    EXPECT_EQ(Wybierz({p->FNowyPrzelewAkcja, p->FUsunAkcja, p->FZaplaconoDzisiajAkcja, p->FDaneFirmyAkcja}),
              QStringList());
    EXPECT_EQ(komunikaty, QStringList(4, tylkoDoOdczytu));
    try {
        modul->Baza.exec(QStringLiteral("delete from przelewy"));
        ADD_FAILURE() << "deleted from a read-only file";
    } catch (const platform::DatabaseError &e) {
        EXPECT_EQ(e.kind(), platform::DatabaseError::Kind::ReadOnly);
        EXPECT_EQ(e.message(), tylkoDoOdczytu);
    }
    EXPECT_EQ(testutil::fileBytes(gPlikDanych), przed);
    ::chmod(QFile::encodeName(gPlikDanych).constData(), 0600);
    okno->FRejestr->OdswiezListe();
    EXPECT_EQ(Wiersze(), 1);
}

} // namespace
