// The main window built offscreen over a temporary home folder: start-up,
// first run, missing and broken data files, the list with its filters and
// sorting, and the confirmed exit.
#include "app/FormNawigator.h"
#include "app/PasekFiltru.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "app/Konfiguracja.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class OknoGlowne : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("HOME", dom.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/.config")).toUtf8());
        qunsetenv("XDG_DOCUMENTS_DIR");
        platform::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        gPlikDanych.clear();
        gPlikUstawien.clear();
        poprzedni = platform::setAnswerer([this](const platform::Message &m) {
            komunikaty << m.text;
            if (m.text == QStringLiteral("Czy zamknąć program?"))
                return odpowiedzNaZamkniecie;
            return platform::Button::Ok;
        });
        ustawienia = dom.path() + QStringLiteral("/.config/ravmont/kestrino/kestrino.ini");
        dokumenty = dom.path() + QStringLiteral("/Documents/kestrino/");
    }
    void TearDown() override
    {
        delete okno;
        delete modul;
        platform::setAnswerer(poprzedni);
        platform::setNow(std::nullopt);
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
    void Dodaj(const QString &wartosci)
    {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, "
                                                     "odbiorca, kwota, wplata_kwota, oplata, waluta) values (")
                                          + wartosci + QStringLiteral(")"),
                                      false));
    }

    QTemporaryDir dom;
    QString ustawienia, dokumenty;
    QStringList komunikaty;
    QStringList wywolane; // commands carried out, by name
    platform::Button odpowiedzNaZamkniecie = platform::Button::No;
    platform::Answerer poprzedni;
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
    EXPECT_FALSE(okno->gUstawieniaLokalne);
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
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [brak danych]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaPlik);
    PodlaczPolecenia();
    EXPECT_FALSE(okno->FPolecenia->FNowyPrzelewAkcja->isEnabled());
    EXPECT_FALSE(okno->FPolecenia->FBazaOsobIFirmAkcja->isEnabled());
    EXPECT_TRUE(okno->FPolecenia->FNowyPodatkowyAkcja->isEnabled()); // asks for no data file
    EXPECT_FALSE(QFile::exists(dokumenty + QStringLiteral("druki_dane.kes")));
    EXPECT_EQ(Wiersze(), 0);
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
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral(
                              "Nie można połaczyć się z bazą danych. Wybierz inny plik lub utwórz nowy!")));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kestrino [") + plik + QStringLiteral("]"));
    EXPECT_EQ(okno->FWstazka->currentWidget(), okno->FStronaPlik);
    PodlaczPolecenia();
    EXPECT_FALSE(okno->FPolecenia->FDaneFirmyAkcja->isEnabled());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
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
    const QList<TPolecenie *> naWierszu{p->FEdytujAkcja, p->FUsunAkcja, p->FUtworzPodobnyAkcja, p->FPodgladWydrukuAkcja};
    for (TPolecenie *a : p->Wszystkie())
        EXPECT_EQ(a->isEnabled(), a->Podlaczone() && !naWierszu.contains(a)) << a->objectName().toStdString();
    EXPECT_TRUE(p->FOdswiezAkcja->isEnabled());
    EXPECT_TRUE(okno->FZamknijAkcja->isEnabled());
    EXPECT_FALSE(okno->FOtworzAkcja->isEnabled());

    // The ribbon button, the row menu's item and the key are one command.
    auto *przycisk = okno->findChild<QToolButton *>(QStringLiteral("nowyPrzelewPrzycisk"));
    ASSERT_TRUE(przycisk);
    EXPECT_EQ(przycisk->text(), QStringLiteral("   Przelew   "));
    EXPECT_EQ(przycisk->defaultAction(), p->FNowyPrzelewAkcja);
    EXPECT_FALSE(przycisk->isEnabled());
    PodlaczPolecenia();
    EXPECT_TRUE(przycisk->isEnabled());
    przycisk->click();
    EXPECT_EQ(wywolane, QStringList(QStringLiteral("nowyPrzelew")));
    const QList<QAction *> nowy = p->FMenuWiersza->actions().first()->menu()->actions();
    ASSERT_EQ(nowy.size(), 3);
    EXPECT_EQ(nowy.first(), p->FNowyPrzelewAkcja);
    EXPECT_EQ(nowy.first()->text(), QStringLiteral("Blankiet  - przelew"));
    EXPECT_EQ(Pasek()->FDrukujListePrzycisk->text(), QStringLiteral("Drukuj listę"));
    EXPECT_EQ(Pasek()->FDrukujListePrzycisk->toolTip(), QStringLiteral("Drukuj"));

    // Ctrl+E edits the current row only when there is one.
    okno->show();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    wywolane.clear();
    QTest::keyClick(okno, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(wywolane.isEmpty());
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    QTest::keyClick(okno, Qt::Key_F5);
    ASSERT_EQ(Wiersze(), 1);
    EXPECT_TRUE(p->FEdytujAkcja->isEnabled());
    QTest::keyClick(okno, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(okno, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(wywolane, QStringList({QStringLiteral("edytuj"), QStringLiteral("podgladWydruku")}));
}

} // namespace
