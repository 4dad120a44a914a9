// The main window built offscreen over a temporary home folder: start-up,
// first run, missing and broken data files, the list with its filters and
// sorting, and the confirmed exit.
#include "app/FormNawigator.h"
#include "app/Konfiguracja.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QAction>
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
        okno->FormActivate();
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
    int Wiersze() const { return okno->DBAdvGridPrzelewy->model()->rowCount(); }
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
    EXPECT_EQ(okno->AdvToolBarPager1->currentWidget(), okno->AdvToolBarPagerDokumenty);
    EXPECT_TRUE(okno->AdvToolBarButtonNDV->isEnabled());
    EXPECT_TRUE(okno->AdvToolBarButtonDF->isEnabled());
    EXPECT_FALSE(okno->AdvToolBarButtonRecepty->isVisibleTo(okno));
    EXPECT_EQ(okno->Warunek, QStringLiteral("(1=1) "));
    EXPECT_EQ(okno->HTMLabel1->text(), TekstPodsumowania(0, 0, 0, 0));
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
    EXPECT_EQ(okno->AdvToolBarPager1->currentWidget(), okno->AdvToolBarPagerMenuPlik);
    EXPECT_FALSE(okno->AdvToolBarButtonNDV->isEnabled());
    EXPECT_FALSE(okno->AdvToolBarButtonNA->isEnabled());
    EXPECT_TRUE(okno->AdvToolBarButton11->isEnabled());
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
    EXPECT_EQ(okno->AdvToolBarPager1->currentWidget(), okno->AdvToolBarPagerMenuPlik);
    EXPECT_FALSE(okno->AdvToolBarButtonDF->isEnabled());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST_F(OknoGlowne, CloseAsksAndOnlyYesWritesTheSettings)
{
    Uruchom();
    const QByteArray przed = CzytajIni();
    gKwotaOplaty = QStringLiteral("4,00");
    okno->DBAdvGridPrzelewy->horizontalHeader()->hideSection(5);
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
    const QHeaderView *h = okno->DBAdvGridPrzelewy->horizontalHeader();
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
    okno->OdswiezListe();
    EXPECT_EQ(Wiersze(), 3);
    EXPECT_EQ(okno->HTMLabel1->text(), TekstPodsumowania(3, 360.5, 100, 1));
    // Newest issue date first; the grid shows the display texts.
    const QAbstractItemModel *m = okno->DBAdvGridPrzelewy->model();
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Podatkowy"));
    EXPECT_EQ(m->index(0, 10).data().toString(), QStringLiteral("250,50"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QString());
    EXPECT_EQ(m->index(2, 2).data().toString(), QString());
    EXPECT_EQ(m->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Do zapłaty"));
    EXPECT_EQ(m->index(0, 13).data().toString(), QStringLiteral("250,50"));

    okno->AdvOfficeComboBoxRodzaj->setCurrentIndex(1);
    EXPECT_EQ(Wiersze(), 2);
    okno->AdvOfficeComboBoxWaluta->setEditText(QStringLiteral("eur"));
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(okno->HTMLabel1->text(), TekstPodsumowania(1, 10, 0, 0));

    okno->AdvGlowButton5Click();
    EXPECT_EQ(Wiersze(), 3);
    okno->AdvOfficeComboBoxOdbiorca->setEditText(QStringLiteral("łuk"));
    emit okno->AdvOfficeComboBoxOdbiorca->lineEdit()->returnPressed();
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(okno->AdvOfficeComboBoxOdbiorca->findText(QStringLiteral("łuk")), 0);
    okno->AdvGlowButton5Click();

    okno->DBAdvGridPrzelewyClickSort(10);
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by kwota asc"));
    EXPECT_EQ(m->index(0, 10).data().toString(), QStringLiteral("10,00"));
    okno->DBAdvGridPrzelewyClickSort(10);
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by kwota desc"));
    okno->DBAdvGridPrzelewyClickSort(13);
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by 1 asc"));
    EXPECT_EQ(m->index(0, 13).data().toString(), QStringLiteral("0,00"));
    okno->AdvGlowButton5Click();
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by 1 asc")); // survives the reset

    // The current row follows a locate by key.
    modul->WykonajSQL(QStringLiteral("select idp from przelewy where odbiorca = 'Ania'"), true);
    const int idp = static_cast<int>(modul->Zapytanie.fieldByName(QStringLiteral("idp")).asInteger());
    okno->OdswiezIWskaz(idp);
    EXPECT_EQ(modul->Przelewy.fieldByName(QStringLiteral("odbiorca")).asString(), QStringLiteral("Ania"));
    EXPECT_EQ(okno->DBAdvGridPrzelewy->currentIndex().row(), modul->Przelewy.recNo());
    EXPECT_TRUE(okno->JestListaPrzelewow());

    // A row deleted through the dataset leaves the grid at once, the others stay in order.
    okno->AdvGlowButton5Click();
    ASSERT_EQ(Wiersze(), 3);
    const QString trzeci = m->index(2, 5).data().toString();
    okno->DBAdvGridPrzelewy->selectRow(1);
    const QString drugi = modul->Przelewy.fieldByName(QStringLiteral("odbiorca")).asString();
    EXPECT_EQ(m->index(1, 5).data().toString(), drugi);
    modul->Przelewy.remove();
    EXPECT_EQ(Wiersze(), 2);
    EXPECT_EQ(okno->DBAdvGridPrzelewy->verticalHeader()->count(), 2); // the view heard of it
    EXPECT_EQ(m->index(1, 5).data().toString(), trzeci);
}

TEST_F(OknoGlowne, UnreadableAmountFilterIsReportedAndListsNothing)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->OdswiezListe();
    ASSERT_EQ(Wiersze(), 1);
    komunikaty.clear();
    okno->AdvEditKwota->setText(QStringLiteral("100 or 1=1"));
    emit okno->AdvEditKwota->returnPressed();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.at(0).startsWith(QStringLiteral("Nieprawidłowa wartość w polu [Kwota]")));
    EXPECT_EQ(Wiersze(), 0);
    EXPECT_FALSE(okno->JestListaPrzelewow());
    EXPECT_TRUE(okno->Warunek.endsWith(QStringLiteral(" and (1=0)")));
    EXPECT_EQ(okno->focusWidget(), okno->AdvEditKwota);
    modul->WykonajSQL(QStringLiteral("delete from przelewy where ") + okno->Warunek, false);
    modul->WykonajSQL(QStringLiteral("select count(*) as n from przelewy"), true);
    EXPECT_EQ(modul->Zapytanie.fieldByName(QStringLiteral("n")).asInteger(), 1);

    // Whatever control asked for the refresh, the message is followed by the field it names.
    okno->AdvEditKwota->clear();
    okno->AdvEditWplacono->setText(QStringLiteral("abc"));
    okno->AdvOfficeComboBoxRodzaj->setFocus();
    komunikaty.clear();
    okno->AdvOfficeComboBoxRodzaj->setCurrentIndex(1);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.at(0).startsWith(QStringLiteral("Nieprawidłowa wartość w polu [Wpłacono]")));
    EXPECT_EQ(okno->focusWidget(), okno->AdvEditWplacono);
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
    okno->PokazMenuKolumn(QPoint(10, 10));
    const QList<QAction *> pozycje = okno->PopupMenuColumny->actions();
    ASSERT_EQ(pozycje.size(), 17); // never the fixed first column
    EXPECT_EQ(pozycje.first()->text(), QStringLiteral("Typ"));
    EXPECT_EQ(pozycje.at(4)->text(), QStringLiteral("Odbiorca"));
    QHeaderView *h = okno->DBAdvGridPrzelewy->horizontalHeader();
    pozycje.at(4)->trigger();
    EXPECT_TRUE(h->isSectionHidden(5));
    okno->PopupMenuColumny->close();
    okno->PokazMenuKolumn(QPoint(10, 10));
    QAction *odbiorca = okno->PopupMenuColumny->actions().at(4);
    EXPECT_FALSE(odbiorca->isChecked());
    odbiorca->trigger();
    EXPECT_FALSE(h->isSectionHidden(5));
    EXPECT_EQ(h->sectionSize(5), 60);
    okno->PopupMenuColumny->close();

    okno->AdvPopupMenu1Popup();
    EXPECT_FALSE(okno->Edytuj2->isEnabled());
    EXPECT_FALSE(okno->Drukuj1->isEnabled());
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->OdswiezListe();
    okno->AdvPopupMenu1Popup();
    EXPECT_TRUE(okno->Edytuj2->isEnabled());
    EXPECT_TRUE(okno->Usu2->isEnabled());
    EXPECT_TRUE(okno->Utwrzpodobny1->isEnabled());
    EXPECT_TRUE(okno->Drukuj1->isEnabled());
}

TEST_F(OknoGlowne, RowMenuKeepsTheSelectedRows)
{
    Uruchom();
    for (const char *k : {"A", "B", "C"})
        Dodaj(QStringLiteral("1, 2, #03-10-2026#, '%1', 100, 0, 0, 'PLN'").arg(QLatin1String(k)));
    okno->OdswiezListe();
    ASSERT_EQ(Wiersze(), 3);
    QTableView *siatka = okno->DBAdvGridPrzelewy;
    siatka->selectRow(0);
    const QItemSelection wszystkie(siatka->model()->index(0, 0), siatka->model()->index(2, siatka->model()->columnCount() - 1));
    siatka->selectionModel()->select(wszystkie, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(siatka->selectionModel()->selectedRows().size(), 3);
    emit siatka->customContextMenuRequested(siatka->visualRect(siatka->model()->index(1, 5)).center());
    EXPECT_TRUE(okno->AdvPopupMenu1->isVisible());
    okno->AdvPopupMenu1->close();
    EXPECT_EQ(siatka->selectionModel()->selectedRows().size(), 3);
}

TEST_F(OknoGlowne, ExactRangeRefreshesOnlyWhenItIsInOrder)
{
    Uruchom();
    Dodaj(QStringLiteral("1, 2, #03-10-2026#, 'A', 100, 0, 0, 'PLN'"));
    okno->AdvOfficeComboBoxOkresRozliczeniowy->setCurrentIndex(2); // this month
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(okno->DateTimePickerOd->date(), QDate(2026, 3, 1));
    EXPECT_EQ(okno->DateTimePickerDo->date(), QDate(2026, 3, 31));
    okno->AdvOfficeComboBoxTypDaty->setCurrentIndex(1);
    EXPECT_TRUE(okno->DateTimePickerOd->isVisibleTo(okno));
    EXPECT_FALSE(okno->AdvOfficeComboBoxOkresRozliczeniowy->isVisibleTo(okno));
    okno->DateTimePickerOd->setDate(QDate(2026, 3, 11)); // after the order: refreshes, lists nothing
    EXPECT_EQ(Wiersze(), 0);
    const QString przed = okno->Warunek;
    okno->DateTimePickerOd->setDate(QDate(2026, 4, 5)); // after the to-date: no refresh
    EXPECT_EQ(okno->Warunek, przed);
    okno->DateTimePickerOd->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(Wiersze(), 1);
}

} // namespace
