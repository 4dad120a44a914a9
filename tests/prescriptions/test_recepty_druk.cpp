// The prescription window with its dialogs over a real data file: provider
// data, the doctor register and editor, the print summary, and printing pad
// files to a PDF through the preview.
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/LekarzEdycja.h"
#include "prescriptions/LekarzeLista.h"
#include "prescriptions/ReceptyDruk.h"
#include "prescriptions/SwiadczeniodawcaEdycja.h"

#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/OknaModalne.h"
#include "tests/prescriptions/PlikiRecept.h"
#include "tests/support/Narzedzia.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {


// Each test works on the test data file held by BazaTestowa, with a program folder and a PDF
// printer inside its temporary folder; messages are answered by the fixture, not by a person.
class OknoRecept : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(platform::loadFonts());
        ASSERT_TRUE(baza.gotowa()) << "build the template first";
        modul = baza.modul.get();
        // The windows reach the data through the global DataModuleFak, so it has to be the module
        // this fixture holds.
        ASSERT_EQ(DataModuleFak, modul);
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("program"))));
        // Pad files are written and listed in this folder; the trailing slash lets file names be
        // appended directly.
        gKatalogProgramu = dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
        // Yes wherever it is offered, so confirmations such as deleting a doctor go ahead, and OK
        // for every other message.
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            return m.buttons.contains(platform::Button::Yes) ? platform::Button::Yes : platform::Button::Ok;
        };
        QPrinter &drukarka = platform::SharedPrinter();
        // Every print lands in wydruk.pdf, which the tests then read back page by page.
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(wydruk());
        TFormDrukRecept &okno = FormDrukRecept();
        // All four options are unticked so each test ticks only what it needs, whatever the window
        // held before.
        for (QCheckBox *c : {okno.FTrzyNaKartceCheck, okno.FRamkaCheck, okno.FDaneSwiadczeniodawcyCheck,
                             okno.FDaneLekarzaCheck})
            c->setChecked(false);
    }
    void TearDown() override
    {
        FormDrukRecept().hide();
        FormBazaLekarzy().hide();
        baza.modul.reset();
    }
    QString wydruk() const { return dir.filePath(QStringLiteral("wydruk.pdf")); }
    // Writes the file into the program folder, encoded as its declaration says, and returns its
    // path; a failed write fails the test, yet the path is still returned.
    QString padFile(const QString &nazwa, const QString &tekst)
    {
        const QString p = gKatalogProgramu + nazwa;
        EXPECT_TRUE(testy::ZapiszPlik(p, testy::Bajty(tekst)));
        return p;
    }
    // Shows the window as the user opens it and chooses the file in its list.
    void Wybierz(const QString &nazwa)
    {
        TFormDrukRecept &okno = FormDrukRecept();
        okno.show();
        // The list is reread so a file written just before appears in it.
        okno.KatalogZmieniony();
        // Exactly one item of that name must be listed; it is made both current and selected, as a
        // click would leave it.
        const QList<QListWidgetItem *> p = okno.FPlikiList->findItems(nazwa, Qt::MatchExactly);
        ASSERT_EQ(p.size(), 1) << nazwa.toStdString();
        okno.FPlikiList->setCurrentItem(p.first());
        p.first()->setSelected(true);
    }
    // Runs the query and returns the first column of its current row, as the count(*) checks need;
    // a failing query is reported but the field is still read.
    qint64 Liczba(const QString &sql)
    {
        EXPECT_TRUE(modul->WykonajSQL(sql, true)) << sql.toStdString();
        return modul->Zapytanie.field(0).asInteger();
    }
    // The PESEL and the number are pasted in unquoted from the literals passed, the name goes
    // through sqlQuote so apostrophes are kept, and nazwa2 gets a fixed text.
    void DodajLekarza(const char *pesel, const QString &nazwa1, const char *numer)
    {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into LEKARZE (kodLekarza, nazwa1, nazwa2, numer_umowy) "
                                                     "values ('%1', %2, 'c.d.', '%3')")
                                          .arg(QLatin1String(pesel), platform::sqlQuote(nazwa1), QLatin1String(numer)),
                                      false));
    }
    // The summary: pads ticked by number, then "Drukuj"; the preview: every page printed, closed.
    void Podsumowanie(testy::OknaModalne &okna, QList<int> bloczki, QStringList *etykiety = nullptr)
    {
        // Captured by value because the step runs later, from the answerer's own event, after this
        // function has returned; the list behind etykiety has to outlive that step.
        okna.Dodaj(&FormPodsumowanieW(), [bloczki, etykiety] {
            TFormPodsumowanieW &p = FormPodsumowanieW();
            if (etykiety) {
                *etykiety << p.FNazwiskoLabel->text() << p.FImieLabel->text() << p.FPeselLabel->text()
                          << p.FLiczbaBloczkowLabel->text() << p.FLiczbaReceptLabel->text();
                // Each pad line as shown, with '+' added when it was already ticked when the
                // summary opened.
                for (int i = 0; i < p.FBloczkiList->count(); ++i)
                    *etykiety << p.FBloczkiList->item(i)->text()
                                     + (p.FBloczkiList->item(i)->checkState() == Qt::Checked ? "+" : "");
            }
            // Pad numbers start at 1 and list rows at 0.
            for (int b : bloczki)
                p.FBloczkiList->item(b - 1)->setCheckState(Qt::Checked);
            p.FDrukujButton->click();
        });
    }
    void Drukuj(testy::OknaModalne &okna)
    {
        // Prints from the preview, so the pages go to wydruk.pdf, then closes it.
        okna.Dodaj(&OknoPodgladu(), [] {
            OknoPodgladu().Drukuj(false);
            OknoPodgladu().reject();
        });
    }

    testy::BazaTestowa baza;
    // The temporary folder belongs to BazaTestowa, so it lives exactly as long as baza.
    QTemporaryDir &dir = baza.katalog;
    TDataModuleFak *modul = nullptr;
    testy::Komunikaty komunikaty;
};

TEST_F(OknoRecept, DaneSwiadczeniodawcyZapisIOdczyt)
{
    TFormSwiadczeniodawcaDodaj &d = FormSwiadczeniodawcaDodaj();
    // Text placed before reading: with no stored row, the reading has to clear it.
    d.FNazwa1Edit->setText(QStringLiteral("stare"));
    d.WczytajDaneSwiadczeniodawcy();
    for (QLineEdit *e : {d.FNazwa1Edit, d.FNazwa2Edit, d.FNazwa3Edit, d.FNumerUmowyEdit})
        EXPECT_TRUE(e->text().isEmpty());
    // Quotes, an apostrophe, an ampersand and angle brackets put both the SQL quoting and the HTML
    // escaping of the title to the test.
    const QString nazwa = QStringLiteral("NZOZ \"Zdrowie\" O'Neill & Łąka <sp.>");
    d.FNazwa1Edit->setText(nazwa);
    d.FNazwa2Edit->setText(QStringLiteral("ul. Źródlana 5"));
    d.FNazwa3Edit->setText(QStringLiteral("00-950 Gdańsk"));
    d.FNumerUmowyEdit->setText(QStringLiteral("0612345"));
    d.Zapisz();
    // 1 is the accepted result: the save closed the dialog.
    EXPECT_EQ(d.result(), 1);
    // The provider's data lives in the row with kod 100.
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from DANE_JEDNOSTKI where kod=100")), 1);

    d.WczytajDaneSwiadczeniodawcy();
    EXPECT_EQ(d.FNazwa1Edit->text(), nazwa);
    EXPECT_EQ(d.FNazwa3Edit->text(), QStringLiteral("00-950 Gdańsk"));
    d.FNumerUmowyEdit->setText(QStringLiteral("0699999"));
    d.Zapisz();
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from DANE_JEDNOSTKI")), 1);   // the row updated, not added

    // The print window takes the row when it becomes active and shows it in its title.
    TFormDrukRecept &okno = FormDrukRecept();
    // FormActivate is called directly, to load the row as the window's activation would.
    okno.FormActivate();
    EXPECT_EQ(okno.UmowaSwiadczeniodawcy, QStringLiteral("0699999"));
    EXPECT_EQ(okno.NazwaSwiadczeniodawcy2, QStringLiteral("ul. Źródlana 5"));
    // The name is HTML-escaped inside the rich-text title and followed by the contract number in
    // brackets.
    EXPECT_EQ(okno.FTytulLabel->text(), QStringLiteral("<p align=\"center\"><b>") + nazwa.toHtmlEscaped()
                                            + QStringLiteral("</b> [0699999]</p>"));
    EXPECT_TRUE(komunikaty.isEmpty());
}

// A provider line typed longer than a prescription's line is refused where it
// is typed, with the field named, and nothing is stored; a line that fits
// only in smaller letters is taken.
TEST_F(OknoRecept, DaneSwiadczeniodawcyTylkoCoSieZmiesci)
{
    TFormSwiadczeniodawcaDodaj &d = FormSwiadczeniodawcaDodaj();
    d.WczytajDaneSwiadczeniodawcy();
    d.show();
    // The dialog is made active so the typed keys reach its fields.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    testy::Wpisz(d.FNazwa1Edit, QStringLiteral("Przychodnia Źródło"));
    // 200 characters of a real-looking street line, far more than one prescription line holds.
    const QString dluga = QStringLiteral("ul. Księcia Józefa Poniatowskiego 15 lok. 7, wejście od podwórza ").repeated(4).left(200);
    testy::Wpisz(d.FNazwa2Edit, dluga);
    // The field took all 200 characters, so the refusal comes only on saving, not while typing.
    ASSERT_EQ(d.FNazwa2Edit->text(), dluga);
    QTest::mouseClick(d.FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Tekst w polu \"Nazwa c.d.\" nie zmieści się w wierszu recepty "
                                                        "i zostałby ucięty. Skróć go (zmieści się znaków: ")))
        << komunikaty[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    // Focus returns to the refused field so the user can shorten it straight away.
    EXPECT_EQ(QApplication::focusWidget(), d.FNazwa2Edit);
    // The table was empty before and is still empty after the refused save.
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from DANE_JEDNOSTKI")), 0);

    // Eighty characters do not fit in 8 points but do in 6.
    const QString srednia = dluga.left(80).trimmed();
    // The shorter line is saved without a second message, and the dialog closes with result 1.
    testy::Wpisz(d.FNazwa2Edit, srednia);
    QTest::mouseClick(d.FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty.size(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from DANE_JEDNOSTKI where nazwa2=") + platform::sqlQuote(srednia)), 1);
}

TEST_F(OknoRecept, PodsumowanieBloczkow)
{
    TFormPodsumowanieW &p = FormPodsumowanieW();
    // Three pads with 85 prescriptions in all, 50 + 25 + 10, match the count passed here.
    p.UstawPodsumowanie(QStringLiteral("Żurawińska"), QStringLiteral("Józefa"), QStringLiteral("85010112345"), 3, 85);
    // Called with (0, 0, true) it empties the list, as the end of the test shows; the three calls
    // after it add pads 1 to 3 with their counts.
    p.DodajPozycjeBloczka(0, 0, true);
    p.DodajPozycjeBloczka(1, 50, false);
    p.DodajPozycjeBloczka(2, 25, false);
    p.DodajPozycjeBloczka(3, 10, false);
    ASSERT_EQ(p.FBloczkiList->count(), 3);
    EXPECT_EQ(p.FBloczkiList->item(0)->text(), QStringLiteral("Bloczek 1 [50]"));
    EXPECT_EQ(p.FBloczkiList->item(2)->text(), QStringLiteral("Bloczek 3 [10]"));
    EXPECT_EQ(p.FLiczbaReceptLabel->text(), QStringLiteral("85"));
    EXPECT_EQ(p.FNazwiskoLabel->text(), QStringLiteral("Żurawińska"));
    // Nothing is ticked after filling, and pad 4, which is not in the list, also reads as
    // unticked.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(p.BloczekZaznaczony(i)) << i;
    // Space on the current pad ticks it, as a person does.
    p.show();
    QApplication::setActiveWindow(&p);
    p.FBloczkiList->setFocus();
    // Row 1 is pad 2, so the space below ticks pad 2.
    p.FBloczkiList->setCurrentRow(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(p.BloczekZaznaczony(2));
    EXPECT_FALSE(p.BloczekZaznaczony(1));
    EXPECT_FALSE(p.BloczekZaznaczony(4));
    p.reject();
    // This dialog's reject leaves 2 as its result.
    EXPECT_EQ(p.result(), 2);
    p.DodajPozycjeBloczka(0, 0, true);
    EXPECT_EQ(p.FBloczkiList->count(), 0);
}

TEST_F(OknoRecept, ZapytanieRejestruLekarzy)
{
    // With no filters only the always-true (1=1) remains, and an empty sorting falls back to
    // ordering by nazwa1.
    EXPECT_EQ(ZapytanieLekarzy({}, {}, {}, {}), QStringLiteral("select * from LEKARZE where (1=1)  order by nazwa1"));
    // Contract number and PESEL match as prefixes and the name anywhere, with its apostrophe
    // doubled; the sorting text is appended as given, and the double blanks belong to the expected
    // text.
    EXPECT_EQ(ZapytanieLekarzy(QStringLiteral("12"), QStringLiteral("85"), QStringLiteral("O'Neill"),
                               QStringLiteral(" order by idl desc")),
              QStringLiteral("select * from LEKARZE where (1=1)  and numer_umowy like '12%' and  kodLekarza like "
                             "'85%' and nazwa1 like '%O''Neill%' order by idl desc"));
}

TEST_F(OknoRecept, RejestrLekarzyFiltrSortowanieUsuwanie)
{
    // Two PESELs begin with 85, two names contain "ski" (Kowalski, Zieliński), and one name has an
    // apostrophe.
    DodajLekarza("85010112345", QStringLiteral("Kowalski Jan"), "1234567");
    DodajLekarza("85120254321", QStringLiteral("Nowak Anna"), "7654321");
    DodajLekarza("18501234567", QStringLiteral("Zieliński Piotr"), "3012345679");
    DodajLekarza("90010100000", QStringLiteral("O'Neill Ewa"), "1111111");
    TFormBazaLekarzy &r = FormBazaLekarzy();
    // Filters and sorting are cleared so the register lists every doctor in its default order.
    r.FNazwaCombo->setEditText(QString());
    r.FPeselCombo->setEditText(QString());
    r.FNumerCombo->setEditText(QString());
    r.Sortowanie.clear();
    r.UstawTrybWyboru();
    r.show();
    QApplication::setActiveWindow(&r);
    QAbstractItemModel *m = r.FLekarzeGrid->model();
    EXPECT_EQ(m->rowCount(), 4);   // the stored doctors are listed before any filter

    // Enter in the PESEL field: a prefix match.
    r.FPeselCombo->setFocus();
    r.FPeselCombo->setEditText(QStringLiteral("85"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Two of the four PESELs begin with 85.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("PESEL"));
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nr prawa wyk. zawodu"));
    // The default order by nazwa1 puts Kowalski before Nowak.
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("Kowalski Jan"));

    // The name anywhere, with an apostrophe.
    r.UsunFiltr();
    EXPECT_EQ(m->rowCount(), 4);
    r.FNazwaCombo->setFocus();
    r.FNazwaCombo->setEditText(QStringLiteral("ski"));
    // The keypad Enter key filters just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(m->rowCount(), 2);
    r.FNazwaCombo->setEditText(QStringLiteral("O'Nei"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(m->rowCount(), 1);
    // The apostrophe in the filter raised no error message.
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();

    // Sorting by PESEL, then the other way; the order survives "Usuń filtr".
    r.UsunFiltr();
    // The header's signal is emitted directly, as a click on the PESEL column would emit it.
    r.FLekarzeGrid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(r.Sortowanie, QStringLiteral(" order by kodLekarza asc"));
    // Ascending, 18501234567 is first; the second click reverses the order.
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("18501234567"));
    r.FLekarzeGrid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(r.Sortowanie, QStringLiteral(" order by kodLekarza desc"));
    r.UsunFiltr();
    // After UsunFiltr reloads the list, the descending order still holds, so 90010100000 is first.
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("90010100000"));

    // Deleting the current doctor after "Tak".
    r.FLekarzeGrid->selectRow(1);
    // In descending PESEL order, row 1 is 85120254321, Nowak Anna, the doctor who must be gone;
    // the fixture answers the question with Yes.
    r.UsunLekarza();
    EXPECT_EQ(komunikaty.last(), QStringLiteral("Czy chcesz usunąć wybranego lekarza?"));
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where kodLekarza='85120254321'")), 0);
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE")), 3);
}

TEST_F(OknoRecept, EdytorLekarza)
{
    // A doctor added before the register ever listed anybody.
    ASSERT_FALSE(modul->Lekarze.isActive());
    TFormLekarzDodaj &e = FormLekarzDodaj();
    e.DomyslnaNazwa1 = QStringLiteral("stare");
    // WyczyscDomyslne drops the preset name, so the new-doctor form opens empty.
    e.WyczyscDomyslne();
    e.PrzygotujFormularz(true);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Nowy lekarz"));
    EXPECT_TRUE(e.FNazwa1Edit->text().isEmpty());
    e.FNazwa1Edit->setText(QStringLiteral("Łęcka-O'Hara"));
    e.FNazwa2Edit->setText(QStringLiteral("Żaneta"));
    e.FPeselEdit->setText(QStringLiteral("85010112345"));
    e.FNumerUmowyEdit->setText(QStringLiteral("1234567"));
    e.Zapisz();
    EXPECT_EQ(e.result(), 1);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    // The name was stored as typed; only in the query is its apostrophe doubled.
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where nazwa1='Łęcka-O''Hara' and nazwa2='Żaneta' "
                                    "and kodLekarza='85010112345' and numer_umowy='1234567'")),
              1);

    // Editing the register's current doctor.
    TFormBazaLekarzy &r = FormBazaLekarzy();
    // Listing the register makes the stored doctor the current row, which the editor then opens.
    r.UstawTrybWyboru();
    r.UsunFiltr();
    ASSERT_EQ(modul->Lekarze.recordCount(), 1);
    // A preset PESEL is cleared as well, and editing shows the stored doctor's data instead.
    e.DomyslnyPesel = QStringLiteral("999");
    e.WyczyscDomyslne();
    e.PrzygotujFormularz(false);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Edycja lekarza"));
    EXPECT_EQ(e.FPeselEdit->text(), QStringLiteral("85010112345"));
    EXPECT_EQ(e.FNumerUmowyEdit->text(), QStringLiteral("1234567"));
    e.FNumerUmowyEdit->setText(QStringLiteral("3012345679"));
    e.Zapisz();
    // The number changed in place, so there is still one row.
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where numer_umowy='3012345679'")), 1);
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE")), 1);

    // A name too long for its column: reported, the dialog stays open, nothing stored.
    e.PrzygotujFormularz(true);
    // Reset to 0 so the earlier accepted save cannot pass for this one.
    e.setResult(0);
    e.FNazwa1Edit->setText(QString(201, QLatin1Char('x')));
    e.Zapisz();
    EXPECT_EQ(e.result(), 0);
    EXPECT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE")), 1);
}

// Another copy of the program (a second connection to the same data file)
// changes or deletes the doctor while the editor is open: saving is refused
// with a message, nothing typed is stored, no empty row appears and the typed
// text stays in the open window.
TEST_F(OknoRecept, EdycjaLekarzaZmienionegoWInnejKopiiJestOdrzucona)
{
    // opis names the case, sql is what the other copy runs, and zostaje is how many rows must
    // remain: the changed row stays, the deleted one is gone.
    const struct {
        const char *opis;
        const char *sql;
        qint64 zostaje;
    } przypadki[] = {
        {"zmieniony", "update LEKARZE set numer_umowy = '7777777' where nazwa1 = 'Kowalska'", 1},
        {"usunięty", "delete from LEKARZE where nazwa1 = 'Kowalska'", 0},
    };
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into LEKARZE (kodLekarza, nazwa1, nazwa2, numer_umowy) "
                                                 "values ('85010112345', 'Kowalska', 'Anna', '1234567')"),
                                  false));
    TFormBazaLekarzy &r = FormBazaLekarzy();
    r.UstawTrybWyboru();
    TFormLekarzDodaj &e = FormLekarzDodaj();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Relisted each round so the editor opens on the row as it stands now.
        r.UsunFiltr();
        ASSERT_EQ(modul->Lekarze.recordCount(), 1);
        e.WyczyscDomyslne();
        e.PrzygotujFormularz(false);
        e.setResult(0);
        // A second connection to the same file changes the row after the editor has read it.
        platform::Connection kopiaB;
        kopiaB.open(baza.sciezka, DomyslneHasloBazy());
        kopiaB.exec(QString::fromUtf8(p.sql));
        // Only the messages of this save are counted.
        komunikaty.clear();
        e.FNazwa2Edit->setText(QStringLiteral("Żaneta"));
        e.Zapisz();
        EXPECT_EQ(e.result(), 0);
        // Exactly one message, the conflict one.
        EXPECT_EQ(komunikaty, QStringList(platform::conflictMessage()));
        EXPECT_EQ(e.FNazwa2Edit->text(), QStringLiteral("Żaneta"));
        EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where nazwa2 = 'Żaneta'")), 0);
        EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE")), p.zostaje);
        // The other copy's change survives the refused save.
        EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where numer_umowy = '7777777'")), p.zostaje);
    }
}

TEST_F(OknoRecept, DrukBezPlikuIZlyPlik)
{
    TFormDrukRecept &okno = FormDrukRecept();
    okno.show();
    // No file selected: printing stops with a request to pick one.
    okno.FPlikiList->clearSelection();
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    okno.DrukujRecepty();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(komunikaty[0], QStringLiteral("Wskaż plik z danymi o receptach."));

    // A pad with a negative count makes the file unreadable.
    const QString zly = padFile(QStringLiteral("zly.xml"),
                                testy::TekstWniosku(QStringLiteral("Nowak"), QStringLiteral("Anna"),
                                                    QStringLiteral("85010112345"),
                                                    {{1, QStringLiteral("06123456789000050017"), QString(), -3}}));
    Wybierz(QStringLiteral("zly.xml"));
    // Two empty prescriptions placed in the job show whether a failed read touches it.
    FormPrzelew().ListaRecept.assign(2, _DaneRecepty());
    okno.DrukujRecepty();
    ASSERT_EQ(komunikaty.size(), 2);
    // The message names the file and, after a line break, the reason.
    EXPECT_TRUE(komunikaty[1].startsWith(QStringLiteral("Nie można wczytać danych z pliku: ") + zly + QLatin1Char('\n')))
        << komunikaty[1].toStdString();
    EXPECT_TRUE(komunikaty[1].contains(QStringLiteral("nie może być ujemna")));
    EXPECT_EQ(FormPrzelew().ListaRecept.size(), 2u);   // the job untouched
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
}

// A pad file whose doctor is not yet in the register: the user is told, adds
// the doctor in the editor, and the next print finds the doctor and prints
// the name and number on every prescription. Both code pages of pad files.
class OknoReceptKodowanie : public OknoRecept, public ::testing::WithParamInterface<const char *> {};

TEST_P(OknoReceptKodowanie, BrakujacyLekarzDodanyIWydrukowany)
{
    // Names with Polish letters check that the file is read back exactly in both encodings.
    const QString nazwisko = QStringLiteral("Ślęzak-Żurawińska"), imiona = QStringLiteral("Józefa Łucja");
    padFile(QStringLiteral("recepty.xml"),
            testy::TekstWniosku(nazwisko, imiona, QStringLiteral("85010112345"),
                                {{1, QStringLiteral("06123456789000050017"), QString(), 5},
                                 {2, QStringLiteral("06123456789000123415"), QString(), 3}},
                                QString::fromLatin1(GetParam())));
    // Provider row kod 100; it is printed because the provider option is ticked below.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into DANE_JEDNOSTKI (kod, umowa, nazwa1, nazwa2, nazwa3) "
                                                 "values (100, '0612345', 'Przychodnia Źródło', 'ul. Długa 1', 'Łódź')"),
                                  false));
    Wybierz(QStringLiteral("recepty.xml"));
    TFormDrukRecept &okno = FormDrukRecept();
    okno.FDaneLekarzaCheck->setChecked(true);
    okno.FDaneSwiadczeniodawcyCheck->setChecked(true);
    okno.FRamkaCheck->setChecked(true);

    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    QString fokus;
    QStringList pola;
    // The editor that the print command opens is recorded as it appears, then the number is filled
    // in and saved.
    okna.Dodaj(&FormLekarzDodaj(), [&] {
        TFormLekarzDodaj &e = FormLekarzDodaj();
        fokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        pola << e.windowTitle() << e.FNazwa1Edit->text() << e.FNazwa2Edit->text() << e.FPeselEdit->text()
             << e.FNumerUmowyEdit->text();
        e.FNumerUmowyEdit->setText(QStringLiteral("1234567"));
        e.FZapiszButton->click();
    });
    // First run: the doctor is missing, so the user is told and the editor opens; nothing is
    // printed in this run.
    okno.DrukujRecepty();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(komunikaty[0], QStringLiteral("Brak danych o lekarzu: Ślęzak-Żurawińska Józefa Łucja\nPESEL: 85010112345\n\n"
                                            "Lekarza należy dodać do bazy danych i podać numer prawa wykonywania zawodu!"));
    // The editor is filled from the file, with the number left for the user to type.
    EXPECT_EQ(pola, QStringList({QStringLiteral("Nowy lekarz"), nazwisko, imiona, QStringLiteral("85010112345"),
                                 QString()}));
    // Focus waits in the one empty field.
    EXPECT_EQ(fokus, QStringLiteral("FNumerUmowyEdit"));
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE where kodLekarza='85010112345'")), 1);
    EXPECT_TRUE(FormPrzelew().ListaRecept.empty());

    // Printed now: the second pad only, one to a sheet.
    QStringList etykiety;
    // Second run: only pad 2 is ticked, and the labels record what the summary showed.
    Podsumowanie(okna, {2}, &etykiety);
    Drukuj(okna);
    okno.DrukujRecepty();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(komunikaty.size(), 1);
    // Two pads holding 5 + 3 = 8 prescriptions, none of them ticked on opening.
    EXPECT_EQ(etykiety, QStringList({nazwisko, imiona, QStringLiteral("85010112345"), QStringLiteral("2"),
                                     QStringLiteral("8"), QStringLiteral("Bloczek 1 [5]"),
                                     QStringLiteral("Bloczek 2 [3]")}));
    EXPECT_EQ(okno.NumerLekarza, QStringLiteral("3012345679"));
    // Pad 2 holds three prescriptions, printed one to a sheet.
    ASSERT_EQ(FormPrzelew().ListaRecept.size(), 3u);
    EXPECT_EQ(FormPrzelew().ReceptNaStronie, 1);

    ASSERT_EQ(testy::liczbaStronPdf(wydruk()), 4);   // three prescriptions and the receipt
    const char *numery[] = {"06123456789000123418", "06123456789000123511", "06123456789000123614"};
    for (int s = 1; s <= 3; ++s) {
        const QString t = testy::pdftotext(wydruk(), s, s);
        EXPECT_EQ(t.count(QString::fromLatin1(numery[s - 1])), 2) << s;   // at the top and above the date
        EXPECT_TRUE(t.contains(nazwisko)) << s << t.toStdString();
        EXPECT_TRUE(t.contains(imiona)) << s;
        EXPECT_TRUE(t.contains(QStringLiteral("3012345679"))) << s;
        EXPECT_TRUE(t.contains(QStringLiteral("Przychodnia Źródło"))) << s;
        EXPECT_TRUE(t.contains(QStringLiteral("0612345"))) << s;
    }
    const QString pokwitowanie = testy::pdftotext(wydruk(), 4, 4, true);
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Ślęzak-Żurawińska Józefa Łucja [ PESEL: 85010112345]")))
        << pokwitowanie.toStdString();
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("3) 06123456789000123614")));
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Recepty od pozycji nr 1 do 3 otrzymał(e/a)m w dniu:")));
}

// Test names may hold only letters, digits and underscores, so each encoding gets a name picked by
// its first letter.
INSTANTIATE_TEST_SUITE_P(Kodowanie, OknoReceptKodowanie, ::testing::Values("windows-1250", "UTF-8"),
                         [](const auto &i) { return std::string(i.param[0] == 'U' ? "UTF8" : "Windows1250"); });

// A file without a doctor, printed after one with a doctor: nothing of the first doctor is printed.
TEST_F(OknoRecept, PlikBezLekarzaPoPlikuZLekarzem)
{
    // a.xml names a doctor; b.xml, with a null surname, has no doctor element at all.
    padFile(QStringLiteral("a.xml"), testy::TekstWniosku(QStringLiteral("Pierwsza"), QStringLiteral("Anna"),
                                                         QStringLiteral("85010112345"),
                                                         {{1, QStringLiteral("06123456789000050017"), QString(), 2}}));
    padFile(QStringLiteral("b.xml"), testy::TekstWniosku(QString(), QString(), QString(),
                                                         {{1, QStringLiteral("06123456789000123415"), QString(), 2}}));
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    QStringList pierwsze, drugie;
    Podsumowanie(okna, {1}, &pierwsze);
    // The first preview is closed without printing, so wydruk.pdf holds only the second file's
    // pages.
    okna.Dodaj(&OknoPodgladu(), [] { OknoPodgladu().reject(); });
    Wybierz(QStringLiteral("a.xml"));
    FormDrukRecept().DrukujRecepty();
    // The first job did take its doctor from a.xml.
    EXPECT_EQ(FormPrzelew().PobierzRecepte(0).NazwiskoLekarza, QStringLiteral("Pierwsza"));

    Podsumowanie(okna, {1}, &drugie);
    Drukuj(okna);
    Wybierz(QStringLiteral("b.xml"));
    FormDrukRecept().DrukujRecepty();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pierwsze.mid(0, 3), QStringList({QStringLiteral("Pierwsza"), QStringLiteral("Anna"),
                                               QStringLiteral("85010112345")}));
    // The summary for b.xml shows empty doctor fields, not those of the previous file.
    EXPECT_EQ(drugie.mid(0, 3), QStringList({QString(), QString(), QString()}));
    const _DaneRecepty r = FormPrzelew().PobierzRecepte(0);
    EXPECT_TRUE(r.NazwiskoLekarza.isEmpty() && r.ImionaLekarza.isEmpty() && r.PeselLekarza.isEmpty());
    EXPECT_EQ(r.NumerRecepty, QStringLiteral("06123456789000123418"));
    // Nothing of the first doctor reached the printed pages.
    EXPECT_FALSE(testy::pdftotext(wydruk()).contains(QStringLiteral("Pierwsza")));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

// Provider lines of 200 characters, three prescriptions to a sheet: every
// line stays inside its own prescription (set smaller, then ended at a whole
// character before the form's right edge), none runs over the neighbour's
// lines or off the sheet, and each still begins with its first words.
TEST_F(OknoRecept, DlugieDaneSwiadczeniodawcyZostajaWRecepcie)
{
    // Each line is cut to exactly 200 characters from a repeated phrase.
    const QString linie[3] = {
        QStringLiteral("Niepubliczny Zakład Opieki Zdrowotnej Przychodnia Rodzinna Źródło Zdrowia ").repeated(3).left(200),
        QStringLiteral("ul. Księcia Józefa Poniatowskiego 15 lok. 7, wejście od podwórza ").repeated(4).left(200),
        QStringLiteral("00-950 Łódź-Śródmieście, tel. 42 123 45 67, rejestracja czynna ").repeated(4).left(200)};
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into DANE_JEDNOSTKI (kod, umowa, nazwa1, nazwa2, nazwa3) "
                                                 "values (100, '0612345', %1, %2, %3)")
                                      .arg(platform::sqlQuote(linie[0]), platform::sqlQuote(linie[1]),
                                           platform::sqlQuote(linie[2])),
                                  false));
    padFile(QStringLiteral("trzy.xml"), testy::TekstWniosku(QString(), QString(), QString(),
                                                            {{1, QStringLiteral("06123456789000050017"), QString(), 3}}));
    Wybierz(QStringLiteral("trzy.xml"));
    TFormDrukRecept &okno = FormDrukRecept();
    okno.FTrzyNaKartceCheck->setChecked(true);
    okno.FDaneSwiadczeniodawcyCheck->setChecked(true);
    okno.FRamkaCheck->setChecked(true);
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    Podsumowanie(okna, {1});
    Drukuj(okna);
    okno.DrukujRecepty();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(testy::liczbaStronPdf(wydruk()), 2); // one sheet of three and the receipt

    struct Slowo {
        double x0, y0, x1, y1;
        QString t;
    };
    // pdftotext with -bbox writes each word of page 1 with its box in points to standard output,
    // where the two expressions below read it.
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                       QStringLiteral("1"), QStringLiteral("-l"),
                                                                       QStringLiteral("1"), wydruk(), QStringLiteral("-")});
    static const QRegularExpression strona(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression slowo(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const auto rozmiar = strona.match(w.wyjscie);
    ASSERT_TRUE(rozmiar.hasMatch());
    const double szerokoscStrony = rozmiar.captured(1).toDouble();
    // Three forms side by side need a landscape sheet.
    EXPECT_GT(szerokoscStrony, rozmiar.captured(2).toDouble()); // landscape
    std::vector<Slowo> slowa;
    for (auto it = slowo.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        slowa.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    // Each form's left edge, from its caption " Świadczeniodawca" (a 6-point
    // blank before the word); the provider area lies above the caption.
    std::vector<double> lewe;
    double podpis = 0;
    for (const Slowo &s : slowa)
        if (s.t == QStringLiteral("Świadczeniodawca")) {
            // The form's edge is set 2 points left of the caption word for the blank before it;
            // podpis keeps the top of the last caption found.
            lewe.push_back(s.x0 - 2.0);
            podpis = s.y0;
        }
    ASSERT_EQ(lewe.size(), 3u);
    std::sort(lewe.begin(), lewe.end());
    // Points per millimetre: 72 / 25.4 ≈ 2.835, so 97 mm is about 275 points.
    const double mm = 72 / 25.4;
    // Neighbouring forms stand 97 mm apart, within one point.
    EXPECT_NEAR(lewe[1] - lewe[0], 97 * mm, 1);
    EXPECT_NEAR(lewe[2] - lewe[1], 97 * mm, 1);

    // The provider's words: below the " Recepta" title line, above the caption.
    std::vector<Slowo> dane;
    double podTytulem = 0;
    // The lowest bottom of any "Recepta" word marks where the provider area begins.
    for (const Slowo &s : slowa)
        if (s.t == QStringLiteral("Recepta"))
            podTytulem = std::max(podTytulem, s.y1);
    for (const Slowo &s : slowa)
        if (s.y0 > podTytulem && s.y1 < podpis)
            dane.push_back(s);
    // More than 30 words shows the long lines were printed, not dropped.
    ASSERT_GT(dane.size(), 30u);
    int poczatki[3] = {0, 0, 0};
    QStringList pozaForma, naSobie;
    // Two boxes that overlap by more than 0.1 point both across and down count as words over one
    // another; each such pair is listed from both sides.
    for (const Slowo &s : dane) {
        // Wholly inside one form, 94 mm wide, and inside the sheet.
        int forma = -1;
        // A word belongs to form j when it lies within that form's 94 mm width, with half a point
        // to spare on each side, and within the page.
        for (int j = 0; j < 3; ++j)
            if (s.x0 >= lewe[j] - 0.5 && s.x1 <= lewe[j] + 94 * mm + 0.5 && s.x1 <= szerokoscStrony)
                forma = j;
        if (forma < 0)
            pozaForma << QStringLiteral("%1 %2..%3").arg(s.t).arg(s.x0).arg(s.x1);
        // A line's first word lying within 4 mm of the form's left edge counts as that line's
        // beginning.
        if (forma >= 0 && s.x0 < lewe[forma] + 4 * mm
            && (s.t == QStringLiteral("Niepubliczny") || s.t == QStringLiteral("ul.") || s.t == QStringLiteral("00-950")))
            ++poczatki[forma];
        // No word over another one.
        for (const Slowo &t : dane)
            if (&t != &s && s.x0 < t.x1 - 0.1 && t.x0 < s.x1 - 0.1 && s.y0 < t.y1 - 0.1 && t.y0 < s.y1 - 0.1)
                naSobie << s.t + QStringLiteral(" / ") + t.t;
    }
    EXPECT_TRUE(pozaForma.isEmpty()) << pozaForma.size() << ": " << pozaForma.join(QStringLiteral(", ")).toStdString();
    // Only the first five overlaps are printed, to keep the failure readable.
    EXPECT_TRUE(naSobie.isEmpty()) << naSobie.size() << ": " << naSobie.mid(0, 5).join(QStringLiteral(", ")).toStdString();
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(poczatki[j], 3) << j; // all three lines begin at each form's left

    // When KESTRINO_FORM_PNG names a folder, the printed PDF is copied there to be looked at;
    // otherwise nothing is kept.
    const QString doObejrzenia = qEnvironmentVariable("KESTRINO_FORM_PNG");
    if (!doObejrzenia.isEmpty()) {
        QDir().mkpath(doObejrzenia);
        // QFile::copy does not overwrite, so an earlier copy is removed first.
        QFile::remove(doObejrzenia + QStringLiteral("/recepty_trzy.pdf"));
        QFile::copy(wydruk(), doObejrzenia + QStringLiteral("/recepty_trzy.pdf"));
    }
}

} // namespace

namespace {

// The PESEL from the file reaches the doctor query only as a quoted text: a
// PESEL written to change the query finds nobody.
TEST_F(OknoRecept, PeselZPlikuTylkoJakoTekst)
{
    DodajLekarza("85010112345", QStringLiteral("Kowalski Jan"), "1234567");
    // A PESEL carrying quotes: the doctor lookup has to take it as text and find nobody.
    padFile(QStringLiteral("wrogi.xml"),
            testy::TekstWniosku(QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("x' or '1'='1"),
                                {{1, QStringLiteral("06123456789000050017"), QString(), 1}}));
    Wybierz(QStringLiteral("wrogi.xml"));
    FormDrukRecept().FDaneLekarzaCheck->setChecked(true);
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    QString pesel;
    okna.Dodaj(&FormLekarzDodaj(), [&] {
        pesel = FormLekarzDodaj().FPeselEdit->text();
        // Closed with Zamknij, so nothing is saved.
        FormLekarzDodaj().FZamknijButton->click();
    });
    FormDrukRecept().DrukujRecepty();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Brak danych o lekarzu: Nowak Anna\nPESEL: x' or '1'='1")));
    // The editor shows the PESEL exactly as the file gives it.
    EXPECT_EQ(pesel, QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(Liczba(QStringLiteral("select count(*) from LEKARZE")), 1);   // closed with "Zamknij": nothing added
}

} // namespace

namespace {

// The window's buttons: the provider dialog (its stored data becomes the
// window's and its title) and the doctor register, whose "Dodaj" starts
// empty even after the print command preset a doctor in the editor.
// "Dane lekarzy" shows the stored doctors at once, before any filter was run.
TEST_F(OknoRecept, RejestrLekarzyPokazujeZapisanychOdRazu)
{
    DodajLekarza("85010112345", QStringLiteral("Żurawińska Józefa"), "3012345");
    DodajLekarza("70010112345", QStringLiteral("Ślęzak Jan"), "1234567");
    // The doctor list has not been read yet, so the register must read it itself.
    ASSERT_FALSE(modul->Lekarze.isActive());
    TFormDrukRecept &okno = FormDrukRecept();
    okno.show();
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    QStringList nazwy;
    okna.Dodaj(&FormBazaLekarzy(), [&] {
        QAbstractItemModel *m = FormBazaLekarzy().FLekarzeGrid->model();
        // Cells holding a blank are the names; PESELs and numbers have none.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->data(m->index(r, c)).toString().contains(QLatin1Char(' ')))
                    nazwy << m->data(m->index(r, c)).toString();
        FormBazaLekarzy().reject();
    });
    okno.FDaneLekarzyButton->click();
    EXPECT_TRUE(okna.Wszystkie());
    // Sorted so the check does not depend on the register's order.
    nazwy.sort();
    EXPECT_EQ(nazwy, QStringList({QStringLiteral("Ślęzak Jan"), QStringLiteral("Żurawińska Józefa")}));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

TEST_F(OknoRecept, PrzyciskiOkna)
{
    TFormDrukRecept &okno = FormDrukRecept();
    okno.show();
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    // The provider dialog is saved with a new name and contract number.
    okna.Dodaj(&FormSwiadczeniodawcaDodaj(), [] {
        TFormSwiadczeniodawcaDodaj &d = FormSwiadczeniodawcaDodaj();
        d.FNazwa1Edit->setText(QStringLiteral("Gabinet Świętej Łucji"));
        d.FNumerUmowyEdit->setText(QStringLiteral("0712345"));
        d.FZapiszButton->click();
    });
    okno.FDaneSwiadczeniodawcyButton->click();
    EXPECT_EQ(okno.NazwaSwiadczeniodawcy1, QStringLiteral("Gabinet Świętej Łucji"));
    // The window takes the saved data straight into its fields and its title.
    EXPECT_EQ(okno.FTytulLabel->text(), QStringLiteral("<p align=\"center\"><b>Gabinet Świętej Łucji</b> [0712345]</p>"));

    // "Zamknij" keeps what the window had, whatever was typed.
    okna.Dodaj(&FormSwiadczeniodawcaDodaj(), [] {
        TFormSwiadczeniodawcaDodaj &d = FormSwiadczeniodawcaDodaj();
        d.FNazwa1Edit->setText(QStringLiteral("porzucone"));
        d.FZamknijButton->click();
    });
    okno.FDaneSwiadczeniodawcyButton->click();
    EXPECT_EQ(okno.NazwaSwiadczeniodawcy1, QStringLiteral("Gabinet Świętej Łucji"));

    // Presets as the print command leaves them for a missing doctor.
    FormLekarzDodaj().DomyslnaNazwa1 = QStringLiteral("Z pliku");
    FormLekarzDodaj().DomyslnyPesel = QStringLiteral("85010112345");
    QStringList pola;
    // The editor's step is queued from inside the register's step, so it is answered when Dodaj
    // opens the editor over the register.
    okna.Dodaj(&FormBazaLekarzy(), [&] {
        okna.Dodaj(&FormLekarzDodaj(), [&] {
            TFormLekarzDodaj &e = FormLekarzDodaj();
            pola << e.windowTitle() << e.FNazwa1Edit->text() << e.FPeselEdit->text();
            e.FZamknijButton->click();
        });
        FormBazaLekarzy().FDodajButton->click();
        // The register is closed after the editor has returned.
        FormBazaLekarzy().reject();
    });
    okno.FDaneLekarzyButton->click();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
    // Dodaj opened the editor empty and ignored the presets.
    EXPECT_EQ(pola, QStringList({QStringLiteral("Nowy lekarz"), QString(), QString()}));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

// "Ustawienia drukarki" opens the program's one printer setup, as the editors'
// "Drukarka…" does: named so, its button says "OK", since it only chooses the
// printer and prints nothing.
TEST_F(OknoRecept, UstawieniaDrukarkiToOknoDrukarkiProgramu)
{
    TFormDrukRecept &okno = FormDrukRecept();
    okno.show();
    QStringList widziane;
    // When the print dialog appears, its object name, title and OK text are noted, and then it is
    // cancelled.
    testy::przyOknie("QPrintDialog", [&](QWidget *w) {
        widziane << w->objectName() << w->windowTitle();
        if (auto *przyciski = w->findChild<QDialogButtonBox *>())
            if (QAbstractButton *ok = przyciski->button(QDialogButtonBox::Ok))
                widziane << ok->text();
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(okno.FUstawieniaDrukarkiButton, Qt::LeftButton);
    EXPECT_EQ(widziane, QStringList({QStringLiteral("UstawieniaDrukarki"), QStringLiteral("Ustawienia drukarki"),
                                     QStringLiteral("OK")}));
    // Cancelling the printer setup leaves the print window open.
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The doctor list read before the register is first shown (the print window reads
// it to look doctors up): every heading still reads whole at the first showing.
TEST_F(OknoRecept, RejestrLekarzyNaglowkiCaleOdPierwszegoPokazania)
{
    DodajLekarza("85010112345", QStringLiteral("Kowalski Jan"), "1234567");
    platform::Dataset &lekarze = DataModuleFak->Lekarze;
    // Reopening the dataset directly, not through the register, leaves the register's model
    // without a reset.
    lekarze.close();
    lekarze.open();   // read by another window first: the register's model gets no reset
    TFormBazaLekarzy &r = FormBazaLekarzy();
    r.UstawTrybWyboru();
    r.show();
    // Events are processed so the header is laid out before it is measured.
    QApplication::processEvents();
    QHeaderView *h = r.FLekarzeGrid->horizontalHeader();
    ASSERT_EQ(h->count(), 5);
    const QFontMetrics fm(h->font());
    // Each section has to be at least its heading's text width plus 8 pixels.
    for (int i = 0; i < h->count(); ++i) {
        const QString naglowek = r.FLekarzeGrid->model()->headerData(i, Qt::Horizontal).toString();
        // the text plus the header's own margins on both sides
        EXPECT_GE(h->sectionSize(i), fm.horizontalAdvance(naglowek) + 8) << naglowek.toStdString();
    }
    // The longest heading, the one most likely to be cut.
    EXPECT_EQ(r.FLekarzeGrid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nr prawa wyk. zawodu"));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

} // namespace
