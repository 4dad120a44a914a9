// The register at work, driven from the main window offscreen as a user
// would: new orders through their editors, edit, copy, settle, preview, the
// list report and its PDF, and the three deletes with their questions
// answered both ways. After each step the list and its summary line are
// checked against a table.
#include "app/FormNawigator.h"
#include "app/PasekFiltru.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "editors/BlankietEdycja.h"
#include "editors/EdycjaPlatnosci.h"
#include "editors/ZUSEdycja.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "printing/ZakresWydruku.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/Ustawieniaform.h"
#include "tests/support/CzystyDom.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Podglad.h"
#include "tests/support/TestZBaza.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/Narzedzia.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

// Drives the whole main window through its register list with a fixture that starts the program
// afresh for each test in an empty home directory. Message boxes are answered by komunikaty: any
// question offering Yes gets whatever odpowiedz holds, anything else gets Ok, and the texts are
// collected for the checks; files the program asks to open are only recorded in otwarte. Helpers
// find grid cells by column header, press keys in the active window, click rows and fill the
// tax-office editor when it appears. DrogaKrokami runs a table of dependent steps, checking the
// row count and summary line after each, and DrogaDoDrukarki adds a private print queue.
class DrogaRejestru : public ::testing::Test {
public:
    void SetUp() override
    {
        // Loaded fonts keep the layout and the PDF text the same on every machine; without them
        // the test stops here.
        ASSERT_TRUE(platform::loadFonts());
        testy::CzystyDom(dom);
        // The settings are a global: reset so no earlier test leaks a company name or role into
        // this one.
        kvUstawienia = TkvUstawienia();
        // Questions with a Yes button get the answer the current step set; every other box is
        // acknowledged with Ok.
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            if (m.buttons.contains(platform::Button::Yes))
                return odpowiedz;
            return platform::Button::Ok;
        };
        // Replaces the opener so a saved PDF is recorded instead of being opened; the previous
        // handler is kept for TearDown.
        poprzedniOpener = platform::setOpenHandler([this](const QString &t) {
            otwarte << t;
            return true;
        });
        // The data module exists before the main window, which uses it from StartProgramu on.
        modul = new TDataModuleFak;
        okno = new TFormPanelGlowny;
        okno->StartProgramu();
        okno->show();
        QApplication::setActiveWindow(okno);
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
        // A clean start shows no message at all; any message is printed in the failure.
        ASSERT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    }
    void TearDown() override
    {
        // The window goes before the data module it uses.
        delete okno;
        delete modul;
        platform::setOpenHandler(poprzedniOpener);
        // A clock fixed by a step is released, so later tests run on real time.
        platform::setNow(std::nullopt);
        kvUstawienia = TkvUstawienia();
    }

    TPoleceniaRejestru *P() const { return okno->FPolecenia; }
    TWidokRejestru *R() const { return okno->FRejestr; }
    QTableView *Siatka() const { return R()->FSiatka; }
    int Wiersze() const { return Siatka()->model()->rowCount(); }
    // The text of a grid cell under the column's header.
    QString Komorka(int wiersz, const QString &naglowek) const
    {
        const QAbstractItemModel *m = Siatka()->model();
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == naglowek)
                return m->index(wiersz, k).data().toString();
        // A header that is not found gives "?", which no expected cell value equals, so the check
        // fails visibly.
        return QStringLiteral("?");
    }
    // Qt gives -1 when the grid has no current index.
    int Biezacy() const { return Siatka()->currentIndex().row(); }
    QString Podsumowanie() const { return R()->FPodsumowanie->plainText(); }
    // The summary as the list shows it, blanks included; the fee sum is fixed at 0,00, so every
    // step must leave the listed fees summing to nothing.
    static QString Oczekiwane(int liczba, const char *s1, const char *s2, const char *reszta)
    {
        return QStringLiteral("  Liczba pozycji: %1Całkowita wartość przelewów: %2     Wpłacono: %3       Do wpłaty: %4"
                              "       Suma opłat: 0,00")
            .arg(liczba)
            .arg(QString::fromUtf8(s1), QString::fromUtf8(s2), QString::fromUtf8(reszta));
    }
    // A key as the user types it in the main window (active again after a dialog closed).
    void Klawisz(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QApplication::setActiveWindow(okno);
        // Keys go to the widget with focus, or to the window itself when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : okno, k, m);
    }
    // The ribbon button that carries a command.
    QToolButton *Przycisk(QAction *a) const
    {
        // Returns nullptr when no ribbon button carries the action; callers assert on that.
        for (QToolButton *b : okno->findChildren<QToolButton *>())
            if (b->defaultAction() == a)
                return b;
        return nullptr;
    }
    // Selects a row as a click on it would.
    void Wybierz(int wiersz)
    {
        Siatka()->setFocus();
        const QRect r = Siatka()->visualRect(Siatka()->model()->index(wiersz, 5));
        QTest::mouseClick(Siatka()->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(Biezacy(), wiersz);
    }
    // Fills the tax-office editor when it opens, presses "Pokaż", closes the
    // preview and then the editor.
    void WypelnijPodatkowy(std::function<void(TFormDaneDoPrzelewuZUS *)> wpisz, int *stronyPodgladu = nullptr)
    {
        testy::przyOknie("TFormDaneDoPrzelewuZUS", [=](QWidget *w) {
            auto *e = static_cast<TFormDaneDoPrzelewuZUS *>(w);
            wpisz(e);
            // The preview handler is registered before Pokaż is pressed, so it is in place when
            // the preview opens and reads its page count before closing it.
            testy::przyOknie("TfrmPreview", [=](QWidget *p) {
                if (stronyPodgladu)
                    *stronyPodgladu = static_cast<TfrmPreview *>(p)->FStrony->LiczbaStron();
                static_cast<QDialog *>(p)->reject();
            });
            e->FPokazButton->click();
            e->FZamknijButton->click();
        });
    }
    // Year 2026, period type 3 and number 02 give the title "VAT-7 26M02" that the list shows; the
    // payer's ampersand and angle brackets check that markup characters pass through as typed.
    static void NowyUrzad(TFormDaneDoPrzelewuZUS *e)
    {
        e->FUrzadEdit->setText(QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
        e->FKwotaEdit->setText(QStringLiteral("1 234,50"));
        e->FPlatnikMemo->setPlainText(QStringLiteral("Jan Gęślarz & <Syn>\nul. Długa 1"));
        e->FTypIdentyfikatoraCombo->setCurrentIndex(0);
        e->FIdentyfikatorEdit->setText(QStringLiteral("1234563218"));
        e->FSymbolCombo->setEditText(QStringLiteral("VAT-7"));
        e->FRokEdit->setText(QStringLiteral("2026"));
        e->FTypOkresuCombo->setCurrentIndex(3);
        e->FNumerOkresuEdit->setText(QStringLiteral("02"));
    }
    // Writes a row straight into przelewy, bypassing the editors: nothing paid, PLN, wplata 2. The
    // grid does not show it until F5 queries the list again.
    void Dodaj(int typ, const QString &odbiorca, double kwota, const QDate &data)
    {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, "
                                                     "odbiorca, kwota, wplata_kwota, waluta) values (%1, 2, %2, %3, %4, 0, 'PLN')")
                                          .arg(typ)
                                          .arg(platform::dayNumber(data))
                                          .arg(platform::sqlQuote(odbiorca))
                                          .arg(kwota),
                                      false));
    }

    // The temporary home directory, removed with the fixture.
    QTemporaryDir dom;
    testy::Komunikaty komunikaty;
    QStringList otwarte;
    // No is the default answer, so an unexpected question never deletes or saves anything.
    platform::Button odpowiedz = platform::Button::No;
    platform::OpenHandler poprzedniOpener;
    TDataModuleFak *modul = nullptr;
    TFormPanelGlowny *okno = nullptr;
};

// One step of a scenario: what it does, then the row count and summary amounts the list must show
// after it.
struct Krok {
    const char *nazwa;
    std::function<void(DrogaRejestru &)> wykonaj;
    int wiersze;
    const char *s1, *s2, *reszta;   // the summary's amounts
};

// Runs the steps in order; after each the list's row count and summary line.
class DrogaKrokami : public DrogaRejestru {
public:
    // Steps share the program's state and run in table order; each depends on what the earlier
    // ones left.
    void Uruchom(const std::vector<Krok> &kroki)
    {
        for (const Krok &k : kroki) {
            // Failures are labelled with the step's name.
            SCOPED_TRACE(k.nazwa);
            // Cleared before every step, so each step's checks see only its own messages.
            komunikaty.clear();
            k.wykonaj(*this);
            EXPECT_EQ(Wiersze(), k.wiersze);
            EXPECT_EQ(Podsumowanie(), Oczekiwane(k.wiersze, k.s1, k.s2, k.reszta));
        }
    }
};

// One tax order goes from creation through failed and successful edits, a copy, payments, preview,
// the list report and deletion; the amounts in each row are the running totals.
TEST_F(DrogaKrokami, OdNowegoDoRozliczenia)
{
    const std::vector<Krok> kroki{
        {"NowyPodatkowyZeWstazki",
         [](DrogaRejestru &d) {
             QToolButton *b = d.Przycisk(d.P()->FNowyPodatkowyAkcja);
             ASSERT_TRUE(b);
             EXPECT_EQ(b->text(), QStringLiteral(" Podatki  "));
             int strony = 0;
             // The editor handler is registered before the click that opens the editor.
             d.WypelnijPodatkowy(&DrogaRejestru::NowyUrzad, &strony);
             b->click();
             EXPECT_EQ(strony, 1);
             EXPECT_TRUE(d.komunikaty.isEmpty()) << d.komunikaty.join(QLatin1Char('|')).toStdString();
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Typ")), QStringLiteral("Podatkowy"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Odbiorca")), QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
             // The payer's two lines are shown in the list joined with one blank.
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Zleceniodawca")), QStringLiteral("Jan Gęślarz & <Syn> ul. Długa 1"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Tytułem")), QStringLiteral("VAT-7 26M02"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Wpłata")), QStringLiteral("Tak"));
         },
         1, "1 234,50", "0,00", "1 234,50"},
        {"ZlyRokNicNieZapisuje",
         [](DrogaRejestru &d) {
             // A year of 2027 is refused with a message and the editor is closed, so the list
             // keeps its single order and its totals.
             testy::przyOknie("TFormDaneDoPrzelewuZUS", [&d](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewuZUS *>(w);
                 DrogaRejestru::NowyUrzad(e);
                 e->FRokEdit->setText(QStringLiteral("2027"));
                 e->FPokazButton->click();
                 e->FZamknijButton->click();
             });
             d.P()->FNowyPodatkowyAkcja->trigger();
             EXPECT_EQ(d.komunikaty, QStringList(QString::fromUtf8(
                                         "Błędna wartość w polu [Rok]. Wpisz wartośc z zakresu (2000-2026)")));
         },
         1, "1 234,50", "0,00", "1 234,50"},
        {"EdycjaEnteremWierszZostajeBiezacy",
         [](DrogaRejestru &d) {
             // An order of 10,00 dated 20 March is listed first (newest first), which moves the
             // tax order to row 1; the totals become 2000 + 10.
             d.Dodaj(3, QStringLiteral("Inny urząd"), 10, QDate(2026, 3, 20));   // listed above the first
             d.Klawisz(Qt::Key_F5);
             ASSERT_EQ(d.Komorka(1, QStringLiteral("Odbiorca")), QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
             testy::przyOknie("TFormDaneDoPrzelewuZUS", [&d](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewuZUS *>(w);
                 EXPECT_EQ(e->FUrzadEdit->text(), QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
                 EXPECT_EQ(e->FTypOkresuCombo->currentIndex(), 3);
                 EXPECT_EQ(e->FPlatnikMemo->toPlainText(), QStringLiteral("Jan Gęślarz & <Syn>\nul. Długa 1"));
                 e->FKwotaEdit->setText(QStringLiteral("2 000"));
                 testy::przyOknie("TfrmPreview", [](QWidget *p) { static_cast<QDialog *>(p)->reject(); });
                 e->FPokazButton->click();
                 e->FZamknijButton->click();
             });
             // Selecting row 0 and then row 1 makes row 1 current; Enter then opens its editor.
             d.Wybierz(0);
             d.Wybierz(1);
             d.Siatka()->setFocus();
             d.Klawisz(Qt::Key_Return);
             // Queried again, the edited row is current again (not the first row).
             EXPECT_EQ(d.Biezacy(), 1);
             EXPECT_EQ(d.Komorka(1, QStringLiteral("Kwota")), QStringLiteral("2 000,00"));
         },
         2, "2 010,00", "0,00", "2 010,00"},
        {"UtworzPodobny",
         [](DrogaRejestru &d) {
             // The copy is made from the 2000,00 tax order in row 1, with the clock fixed to 16
             // March.
             d.Wybierz(1);
             platform::setNow(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));   // the copy is issued a day later
             testy::przyOknie("TFormDaneDoPrzelewuZUS", [&d](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewuZUS *>(w);
                 // A copy has no row yet (idp -1) and takes the fixed clock's date, not the
                 // original's date.
                 EXPECT_EQ(e->Dane.idp, -1);
                 EXPECT_EQ(e->Dane.data_wystawienia, platform::dayNumber(QDate(2026, 3, 16)));
                 // The editor shows the amount without grouping, while the list shows "2 000,00".
                 EXPECT_EQ(e->FKwotaEdit->text(), QStringLiteral("2000,00"));
                 e->FKwotaEdit->setText(QStringLiteral("5"));
                 testy::przyOknie("TfrmPreview", [](QWidget *p) { static_cast<QDialog *>(p)->reject(); });
                 e->FPokazButton->click();
                 e->FZamknijButton->click();
             });
             d.P()->FUtworzPodobnyAkcja->trigger();
             // The copy, changed to 5,00, is listed above its original; the total grows from 2010
             // to 2015.
             EXPECT_EQ(d.Komorka(1, QStringLiteral("Kwota")), QStringLiteral("5,00"));
             EXPECT_EQ(d.Komorka(2, QStringLiteral("Kwota")), QStringLiteral("2 000,00"));
         },
         3, "2 015,00", "0,00", "2 015,00"},
        {"Rozliczenie",
         [](DrogaRejestru &d) {
             // Row 2 is the original 2000,00 order: 500 paid on 14 March leaves 1500, and the
             // summary's remainder becomes 2015 - 500 = 1515.
             d.Wybierz(2);
             testy::przyOknie("TFormEdycjaPlatnosci", [](QWidget *w) {
                 auto *e = static_cast<TFormEdycjaPlatnosci *>(w);
                 // The payer's name with markup characters shows as typed.
                 EXPECT_TRUE(e->FDaneDokumentu->plainText().contains(QStringLiteral("Jan Gęślarz & <Syn>")));
                 EXPECT_EQ(e->FDataWplatyEdit->text(), QStringLiteral("brak"));
                 e->FZaplaconoEdit->setText(QStringLiteral("500"));
                 e->FDataWplatyEdit->setDate(QDate(2026, 3, 14));
                 e->FUwagiMemo->setPlainText(QStringLiteral("część"));
                 e->FZapiszButton->click();
             });
             d.P()->FEdytujRozliczenieAkcja->trigger();
             EXPECT_EQ(d.Komorka(2, QStringLiteral("Wpłacono")), QStringLiteral("500,00"));
             EXPECT_EQ(d.Komorka(2, QStringLiteral("Do zapłaty")), QStringLiteral("1 500,00"));
             EXPECT_EQ(d.Biezacy(), 2);
         },
         3, "2 015,00", "500,00", "1 515,00"},
        {"RozliczenieBledneIAnulowane",
         [](DrogaRejestru &d) {
             testy::przyOknie("TFormEdycjaPlatnosci", [&d](QWidget *w) {
                 auto *e = static_cast<TFormEdycjaPlatnosci *>(w);
                 EXPECT_EQ(e->FZaplaconoEdit->text(), QStringLiteral("500,00"));
                 EXPECT_EQ(e->FDataWplatyEdit->text(), QStringLiteral("14-03-2026"));
                 // The validator is removed so that "-3" can reach the save check; the refused
                 // save is then closed without changes.
                 e->FZaplaconoEdit->setValidator(nullptr);
                 e->FZaplaconoEdit->setText(QStringLiteral("-3"));
                 e->FZapiszButton->click();
                 EXPECT_EQ(d.komunikaty, QStringList(QStringLiteral("Kwota wpłaty nie może być ujemna.")));
                 e->FZamknijButton->click();
             });
             d.P()->FEdytujRozliczenieAkcja->trigger();
         },
         3, "2 015,00", "500,00", "1 515,00"},
        {"ZaplaconoDzisiaj",
         [](DrogaRejestru &d) {
             // Row 0 is the 10,00 order: marked paid today it owes nothing, and the paid total
             // becomes 510.
             d.Wybierz(0);
             d.P()->FZaplaconoDzisiajAkcja->trigger();
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Do zapłaty")), QStringLiteral("0,00"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Wpłacono")), QStringLiteral("10,00"));
         },
         3, "2 015,00", "510,00", "1 505,00"},
        {"PodgladCtrlD",
         [](DrogaRejestru &d) {
             // Ctrl+D previews the current row only, the 5,00 copy in row 1.
             d.Wybierz(1);
             EXPECT_EQ(testy::StronyPodgladu([&d] { d.Klawisz(Qt::Key_D, Qt::ControlModifier); }), 1);
             ASSERT_FALSE(FormPrzelew().ListaPrzelewow.empty());
             EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().kwota, 5.0);
         },
         3, "2 015,00", "510,00", "1 505,00"},
        {"DrukujListeDoPdf",
         [](DrogaRejestru &d) {
             // The printer's orientation is noted first, to check that the list report leaves it
             // as it was.
             const QString pdf = d.dom.filePath(QStringLiteral("lista.pdf"));
             const auto orientacja = platform::SharedPrinter().pageLayout().orientation();
             testy::przyOknie("TfrmPreview", [pdf](QWidget *p) {
                 auto *podglad = static_cast<TfrmPreview *>(p);
                 EXPECT_TRUE(podglad->FZapiszPDFButton->isVisible());
                 // The file dialog is replaced by a fixed path and reset afterwards, so the
                 // preview does not ask the user.
                 podglad->WybierzPlikPDF = [pdf](QWidget *) { return pdf; };
                 podglad->FZapiszPDFButton->click();
                 podglad->WybierzPlikPDF = nullptr;
                 podglad->reject();
             });
             d.R()->FPasekFiltru->FDrukujListePrzycisk->click();
             EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), orientacja);
             EXPECT_EQ(OknoPodgladu().EdytorPDF, nullptr);
             // The saved PDF was offered for opening once, and SetUp's handler recorded it instead
             // of opening it.
             ASSERT_EQ(d.otwarte, QStringList(pdf));
             const QString t = testy::pdftotext(pdf);
             // The company is not the payer by default: the payers' variant, the list's rows.
             EXPECT_TRUE(t.contains(QStringLiteral("ZLECENIODAWCA"))) << t.toStdString();
             // Two listed orders have this payer, the original and its copy; the 10,00 order added
             // through SQL has none.
             EXPECT_EQ(t.count(QStringLiteral("Jan Gęślarz & <Syn>")), 2);
             EXPECT_TRUE(t.contains(QStringLiteral("2 015,00")));
             d.otwarte.clear();
         },
         3, "2 015,00", "510,00", "1 505,00"},
        {"UsunJedenNieITak",
         [](DrogaRejestru &d) {
             // Row 0 is the paid 10,00 order: No leaves all three rows, then Yes removes it,
             // leaving 2005 in total with 500 paid.
             d.Wybierz(0);
             d.odpowiedz = platform::Button::No;
             d.Siatka()->setFocus();
             d.Klawisz(Qt::Key_Delete);
             EXPECT_EQ(d.komunikaty, QStringList(QStringLiteral("Czy chcesz usunąć wybraną pozycję?")));
             EXPECT_EQ(d.Wiersze(), 3);
             d.odpowiedz = platform::Button::Yes;
             d.Siatka()->setFocus();
             d.Klawisz(Qt::Key_Delete);
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Odbiorca")), QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
         },
         2, "2 005,00", "500,00", "1 505,00"},
    };
    Uruchom(kroki);
}

// Transfers and cash payments from the ribbon through the transfer editor,
// then edited, copied and previewed from the list.
TEST_F(DrogaKrokami, PrzelewIWplataGotowkowa)
{
    // Yes also answers the save question asked after a new order is built.
    odpowiedz = platform::Button::Yes;   // "Czy chcesz je zapisać?" after building new orders
    // Fills what every order in this test shares: the account and the title.
    auto wypelnij = [](TFormDaneDoPrzelewu *e, const QString &odbiorca, double kwota) {
        e->FNazwaOdbiorcyEdit->setText(odbiorca);
        e->FKontoOdbiorcyEdit->setText(QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
        e->FKwotaEdit->setValue(kwota);
        e->FTytul1Edit->setText(QStringLiteral("Faktura 1/2026"));
    };
    const std::vector<Krok> kroki{
        {"NowyPrzelewZeWstazki",
         [&wypelnij](DrogaRejestru &d) {
             QToolButton *b = d.Przycisk(d.P()->FNowyPrzelewAkcja);
             ASSERT_TRUE(b);
             EXPECT_EQ(b->text(), QStringLiteral("   Przelew   "));
             testy::przyOknie("TFormDaneDoPrzelewu", [&wypelnij](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewu *>(w);
                 // An order started from Przelew is not a cash payment; from Wpłata the same
                 // editor starts with the box ticked.
                 EXPECT_FALSE(e->FWplataGotowkowaCheck->isChecked());
                 wypelnij(e, QStringLiteral("Żółta Łąka"), 250);
                 e->FZapiszButton->click();
             });
             b->click();
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Odbiorca")), QStringLiteral("Żółta Łąka"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Typ")), QStringLiteral("Przelew/Wpłata"));
             // A transfer leaves the Wpłata column empty.
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Wpłata")), QString());
         },
         1, "250,00", "0,00", "250,00"},
        {"NowaWplataZeWstazki",
         [&wypelnij](DrogaRejestru &d) {
             // With the clock on 16 March the cash payment is newer and listed first; the total is
             // 250 + 80,50.
             platform::setNow(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
             QToolButton *b = d.Przycisk(d.P()->FNowaWplataAkcja);
             ASSERT_TRUE(b);
             testy::przyOknie("TFormDaneDoPrzelewu", [&wypelnij](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewu *>(w);
                 EXPECT_TRUE(e->FWplataGotowkowaCheck->isChecked());
                 wypelnij(e, QStringLiteral("Gęsia Sp. j."), 80.5);
                 e->FZapiszButton->click();
             });
             b->click();
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Odbiorca")), QStringLiteral("Gęsia Sp. j."));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Wpłata")), QStringLiteral("Tak"));
         },
         2, "330,50", "0,00", "330,50"},
        {"EdycjaDwuklikiem",
         [](DrogaRejestru &d) {
             // Row 1 is the 250,00 transfer; a double-click opens it, and 300 makes the total
             // 380,50.
             d.Wybierz(1);
             testy::przyOknie("TFormDaneDoPrzelewu", [](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewu *>(w);
                 EXPECT_EQ(e->FNazwaOdbiorcyEdit->text(), QStringLiteral("Żółta Łąka"));
                 e->FKwotaEdit->setValue(300);
                 e->FZapiszButton->click();
             });
             const QRect r = d.Siatka()->visualRect(d.Siatka()->model()->index(1, 5));
             QTest::mouseDClick(d.Siatka()->viewport(), Qt::LeftButton, {}, r.center());
             EXPECT_EQ(d.Biezacy(), 1);
             EXPECT_EQ(d.Komorka(1, QStringLiteral("Kwota")), QStringLiteral("300,00"));
         },
         2, "380,50", "0,00", "380,50"},
        {"KopiaPrzelewu",
         [](DrogaRejestru &d) {
             // With the clock on 17 March the copy of the 300,00 transfer is the newest and is
             // listed first, dated that day.
             platform::setNow(QDateTime(QDate(2026, 3, 17), QTime(9, 0)));
             d.Wybierz(1);
             testy::przyOknie("TFormDaneDoPrzelewu", [](QWidget *w) {
                 auto *e = static_cast<TFormDaneDoPrzelewu *>(w);
                 EXPECT_EQ(e->Dane.idp, -1);
                 EXPECT_DOUBLE_EQ(e->FKwotaEdit->value(), 300.0);
                 e->FZapiszButton->click();
             });
             d.P()->FUtworzPodobnyAkcja->trigger();
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Odbiorca")), QStringLiteral("Żółta Łąka"));
             EXPECT_EQ(d.Komorka(0, QStringLiteral("Data")), QStringLiteral("17-03-2026"));
         },
         3, "680,50", "0,00", "680,50"},
        {"PodgladPrzelewu",
         [](DrogaRejestru &d) {
             // After the copy row 1 holds the cash payment of 16 March, and the preview holds that
             // one order only.
             d.Wybierz(1);
             EXPECT_EQ(testy::StronyPodgladu([&d] { d.Klawisz(Qt::Key_D, Qt::ControlModifier); }), 1);
             ASSERT_EQ(FormPrzelew().ListaPrzelewow.size(), 1u);
             EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().odbiorca, QStringLiteral("Gęsia Sp. j."));
         },
         3, "680,50", "0,00", "680,50"},
    };
    Uruchom(kroki);
}

// The bulk deletes from the row menu: the selected rows and every listed row
// under a filter, each asked first; "Nie" changes nothing.
TEST_F(DrogaKrokami, UsuwanieZaznaczonychIWszystkichZListy)
{
    // Odd i gives type 1 and even i type 3; amounts 100 to 105 on 1 to 6 March sum to 615, and the
    // newest, Odbiorca 5, is listed first.
    for (int i = 0; i < 6; ++i)
        Dodaj(i % 2 ? 1 : 3, QStringLiteral("Odbiorca %1").arg(i), 100 + i, QDate(2026, 3, 1 + i));
    Klawisz(Qt::Key_F5);
    const std::vector<Krok> kroki{
        {"ZaznaczoneNie",
         [](DrogaRejestru &d) {
             d.Wybierz(0);
             // Ctrl-click adds row 2, Odbiorca 3, to the selection of row 0.
             QTest::mouseClick(d.Siatka()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               d.Siatka()->visualRect(d.Siatka()->model()->index(2, 5)).center());
             EXPECT_EQ(d.Siatka()->selectionModel()->selectedRows().size(), 2);
             // Cancel, like No, deletes nothing.
             d.odpowiedz = platform::Button::Cancel;
             d.P()->FUsunZaznaczoneAkcja->trigger();
             EXPECT_EQ(d.komunikaty, QStringList(QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?")));
         },
         6, "615,00", "0,00", "615,00"},
        {"ZaznaczoneTak",
         [](DrogaRejestru &d) {
             d.odpowiedz = platform::Button::Yes;
             d.P()->FUsunZaznaczoneAkcja->trigger();
             // Rows 0 and 2 (newest first): 105 and 103 are gone.
             for (int i = 0; i < d.Wiersze(); ++i) {
                 EXPECT_NE(d.Komorka(i, QStringLiteral("Odbiorca")), QStringLiteral("Odbiorca 5"));
                 EXPECT_NE(d.Komorka(i, QStringLiteral("Odbiorca")), QStringLiteral("Odbiorca 3"));
             }
         },
         4, "407,00", "0,00", "407,00"},
        {"FiltrPodatkowe",
         [](DrogaRejestru &d) {
             // Index 3 lists the tax orders only: Odbiorca 0, 2 and 4, summing 100 + 102 + 104 =
             // 306.
             d.R()->FPasekFiltru->FRodzajCombo->setCurrentIndex(3);
         },
         3, "306,00", "0,00", "306,00"},
        {"WszystkieZListyNie",
         [](DrogaRejestru &d) {
             d.odpowiedz = platform::Button::No;
             d.P()->FUsunWszystkieZListyAkcja->trigger();
             EXPECT_EQ(d.komunikaty,
                       QStringList(QStringLiteral("Czy chcesz usunąć wszystkie pozycje, które znajdują się na liście?")));
             EXPECT_EQ(d.R()->FPasekFiltru->FRodzajCombo->currentIndex(), 3);
         },
         3, "306,00", "0,00", "306,00"},
        {"WszystkieZListyTakZostajaPrzelewy",
         [](DrogaRejestru &d) {
             // Deleting all listed rows removes only the three filtered ones; the reset filter
             // then shows the one transfer left, Odbiorca 1 with 101.
             d.odpowiedz = platform::Button::Yes;
             d.P()->FUsunWszystkieZListyAkcja->trigger();
             // The filter is reset: the rest of the file is listed.
             EXPECT_EQ(d.R()->FPasekFiltru->FRodzajCombo->currentIndex(), 0);
             for (int i = 0; i < d.Wiersze(); ++i)
                 EXPECT_EQ(d.Komorka(i, QStringLiteral("Typ")), QStringLiteral("Przelew/Wpłata"));
         },
         1, "101,00", "0,00", "101,00"},
    };
    Uruchom(kroki);
}

// Enter on either bulk delete's question answers "Nie": the box's default
// button is No, as for the single delete, and nothing is deleted.
TEST_F(DrogaKrokami, UsuwanieHurtoweEnterOdpowiadaNie)
{
    for (int i = 0; i < 3; ++i)
        Dodaj(1, QStringLiteral("Odbiorca %1").arg(i), 10, QDate(2026, 3, 1 + i));
    Klawisz(Qt::Key_F5);
    QList<platform::Message> pytania;
    // Each question is recorded and answered with its default button, which is what Enter would
    // choose.
    komunikaty.odpowiedz = [&pytania](const platform::Message &m) {
        pytania << m;
        return m.defaultButton; // what Enter gives
    };
    // With one row selected both bulk deletes ask their question.
    Wybierz(0);
    P()->FUsunZaznaczoneAkcja->trigger();
    P()->FUsunWszystkieZListyAkcja->trigger();
    ASSERT_EQ(pytania.size(), 2);
    EXPECT_EQ(pytania[0].text, QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?"));
    EXPECT_EQ(pytania[1].text, QStringLiteral("Czy chcesz usunąć wszystkie pozycje, które znajdują się na liście?"));
    for (const platform::Message &m : pytania) {
        EXPECT_EQ(m.title, QStringLiteral("Uwaga"));
        EXPECT_EQ(m.buttons, (QList<platform::Button>{platform::Button::Yes, platform::Button::No,
                                                      platform::Button::Cancel}));
        EXPECT_EQ(m.defaultButton, platform::Button::No) << m.text.toStdString();
    }
    EXPECT_EQ(Wiersze(), 3);
    // The count is taken from the file itself, not only from the grid.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select count(*) from przelewy"), true));
    EXPECT_EQ(modul->Zapytanie.field(0).asInteger(), 3);
}

// A social-insurance order can only be previewed: edit and copy explain why.
TEST_F(DrogaKrokami, SkladkiZusTylkoDoPodgladu)
{
    // A type 2 order can only be inserted directly, as no editor creates it.
    Dodaj(2, QStringLiteral("ZUS"), 300, QDate(2026, 3, 2));
    Klawisz(Qt::Key_F5);
    Wybierz(0);
    P()->FEdytujAkcja->trigger();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Przelewów typu ZUS nie można edytować można tylko wydrukować!")));
    komunikaty.clear();
    P()->FUtworzPodobnyAkcja->trigger();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Druk przelewu do ZUS nie jest już obsługiwany!")));
    EXPECT_EQ(Wiersze(), 1);
    // Preview still works and shows the one order of type 2.
    const int strony = testy::StronyPodgladu([this] { P()->FPodgladWydrukuAkcja->trigger(); });
    EXPECT_EQ(strony, 1);
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().typ_dok, 2);
}

// "Wybierz funkcję ..." opens the row menu under itself; "Drukuj listę" picks
// the recipients' report when the company pays, and the printer's landscape
// orientation from before stays.
TEST_F(DrogaKrokami, WybierzFunkcjeIRaportOdbiorcow)
{
    Dodaj(1, QStringLiteral("Łąka Odbiorca"), 12, QDate(2026, 3, 2));
    Klawisz(Qt::Key_F5);
    QToolButton *funkcje = R()->FPasekFiltru->FWybierzFunkcjePrzycisk;
    funkcje->click();
    ASSERT_TRUE(P()->FMenuWiersza->isVisible());
    // Under the button (moved left only as far as the screen's edge asks).
    const QPoint podPrzyciskiem = funkcje->mapToGlobal(QPoint(0, funkcje->height()));
    // The menu's top edge is the button's bottom edge in screen coordinates; its left edge may
    // move left near the screen's edge.
    EXPECT_EQ(P()->FMenuWiersza->pos().y(), podPrzyciskiem.y());
    EXPECT_LE(P()->FMenuWiersza->pos().x(), podPrzyciskiem.x());
    P()->FMenuWiersza->close();

    // The role is set in memory, with no dialog, so the report takes the recipients' variant.
    kvUstawienia.DomyslnaRola = 10;   // the company pays
    // Landscape is set before the report, so the check below shows the report puts back what it
    // found.
    platform::SharedPrinter().setPageOrientation(QPageLayout::Landscape);
    const QString pdf = dom.filePath(QStringLiteral("odbiorcy.pdf"));
    testy::przyOknie("TfrmPreview", [pdf](QWidget *p) {
        auto *podglad = static_cast<TfrmPreview *>(p);
        podglad->WybierzPlikPDF = [pdf](QWidget *) { return pdf; };
        podglad->FZapiszPDFButton->click();
        podglad->WybierzPlikPDF = nullptr;
        podglad->reject();
    });
    R()->FPasekFiltru->FDrukujListePrzycisk->click();
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    const QString t = testy::pdftotext(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("ODBIORCA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Łąka Odbiorca")));
    // The printer is shared by all tests, so portrait is put back for the next ones.
    platform::SharedPrinter().setPageOrientation(QPageLayout::Portrait);
}

// A delete the database refuses half-way: reported, and every listed row stays.
TEST_F(DrogaKrokami, UsuwanieOdrzuconeNicNieUsuwa)
{
    for (int i = 0; i < 3; ++i)
        Dodaj(1, QStringLiteral("Wiersz %1").arg(i), 10, QDate(2026, 3, 1 + i));
    // The temporary trigger exists only on the module's own connection and aborts the delete when
    // it reaches "Wiersz 1".
    char *blad = nullptr;
    ASSERT_EQ(sqlite3_exec(modul->Baza.handle(),
                           "create temp trigger blokada before delete on przelewy when old.odbiorca = 'Wiersz 1' "
                           "begin select raise(abort, 'wiersz zablokowany'); end;",
                           nullptr, nullptr, &blad),
              SQLITE_OK);
    Klawisz(Qt::Key_F5);
    odpowiedz = platform::Button::Yes;
    P()->FUsunWszystkieZListyAkcja->trigger();
    // Two messages: the delete question, then the error naming the trigger's reason.
    ASSERT_EQ(komunikaty.size(), 2);
    EXPECT_TRUE(komunikaty[1].startsWith(QStringLiteral("Nie usunięto żadnej pozycji: "))) << komunikaty[1].toStdString();
    EXPECT_TRUE(komunikaty[1].contains(QStringLiteral("wiersz zablokowany")));
    // All three rows and the unchanged summary show that rows deleted before the refused one were
    // kept as well.
    EXPECT_EQ(Wiersze(), 3);
    EXPECT_EQ(Podsumowanie(), Oczekiwane(3, "30,00", "0,00", "30,00"));
}

// The data file held by another program (a second connection inside an
// exclusive transaction) or not writable: F5 and the opening of the file say
// so, with the file's path, instead of showing the query.
TEST_F(DrogaKrokami, PlikZablokowanyLubTylkoDoOdczytu)
{
    Dodaj(1, QStringLiteral("Wiersz"), 10, QDate(2026, 3, 1));
    Klawisz(Qt::Key_F5);
    ASSERT_EQ(Wiersze(), 1);
    // A short busy timeout makes the locked queries fail quickly instead of waiting.
    modul->Baza.setBusyTimeout(100);
    const QString zablokowany = QStringLiteral("Plik z danymi [%1] jest zablokowany przez inny program. "
                                               "Spróbuj ponownie za chwilę.")
                                    .arg(gPlikDanych);
    {
        // A second connection in an exclusive transaction holds the file as another program would.
        platform::Connection innyProgram;
        innyProgram.open(gPlikDanych, gHasloBazy);
        innyProgram.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        komunikaty.clear();
        Klawisz(Qt::Key_F5);
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Błąd w zapytaniu.\n") + zablokowany));

        komunikaty.clear();
        okno->OtworzBazeDanych();
        EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Nie można połączyć się z bazą danych.\n") + zablokowany));
        // After the failed open the module's connection stays closed.
        EXPECT_FALSE(modul->Baza.isOpen());
        // Ending the transaction and leaving the scope releases the file for the next open.
        innyProgram.exec(QStringLiteral("ROLLBACK"));
    }
    komunikaty.clear();
    okno->OtworzBazeDanych();
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Wiersze(), 1);

    // komunikaty is still empty from the previous check, so only the read-only message is
    // expected.
    QFile::setPermissions(gPlikDanych, QFile::ReadOwner);
    okno->OtworzBazeDanych();
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Nie można połączyć się z bazą danych.\nPlik z danymi [%1] jest "
                                                     "tylko do odczytu. Zmień jego atrybuty lub wybierz inny plik.")
                                          .arg(gPlikDanych)));
    // Write permission is restored so the temporary directory can be removed.
    QFile::setPermissions(gPlikDanych, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DrogaKrokami, DaneFirmyZapisaneWPlikuDanych)
{
    // The dialog handler types a name and saves; the click on the ribbon button opens the dialog.
    testy::przyOknie("TFormUstawienia", [](QWidget *w) {
        auto *f = static_cast<TFormUstawienia *>(w);
        f->FNazwaFirmyEdit->setText(QStringLiteral("Żółta Firma"));
        f->FZapiszPrzycisk->click();
    });
    QToolButton *b = Przycisk(P()->FDaneFirmyAkcja);
    ASSERT_TRUE(b);
    b->click();
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Żółta Firma"));
    // The name is cleared in memory only; reading the settings back from the file restores it,
    // which shows it was stored there.
    kvUstawienia.Nazwa.clear();
    ASSERT_EQ(modul->WczytajUstawienia(), 1);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Żółta Firma"));
}

// "Drukuj listę" printed through a real print queue: a private CUPS scheduler
// started by the test, whose queue writes each job as a PDF file.
class DrogaDoDrukarki : public DrogaRejestru {
public:
    // The script's path is fixed at build time from the source directory.
    static QString skrypt() { return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/cups-prywatny.sh"); }
    void SetUp() override
    {
        ASSERT_TRUE(kolejka.isValid());
        // Set before starting, so TearDown stops the scheduler even if the start fails part way.
        uruchomiona = true;
        const testy::Wynik w = testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("start"), kolejka.path()});
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        // CUPS clients in this process talk to the private scheduler through its socket.
        qputenv("CUPS_SERVER", kolejka.filePath(QStringLiteral("run/cups.sock")).toUtf8());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("KestrinoFile")));
        QPrinter &drukarka = platform::SharedPrinter();
        // Printing goes natively to the private queue, starting in portrait.
        drukarka.setOutputFormat(QPrinter::NativeFormat);
        drukarka.setPrinterName(QStringLiteral("KestrinoFile"));
        drukarka.setPageOrientation(QPageLayout::Portrait);
        // The base SetUp runs last, so the main window starts with the printer already set.
        DrogaRejestru::SetUp();
    }
    void TearDown() override
    {
        // The main window goes before the scheduler it may still print to.
        DrogaRejestru::TearDown();
        if (uruchomiona)
            testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("stop"), kolejka.path()});
    }
    // Polls every 200 ms for up to a minute until the queue is empty and the output file is
    // non-empty; gives an empty string on timeout.
    QString CzekajNaWydruk()
    {
        const QString plik = kolejka.filePath(QStringLiteral("out/print.pdf"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            const testy::Wynik w = testy::uruchom(QStringLiteral("lpstat"), {QStringLiteral("-o"), QStringLiteral("KestrinoFile")});
            if (w.kod == 0 && w.wyjscie.trimmed().isEmpty() && QFileInfo(plik).size() > 0)
                return plik;
            QTest::qWait(200);
        }
        return {};
    }
    QTemporaryDir kolejka;
    bool uruchomiona = false;
};

TEST_F(DrogaDoDrukarki, ListaOdDrugiejStronyPrzezKolejke)
{
    // 1 + i % 3 / 2 * 2 gives 1, 1, 3 for i % 3 = 0, 1, 2, so every third order is a tax order;
    // dates cycle over 70 days from 1 January.
    for (int i = 0; i < 150; ++i)
        Dodaj(1 + i % 3 / 2 * 2, QStringLiteral("Odbiorca nr %1").arg(i), 10 + i, QDate(2026, 1, 1).addDays(i % 70));
    Klawisz(Qt::Key_F5);
    ASSERT_EQ(Wiersze(), 150);
    int stron = 0;
    testy::przyOknie("TfrmPreview", [&stron](QWidget *w) {
        auto *podglad = static_cast<TfrmPreview *>(w);
        stron = podglad->FStrony->LiczbaStron();
        podglad->PierwszaStrona();   // the first page
        podglad->NastepnaStrona();   // the next: page 2
        // Drukuj opens the range dialog modally; the zero-delay timer runs inside that dialog's
        // event loop, picks printing from the current page and prints.
        QTimer::singleShot(0, [podglad] {
            podglad->FOknoZakresu->FOdBiezacejRadio->setChecked(true);
            podglad->FOknoZakresu->FDrukujButton->click();
        });
        podglad->FDrukujButton->click();
        podglad->reject();
    });
    R()->FPasekFiltru->FDrukujListePrzycisk->click();
    // At least three pages, so printing from page 2 leaves a first and a last page to check.
    ASSERT_GE(stron, 3);
    // The printer is back in portrait after the landscape report.
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    const QString plik = CzekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    // Pages 2 to the last are printed: one page fewer than the preview.
    ASSERT_EQ(testy::liczbaStronPdf(plik), stron - 1);
    // The first printed page carries the footer of page 2 and the last one the footer of the final
    // page.
    EXPECT_TRUE(testy::pdftotext(plik, 1, 1, true).contains(QStringLiteral("-- Strona 2 z %1 --").arg(stron)));
    EXPECT_TRUE(testy::pdftotext(plik, stron - 1, stron - 1, true).contains(QStringLiteral("-- Strona %1 z %1 --").arg(stron)));
    EXPECT_FALSE(testy::pdftotext(plik).contains(QStringLiteral("-- Strona 1 z")));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

} // namespace
