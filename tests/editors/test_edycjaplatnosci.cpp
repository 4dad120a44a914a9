// The payment settlement dialog: the summary markup (escaped), the checks of
// the entries as a table, and the dialog driven offscreen over the list's
// current row of a real data file.
#include "editors/EdycjaPlatnosci.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/Text.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/TestZBaza.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds the row that the summary tests share. The recipient and title hold &, <, > and ", which
// the markup has to escape. The payer is three lines joined by CRLF, and the continuation of the
// payer is left empty.
_WierszPlatnosci wiersz()
{
    _WierszPlatnosci w;
    w.data_wystawienia = platform::dayNumber(QDate(2025, 3, 14));
    w.typ_dok = 1;
    w.wplata = 2;
    w.odbiorca = QStringLiteral("Żółw & <Syn>");
    w.odbiorca_cd = QStringLiteral("ul. Ćmy 5");
    w.zlec = QStringLiteral("Jan\r\nul. Długa 1\r\nŁódź");
    w.kwota = 1234.5;
    w.bnk_tytulem = QStringLiteral("FV \"1\"");
    return w;
}

// The expected markup is compared whole. The date prints as 14-03-2025. Document type 1 gives
// "Blankiet" and payment kind 2 gives "przelew". The amount 1234.5 prints as "1 234,50", with a
// space between digit groups and a comma before the decimals.
TEST(TekstDokumentu, ZnacznikiIDaneJakWpisane)
{
    // Each CRLF-separated part of the payer gets its own indented line. The empty continuation of
    // the payer still gets an indented empty line.
    const QString h = TekstDokumentu(wiersz());
    EXPECT_EQ(h, QStringLiteral("Data wystawienia:<IND x=\"100\">14-03-2025<BR>"
                                "Typ dokumentu:<IND x=\"100\">Blankiet<BR>"
                                "<IND x=\"100\">przelew<BR>"
                                "<BR>Odbiorca:<IND x=\"100\">Żółw &amp; &lt;Syn&gt;<BR>"
                                "<IND x=\"100\">ul. Ćmy 5<BR>"
                                "<BR>Zleceniodawca:<IND x=\"100\">Jan<BR>"
                                "<IND x=\"100\">ul. Długa 1<BR>"
                                "<IND x=\"100\">Łódź<BR>"
                                "<IND x=\"100\"><BR>"
                                "<BR><BR>Do zapłaty: <IND x=\"150\">1 234,50<BR>"
                                "<BR>Tytułem: <IND x=\"150\">FV &quot;1&quot;<BR>"
                                "<IND x=\"150\"><BR>"));
    // The label shows the names as typed.
    const QString tekst = platform::htmlPlainText(h);
    // Converting the markup to plain text turns &amp;, &lt;, &gt; and &quot; back into the typed
    // characters.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Żółw & <Syn>")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("FV \"1\"")));
}

// Document type 3 leaves out the "Typ dokumentu" line, and kind 1 prints as "wpłata gotówkowa". An
// empty payer adds no lines, so the continuation "jedyna" is the only line after "Zleceniodawca:".
// Type 2 then brings the line back, reading "ZUS".
TEST(TekstDokumentu, RodzajeBezLiniiTypu)
{
    _WierszPlatnosci w = wiersz();
    w.typ_dok = 3;
    w.wplata = 1;
    w.zlec.clear();
    w.zlec_cd = QStringLiteral("jedyna");
    const QString h = TekstDokumentu(w);
    EXPECT_FALSE(h.contains(QStringLiteral("Typ dokumentu")));
    EXPECT_TRUE(h.contains(QStringLiteral("<IND x=\"100\">wpłata gotówkowa<BR>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<BR>Zleceniodawca:<IND x=\"100\">jedyna<BR><BR><BR>Do")));
    w.typ_dok = 2;
    EXPECT_TRUE(TekstDokumentu(w).contains(QStringLiteral("Typ dokumentu:<IND x=\"100\">ZUS<BR>")));
}

// Each entry in the table below describes one call to CzytajPlatnosc. When wynik is set, the call
// must succeed with that amount. Otherwise it must fail with exactly the message in blad.
struct Wpis {
    const char *nazwa;
    const char *kwota;
    // zData decides whether any date is passed at all. When zData is false, data is ignored.
    QDate data;        // invalid = the picker shows "brak"
    bool zData;
    std::optional<double> wynik;
    const char *blad;
};
// Gives gtest the case name to print for a failing parameter, instead of a dump of the struct's
// bytes.
void PrintTo(const Wpis &w, std::ostream *os) { *os << w.nazwa; }

class CzytajPlatnosc_ : public ::testing::TestWithParam<Wpis> {};

TEST_P(CzytajPlatnosc_, Przypadek)
{
    const Wpis &p = GetParam();
    // The date goes in only when zData is set, so the entries without a date pass std::nullopt.
    const auto w = CzytajPlatnosc(QString::fromUtf8(p.kwota), p.zData ? std::optional<QDate>(p.data) : std::nullopt,
                                  QStringLiteral("uwagi"));
    // On success, the parsed payment carries a date exactly when one was passed, and the error
    // text is empty.
    if (p.wynik) {
        ASSERT_TRUE(w.platnosc.has_value()) << w.blad.toStdString();
        EXPECT_DOUBLE_EQ(w.platnosc->kwota, *p.wynik);
        EXPECT_EQ(w.platnosc->data.has_value(), p.zData);
        EXPECT_TRUE(w.blad.isEmpty());
    } else {
        // On failure, no payment is returned, and the message is compared character for character.
        EXPECT_FALSE(w.platnosc.has_value());
        EXPECT_EQ(w.blad, QString::fromUtf8(p.blad));
    }
}

// Both an empty field and "0,00" read as 0. Grouping spaces and either "," or "." as the decimal
// mark are accepted. An amount above the document's total, such as 99999, is accepted here.
// Letters and a second comma give the format message. A negative amount, and anything above 999
// 999 999,99 (for example "1e12"), each have their own message. A date that QDate cannot hold,
// such as 30 February, is rejected, and so is a date before 1900.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CzytajPlatnosc_,
    ::testing::Values(
        Wpis{"Zero", "0,00", {}, false, 0.0, ""},
        Wpis{"Pusta", "", {}, false, 0.0, ""},
        Wpis{"ZGrupami", "1 234,56", QDate(2025, 5, 1), true, 1234.56, ""},
        Wpis{"Kropka", "12.5", QDate(2025, 5, 1), true, 12.5, ""},
        Wpis{"WiecejNizWDokumencie", "99999", {}, false, 99999.0, ""},
        Wpis{"Litery", "12zł", {}, false, std::nullopt, "Błędna wartość w polu [Zapłacono]. Wpisz kwotę, np. 1 234,50"},
        Wpis{"DwaPrzecinki", "1,2,3", {}, false, std::nullopt, "Błędna wartość w polu [Zapłacono]. Wpisz kwotę, np. 1 234,50"},
        Wpis{"Ujemna", "-5", {}, false, std::nullopt, "Kwota wpłaty nie może być ujemna."},
        Wpis{"ZaDuza", "1e12", {}, false, std::nullopt, "Kwota wpłaty jest za duża (najwyżej 999 999 999,99)."},
        Wpis{"DataNiemozliwa", "1", QDate(2025, 2, 30), true, std::nullopt, "Błędna data wpłaty. Wybierz datę z kalendarza."},
        Wpis{"DataPrzed1900", "1", QDate(1899, 12, 31), true, std::nullopt, "Błędna data wpłaty. Wybierz datę z kalendarza."}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// The dialog over the list's current row.
class OknoPlatnosci : public testy::TestZBaza {
protected:
    // The clock is fixed at 10 June 2025, so "today" is known in every test. The one order
    // inserted here is 500 to pay, with nothing paid yet and a null payment date and remark. Its
    // recipient holds markup characters and its payer has three CRLF lines. The list is opened
    // with dozap = kwota - wplata_kwota before the dialog is created, so the dialog reads this
    // order as the current row.
    void SetUp() override
    {
        testy::TestZBaza::SetUp();
        platform::setNow(QDateTime(QDate(2025, 6, 10), QTime(10, 0)));
        ASSERT_TRUE(dm->WykonajSQL(
            QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, zlec, zlec_cd, kwota, "
                           "wplata_kwota, wplata_data, wplata_uwagi, bnk_tytulem) values (1, 2, %1, 'A<b>&c', "
                           "'X\r\nY\r\nZ', '', 500, 0, null, null, 'T')")
                .arg(platform::dayNumber(QDate(2025, 3, 1))),
            false));
        dm->Przelewy.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1) "));
        dm->Przelewy.open();
        okno = new TFormEdycjaPlatnosci;
    }
    // The dialog is destroyed before the fixed clock is cleared and the database is torn down.
    void TearDown() override
    {
        delete okno;
        platform::setNow(std::nullopt);
        testy::TestZBaza::TearDown();
    }
    TFormEdycjaPlatnosci *okno = nullptr;
};

// For an order that has never been paid, the dialog shows "0,00", no date ("brak") and an empty
// remark. Saving without changes must leave the stored null date and null remark as they are.
TEST_F(OknoPlatnosci, NigdyNieZaplaconyZapisBezZmian)
{
    okno->show();
    EXPECT_EQ(okno->FZaplaconoEdit->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(okno->BrakDaty());
    EXPECT_EQ(okno->FDataWplatyEdit->text(), QStringLiteral("brak"));
    EXPECT_TRUE(okno->FUwagiMemo->toPlainText().isEmpty());
    EXPECT_TRUE(okno->FDaneDokumentu->plainText().contains(QStringLiteral("A<b>&c")));
    // Three payer lines and a fourth, empty one.
    EXPECT_EQ(okno->FDaneDokumentu->text().count(QStringLiteral("<IND x=\"100\">")), 3 + 2 + 4);
    okno->FZapiszButton->click();
    // A result of 1 means the dialog was accepted by the save.
    EXPECT_EQ(okno->result(), 1);
    EXPECT_DOUBLE_EQ(okno->NowaWplata, 0.0);
    EXPECT_FALSE(okno->JestDataWplaty);
    EXPECT_TRUE(okno->Uwagi.isEmpty());
    // Nothing changed, nothing written: the remark stored as none stays so.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where wplata_data is null and wplata_kwota = 0 "
                                     "and wplata_uwagi is null")),
              1);
}

// "Wpłacono całość" copies the amount still due, 500 - 0 = 500, into the amount field and leaves
// the date unchanged.
TEST_F(OknoPlatnosci, CaloscDataIUwagi)
{
    okno->show();
    okno->FCaloscButton->click();
    EXPECT_EQ(okno->FZaplaconoEdit->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(okno->BrakDaty());   // the date stays as it was
    okno->FDataWplatyEdit->setDate(QDate(2025, 6, 1));
    EXPECT_FALSE(okno->BrakDaty());
    EXPECT_EQ(okno->FDataWplatyEdit->text(), QStringLiteral("01-06-2025"));
    // The remark field holds at most 250 characters, so 300 typed characters are cut to 250. That
    // length is what gets stored.
    okno->FUwagiMemo->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(okno->FUwagiMemo->toPlainText().size(), 250);
    okno->FZapiszButton->click();
    EXPECT_EQ(okno->result(), 1);
    EXPECT_DOUBLE_EQ(okno->NowaWplata, 500.0);
    EXPECT_TRUE(okno->JestDataWplaty);
    EXPECT_EQ(okno->DataWplaty, QDate(2025, 6, 1));
    // The date is stored as the day number of 1 June 2025.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where wplata_kwota = 500 and wplata_data = %1 and "
                                    "length(wplata_uwagi) = 250")
                         .arg(platform::dayNumber(QDate(2025, 6, 1)))),
              1);

    // Shown again: the stored date shows; "Usuń datę wpłaty" clears it.
    okno->hide();
    // Showing the dialog again reloads it from the current row, so the amount, date and remark
    // just saved appear.
    okno->show();
    EXPECT_FALSE(okno->BrakDaty());
    EXPECT_EQ(okno->FDataWplatyEdit->date(), QDate(2025, 6, 1));
    EXPECT_EQ(okno->FZaplaconoEdit->text(), QStringLiteral("500,00"));
    // Removing the date and then saving stores no payment date.
    okno->FUsunDateButton->click();
    EXPECT_EQ(okno->FDataWplatyEdit->text(), QStringLiteral("brak"));
    okno->FZapiszButton->click();
    EXPECT_FALSE(okno->JestDataWplaty);
}

TEST_F(OknoPlatnosci, WyborDatyPrzyBrakuPokazujeDate)
{
    okno->show();
    ASSERT_TRUE(okno->BrakDaty());
    // The day kept underneath (today) picked in the calendar: no change of the date, yet it shows.
    emit okno->FDataWplatyEdit->calendarWidget()->clicked(QDate(2025, 6, 10));
    EXPECT_FALSE(okno->BrakDaty());
    EXPECT_EQ(okno->FDataWplatyEdit->text(), QStringLiteral("10-06-2025"));
    okno->FUsunDateButton->click();
    // An arrow key first shows the date kept underneath.
    QTest::keyClick(okno->FDataWplatyEdit, Qt::Key_Up);
    EXPECT_EQ(okno->FDataWplatyEdit->text(), QStringLiteral("10-06-2025"));
    // The date revealed by the arrow key counts as a chosen date, so the save keeps 10 June.
    okno->FZapiszButton->click();
    EXPECT_TRUE(okno->JestDataWplaty);
    EXPECT_EQ(okno->DataWplaty, QDate(2025, 6, 10));
}

// Removing the validator lets text reach the field that typing could not produce. NowaWplata is
// set to 7 beforehand to show that a refused save leaves it untouched. The only message recorded
// is the format error, and the dialog stays open.
TEST_F(OknoPlatnosci, BlednaKwotaKomunikatIZostaje)
{
    okno->show();
    okno->FZaplaconoEdit->setValidator(nullptr);   // text pasted past the entry's own filter
    okno->FZaplaconoEdit->setText(QStringLiteral("12,3,4"));
    okno->NowaWplata = 7;
    okno->FZapiszButton->click();
    EXPECT_EQ(komunikaty, QStringList{QString::fromUtf8("Błędna wartość w polu [Zapłacono]. Wpisz kwotę, np. 1 234,50")});
    EXPECT_TRUE(okno->isVisible());
    EXPECT_DOUBLE_EQ(okno->NowaWplata, 7.0);
}

// The order already has 100 paid. ZaplaconoCalosc raises the paid amount to the full 500 and
// stores yesterday's date: fixed 10 June minus one day gives 9 June. Afterwards, the list's
// current row reads 0 still to pay.
TEST_F(OknoPlatnosci, ZaplaconoDzisiajCalaKwota)
{
    ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("update przelewy set wplata_kwota = 100"), false));
    dm->Przelewy.requery();
    ZaplaconoCalosc(dm->Przelewy, platform::today().addDays(-1));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where wplata_kwota = 500 and wplata_data = %1")
                         .arg(platform::dayNumber(QDate(2025, 6, 9)))),
              1);
    EXPECT_DOUBLE_EQ(dm->Przelewy[QStringLiteral("DoZaplaty")].asFloat(), 0.0);
}

} // namespace

namespace {

// "Wpłacono całość" keeps room between its caption and its border, as the
// dialog's other buttons do.
TEST_F(OknoPlatnosci, CaloscMaMiejsceWokolNapisu)
{
    // Waiting one millisecond lets the show and layout events run before any sizes are read. The
    // button must be at least 20 pixels wider than the width of its caption, and its whole
    // rectangle, mapped into the dialog's coordinates, must lie within the dialog.
    okno->show();
    QTest::qWait(1);
    const QPushButton *b = okno->FCaloscButton;
    const int napis = b->fontMetrics().horizontalAdvance(b->text());
    EXPECT_GE(b->width(), napis + 20) << b->width() << " for a caption of " << napis;
    EXPECT_TRUE(okno->rect().contains(QRect(b->mapTo(okno, QPoint(0, 0)), b->size())));
}

} // namespace

namespace {

// Another copy of the program (its own connection to the same data file)
// marks the order paid, deletes it or changes its title while this window is
// open with a typed amount and remark. A save that meets the other copy's
// change in the same columns is refused, and the window stays open with what
// was typed in it; a change of another column survives this window's save.
TEST_F(OknoPlatnosci, SaveAfterAnotherCopyChangedTheOrder)
{
    // Each case lists what copy B does, whether this window's save must be refused, and the stored
    // order afterwards. The stored order is written as amount paid, remark (or "(null)") and
    // title, separated by "|", or as "(brak)" when the row is gone.
    const struct {
        const char *opis;
        const char *kopiaB;   // what copy B does: "paid", or a statement
        bool odmowa;
        const char *potem;    // the order afterwards: amount paid | remark | title
    } przypadki[] = {
        {"paid in full there", "paid", true, "500|(null)|T"},
        {"deleted there", "delete from przelewy where idp = %1", true, "(brak)"},
        {"title changed there", "update przelewy set bnk_tytulem = 'Tytuł z kopii B' where idp = %1", false,
         "250|część wpłaty|Tytuł z kopii B"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case inserts a fresh order, takes its idp as the largest one, requeries the list
        // and makes that order current. The dialog, shared by all the cases, is then shown and
        // activated so that typed keys and clicks reach it.
        ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, "
                                                  "kwota, wplata_kwota, bnk_tytulem) values (1, 2, %1, 'Odbiorca', 500, "
                                                  "0, 'T')")
                                       .arg(platform::dayNumber(QDate(2025, 3, 1))),
                                   false));
        const qint64 idp = liczba(QStringLiteral("select max(idp) from przelewy"));
        dm->Przelewy.requery();
        ASSERT_TRUE(dm->Przelewy.locate(QStringLiteral("idp"), idp));
        okno->show();
        QApplication::setActiveWindow(okno);
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno));

        // Copy B, with the order already on this window's screen.
        TDataModuleFak kopiaB;
        kopiaB.Baza.open(plik, DomyslneHasloBazy());
        if (QString::fromLatin1(p.kopiaB) == QLatin1String("paid")) {
            kopiaB.Przelewy.open();
            ASSERT_TRUE(kopiaB.Przelewy.locate(QStringLiteral("idp"), idp));
            ZaplaconoCalosc(kopiaB.Przelewy, QDate(2025, 6, 9));
        } else {
            ASSERT_TRUE(kopiaB.WykonajSQL(QString::fromUtf8(p.kopiaB).arg(idp), false));
        }

        // The amount and remark are typed key by key. The message list is cleared so that only
        // what this save reports is checked.
        testy::Wpisz(okno->FZaplaconoEdit, QStringLiteral("250"));
        testy::Wpisz(okno->FUwagiMemo, QStringLiteral("część wpłaty"));
        komunikaty.clear();
        QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
        // When the save is refused, the conflict message is shown once and the window stays open.
        // The typed amount appears formatted as "250,00", and the remark is unchanged. The window
        // is then closed with "Zamknij".
        if (p.odmowa) {
            EXPECT_EQ(komunikaty, QStringList(platform::conflictMessage()));
            EXPECT_TRUE(okno->isVisible());
            EXPECT_EQ(okno->FZaplaconoEdit->text(), QStringLiteral("250,00"));
            EXPECT_EQ(okno->FUwagiMemo->toPlainText(), QStringLiteral("część wpłaty"));
            okno->FZamknijButton->click();
        } else {
            EXPECT_EQ(komunikaty, QStringList());
            EXPECT_FALSE(okno->isVisible());
            EXPECT_EQ(okno->result(), 1);
        }
        EXPECT_FALSE(okno->isVisible());
        // The stored row is read back through a query. "(brak)" stays if no row with this idp
        // remains. In the paid case, "500|(null)|T" shows that copy B's full payment survived and
        // this window's 250 and remark were not written. In the title case, this window's amount
        // and remark are stored next to copy B's new title.
        QString potem = QStringLiteral("(brak)");
        if (dm->WykonajSQL(QStringLiteral("select * from przelewy where idp = %1").arg(idp), true)
            && !dm->Zapytanie.isEmpty()) {
            platform::Dataset &q = dm->Zapytanie;
            potem = QString::number(q[QStringLiteral("wplata_kwota")].asFloat()) + QLatin1Char('|')
                    + (q[QStringLiteral("wplata_uwagi")].isNull() ? QStringLiteral("(null)")
                                                                   : q[QStringLiteral("wplata_uwagi")].asString())
                    + QLatin1Char('|') + q[QStringLiteral("bnk_tytulem")].asString();
        }
        EXPECT_EQ(potem, QString::fromUtf8(p.potem));
    }
}

// A recipient, address or title too long for the summary's frame ends inside
// the frame with "…" after its last whole letter, at the window's fixed size;
// the short lines show whole.
TEST_F(OknoPlatnosci, LongTextsEndInsideTheFrameWithAnEllipsis)
{
    // All three texts are at least 100 characters long, so none of them can fit in the frame.
    const QString odbiorca = QStringLiteral("Przedsiębiorstwo Wodociągów i Kanalizacji Żółwia Góra spółka z ograniczoną "
                                            "odpowiedzialnością – oddział w Łodzi");
    const QString adres = QStringLiteral("ul. Generała Władysława Andersa 125 lok. 14, budynek C, wejście od podwórza "
                                         "przez bramę, 90-001 Łódź-Bałuty");
    const QString tytul = QStringLiteral("Faktura VAT nr FV/2025/06/000123 za dostawę wody i odprowadzanie ścieków w "
                                         "okresie od 01-05-2025 do 31-05-2025");
    ASSERT_GE(odbiorca.size(), 100);
    ASSERT_GE(adres.size(), 100);
    ASSERT_GE(tytul.size(), 100);
    // The update has no where clause, so it changes every row, including the order from SetUp.
    ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("update przelewy set odbiorca = '%1', odbiorca_cd = '%2', bnk_tytulem = '%3'")
                                   .arg(odbiorca, adres, tytul),
                               false));
    dm->Przelewy.requery();
    okno->show();
    // The label is measured only after one round of events, once the window has its fixed size.
    QTest::qWait(1);
    const platform::HtmlLabel *etykieta = okno->FDaneDokumentu;
    // The label lies inside its frame.
    const QWidget *ramka = etykieta->parentWidget();
    EXPECT_TRUE(ramka->contentsRect().contains(etykieta->geometry()));
    // The markup is parsed into runs, and the runs are matched one to one with the label's
    // placements, so both lists must have the same length.
    const QList<platform::HtmlRun> fragmenty = platform::parseHtmlMarkup(etykieta->text());
    const QList<platform::HtmlLabel::Placement> gdzie = etykieta->placements();
    ASSERT_EQ(fragmenty.size(), gdzie.size());
    int skrocone = 0;
    for (int i = 0; i < gdzie.size(); ++i) {
        const QString &caly = fragmenty.at(i).text;
        const QString &widac = gdzie.at(i).text;
        // Every placed run, whole or shortened, must end at least 2 pixels before the label's
        // right edge.
        EXPECT_LE(gdzie.at(i).right, etykieta->width() - 2) << caly.toStdString();
        if (caly == odbiorca || caly == adres || caly == tytul) {
            ++skrocone;
            // A shortened text must end in "…". What precedes the ellipsis must be the start of
            // the full text, and it must be at least 30 characters long counting the ellipsis.
            ASSERT_TRUE(widac.endsWith(QStringLiteral("…"))) << widac.toStdString();
            // A whole start of the text, long enough to read.
            EXPECT_TRUE(caly.startsWith(widac.chopped(1))) << widac.toStdString();
            EXPECT_GE(widac.size(), 30) << widac.toStdString();
        } else {
            EXPECT_EQ(widac, caly);
        }
    }
    // Exactly the recipient, the address and the title are shortened. Every other run shows in
    // full.
    EXPECT_EQ(skrocone, 3);
}

} // namespace
