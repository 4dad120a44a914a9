// The contractor register over a real data file, driven offscreen: filter,
// sort, the delete commands with their questions, the web page, CSV export
// and the picker mode that other windows use.
#include "platform/Codepage.h"
#include "platform/Opener.h"
#include "platform/Text.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcaEdycja.h"
#include "registers/NabywcyLista.h"
#include "registers/PlikCSV.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/BazaKontrahentow.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Naglowek.h"
#include "tests/support/OknaModalne.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using platform::Button;

// Each case sets the four filter fields and the exact condition WarunekNabywcow must build. An
// empty field adds no clause and the base is "(1=1) " with its trailing space. Name looks in
// KONTRAHENT or KONTRAHENTS, and address looks in ADRES1 or ADRES2. Clauses follow the order name,
// NIP, group, address whatever is filled. An apostrophe is doubled, so A'B becomes '%A''B%'.
TEST(WarunekNabywcow, ClausesInTheirOrderAndQuoted)
{
    struct Przypadek {
        QString nazwa, nip, grupa, adres, warunek;
    } przypadki[] = {
        {"", "", "", "", "(1=1) "},
        {"kow", "", "A", "",
         "(1=1)  and (KONTRAHENT like '%kow%' or KONTRAHENTS like '%kow%') and  grupa like '%A%'"},
        {"A'B", "", "", "", "(1=1)  and (KONTRAHENT like '%A''B%' or KONTRAHENTS like '%A''B%')"},
        {"", "123", "", "Łódź", "(1=1)  and  NIP like '%123%' and (ADRES1 like '%Łódź%' or ADRES2 like '%Łódź%') "},
        {"x", "1", "g", "a",
         "(1=1)  and (KONTRAHENT like '%x%' or KONTRAHENTS like '%x%') and  NIP like '%1%' and  grupa like '%g%'"
         " and (ADRES1 like '%a%' or ADRES2 like '%a%') "},
    };
    // Each row is compared as a whole string, spacing included, so a change to any separator shows
    // up here.
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(WarunekNabywcow(p.nazwa, p.nip, p.grupa, p.adres), p.warunek);
    // With no sort text the query falls back to name order. A given sort text is appended exactly
    // as passed, leading space and all.
    EXPECT_EQ(ZapytanieNabywcow(QStringLiteral("(1=1) "), QString()),
              QStringLiteral("select * from SL_KONTRAHENT where (1=1)  order by KONTRAHENT"));
    EXPECT_EQ(ZapytanieNabywcow(QStringLiteral("(1=1) "), QStringLiteral(" order by NIP desc")),
              QStringLiteral("select * from SL_KONTRAHENT where (1=1)  order by NIP desc"));
}

TEST(AdresWWW, OnlyHttpAndHttpsWithAHost)
{
    for (const char *dobry : {"http://firma.pl", "https://www.firma.pl/o-nas?x=1", "HTTPS://FIRMA.PL"})
        EXPECT_TRUE(JestAdresemWWW(QString::fromLatin1(dobry))) << dobry;
    for (const char *zly : {"www.firma.pl", "file:///etc/passwd", "/etc/passwd", "javascript:alert(1)", "ftp://firma.pl",
                            "http://", "mailto:a@b.pl", ""})
        EXPECT_FALSE(JestAdresemWWW(QString::fromLatin1(zly))) << zly;
}

// What the register hands to the browser: an address written without its
// scheme gets http:// when it starts with "www."; nothing else gets one.
TEST(AdresWWW, WwwGetsHttpAndEverythingElseWithoutASchemeIsRefused)
{
    const struct {
        const char *www, *otwierany;
    } przypadki[] = {
        {"www.firma.pl", "http://www.firma.pl"},
        {"  WWW.Firma.pl/o-nas?x=1 ", "http://WWW.Firma.pl/o-nas?x=1"},
        {"https://firma.pl", "https://firma.pl"},
        {"http://www.firma.pl", "http://www.firma.pl"},
        {"firma.pl", ""},
        {"wwwfirma.pl", ""},
        {"www.firma .pl", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"ftp://www.firma.pl", ""},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(AdresStronyWWW(QString::fromLatin1(p.www)), QString::fromLatin1(p.otwierany)) << p.www;
}

// Fixture with three contractors in the test data file and the register window shown in browse
// mode. Addresses sent to the system opener are recorded here instead of opened.
class Rejestr : public testy::BazaKontrahentow {
protected:
    void SetUp() override
    {
        testy::BazaKontrahentow::SetUp();
        a = Dodaj({{"KONTRAHENT", QStringLiteral("Łódzka Spółka Wodna")}, {"KONTRAHENTS", QStringLiteral("ŁSW")},
                   {"GRUPA", QStringLiteral("Dostawcy")}, {"NIP", QStringLiteral("1234563218")},
                   {"ADRES1", QStringLiteral("90-001 Łódź")}, {"ADRES2", QStringLiteral("ul. Piotrkowska 1")},
                   {"WWW", QStringLiteral("https://lsw.example.pl")}, {"EMAIL", QStringLiteral("biuro@lsw.pl")}});
        b = Dodaj({{"KONTRAHENT", QStringLiteral("Żabka Gęś")}, {"KONTRAHENTS", QStringLiteral("ŻG")},
                   {"GRUPA", QStringLiteral("Odbiorcy")}, {"ADRES1", QStringLiteral("00-950 Warszawa")},
                   {"WWW", QStringLiteral("www.zabka.pl")}});
        c = Dodaj({{"KONTRAHENT", QStringLiteral("Adam Kowalski")}, {"KONTRAHENTS", QStringLiteral("Kowal")},
                   {"GRUPA", QStringLiteral("Dostawcy")}, {"ADRES2", QStringLiteral("ul. Łąkowa 3")}});
        // Sort text, filter and picker mode are reset so each test starts in name order,
        // unfiltered and browsing.
        okno = FormBazaNabywcow();
        okno->Sortowanie.clear();
        okno->UsunFiltr();
        okno->UstawTrybWyboru(false);
        okno->show();
        // The handler returned here is the one in place before; TearDown puts it back. The lambda
        // records each address and reports success, so no browser starts.
        otwarte = platform::setOpenHandler([this](const QString &t) {
            otwarteAdresy << t;
            return true;
        });
    }
    void TearDown() override
    {
        platform::setOpenHandler(otwarte);
        okno->hide();
        testy::BazaKontrahentow::TearDown();
    }
    // Counts the rows the grid shows, so it follows the current filter rather than the table.
    int Wiersze() const { return okno->FSiatka->model()->rowCount(); }
    QString Komorka(int wiersz, int kolumna) const
    {
        return okno->FSiatka->model()->index(wiersz, kolumna).data().toString();
    }
    // Collects the names from column 4, whose caption is "Nazwa nabywcy", top to bottom in grid
    // order.
    QStringList Nazwy() const
    {
        QStringList l;
        for (int i = 0; i < Wiersze(); ++i)
            l << Komorka(i, 4);
        return l;
    }
    // Types into a field as the keyboard would: focus, text keys, then Enter.
    void Wpisz(QWidget *pole, const QString &tekst)
    {
        // Focus only becomes the application's focus widget inside the active window, so the
        // window is activated first.
        QApplication::setActiveWindow(okno);
        pole->setFocus();
        QWidget *cel = QApplication::focusWidget();
        // Focus may land on the field itself or on a widget that contains it. Anything else would
        // send the keys to the wrong place.
        ASSERT_TRUE(cel == pole || (cel && cel->isAncestorOf(pole)));
        testy::Pisz(pole, tekst);
        // The filter is applied on Enter, not on each key, so the tests read the grid only after
        // this.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A double click as the mouse gives it: press and release, then the second press.
    void Dwuklik(const QPoint &p)
    {
        QTest::mouseClick(okno->FSiatka->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(okno->FSiatka->viewport(), Qt::LeftButton, {}, p);
    }
    void DwuklikWiersza(int wiersz)
    {
        QTableView *s = okno->FSiatka;
        // The centre of the row's name cell, in viewport coordinates, which is where the mouse
        // events are sent.
        Dwuklik(s->visualRect(s->model()->index(wiersz, 4)).center());
    }
    void KliknijNaglowek(int kolumna)
    {
        QHeaderView *h = okno->FSiatka->horizontalHeader();
        // 5 pixels into the section from its left edge and 5 down, so the click stays inside that
        // column's caption.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(kolumna) + 5, 5));
    }
    void ZaznaczWiersze(int od, int doWiersza)
    {
        // Sets the current row to the first row of the range; the range then covers columns 0–14,
        // all 15 columns. ClearAndSelect drops any earlier selection.
        okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(od, 1));
        okno->FSiatka->selectionModel()->select(
            QItemSelection(okno->FSiatka->model()->index(od, 0), okno->FSiatka->model()->index(doWiersza, 14)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Ids returned by Dodaj, used to check which rows a delete removed.
    qint64 a = 0, b = 0, c = 0;
    TFormBazaNabywcow *okno = nullptr;
    QStringList otwarteAdresy;
    platform::OpenHandler otwarte;
};

// Three rows sorted by name with Polish letters in alphabet order. Komorka(1, 12) is a, which has
// no default amount, so the cell is empty rather than 0.
TEST_F(Rejestr, ListsInNameOrderWithTheGridsColumns)
{
    ASSERT_EQ(Wiersze(), 3);
    EXPECT_EQ(Nazwy(), (QStringList{"Adam Kowalski", "Łódzka Spółka Wodna", "Żabka Gęś"}));
    EXPECT_EQ(okno->FSiatka->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nazwa nabywcy"));
    EXPECT_EQ(okno->FSiatka->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Kod, poczta"));
    EXPECT_EQ(Komorka(1, 6), QStringLiteral("90-001 Łódź"));
    EXPECT_EQ(okno->FSiatka->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Ulica"));
    EXPECT_EQ(Komorka(1, 7), QStringLiteral("ul. Piotrkowska 1"));
    EXPECT_TRUE(Komorka(1, 12).isEmpty()); // no default amount
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kartoteka osób / firm"));
}

// Each caption from column 1 on must fit its section as the header draws it; column 0's caption is
// not checked.
TEST_F(Rejestr, EveryColumnCaptionReadsWhole)
{
    QHeaderView *h = okno->FSiatka->horizontalHeader();
    const QAbstractItemModel *m = okno->FSiatka->model();
    ASSERT_EQ(m->columnCount(), 15);
    for (int k = 1; k < m->columnCount(); ++k) {
        const QString tekst = m->headerData(k, Qt::Horizontal).toString();
        EXPECT_LE(testy::SzerokoscNaglowka(h, tekst), h->sectionSize(k)) << tekst.toStdString();
    }
    // The columns whose captions fit keep their widths.
    EXPECT_EQ(h->sectionSize(4), 220); // "Nazwa nabywcy"
    EXPECT_EQ(h->sectionSize(1), 50);  // "ID"
}

// Matching ignores case for Polish letters too: "SPÓŁKA" finds "Spółka" and "ŁĄK" finds "Łąkowa".
// The NIP clause matches a substring, "6321" inside 1234563218. Each field is cleared before the
// next is typed, since Enter applies every field at once.
TEST_F(Rejestr, FilterWithPolishLettersInEitherCase)
{
    Wpisz(okno->FNazwaEdit, QStringLiteral("SPÓŁKA"));
    EXPECT_EQ(Nazwy(), QStringList{QStringLiteral("Łódzka Spółka Wodna")});
    okno->FNazwaEdit->clear();
    Wpisz(okno->FNazwaEdit, QStringLiteral("żab"));
    EXPECT_EQ(Nazwy(), QStringList{QStringLiteral("Żabka Gęś")});
    okno->FNazwaEdit->clear();
    // Address looks in both address columns.
    Wpisz(okno->FAdresEdit, QStringLiteral("ŁĄK"));
    EXPECT_EQ(Nazwy(), QStringList{QStringLiteral("Adam Kowalski")});
    okno->FAdresEdit->clear();
    Wpisz(okno->FNipEdit, QStringLiteral("6321"));
    EXPECT_EQ(Nazwy(), QStringList{QStringLiteral("Łódzka Spółka Wodna")});
    okno->FNipEdit->clear();
    // The group is typed into the combo's line edit. The condition keeps the text as typed, and
    // matching still finds "Dostawcy".
    Wpisz(okno->FGrupaCombo->lineEdit(), QStringLiteral("dostawcy"));
    EXPECT_EQ(Nazwy(), (QStringList{"Adam Kowalski", "Łódzka Spółka Wodna"}));
    EXPECT_TRUE(okno->Warunek.contains(QStringLiteral("grupa like '%dostawcy%'")));
    // An apostrophe is a letter of the pattern, not the end of the SQL text.
    okno->FGrupaCombo->setEditText(QString());
    Wpisz(okno->FNazwaEdit, QStringLiteral("O'Brien"));
    EXPECT_EQ(Wiersze(), 0);

    // UsunFiltr empties the fields, puts the condition back to the base "(1=1) " and shows all
    // three rows.
    okno->UsunFiltr();
    EXPECT_EQ(Wiersze(), 3);
    EXPECT_TRUE(okno->FNazwaEdit->text().isEmpty());
    EXPECT_EQ(okno->Warunek, QStringLiteral("(1=1) "));
}

// WczytajGrupy lists each group once, in this order, although "Dostawcy" is on two records.
TEST_F(Rejestr, GroupListOffersEveryGroupAndFiltersOnChoice)
{
    okno->WczytajGrupy();
    QStringList grupy;
    for (int i = 0; i < okno->FGrupaCombo->count(); ++i)
        grupy << okno->FGrupaCombo->itemText(i);
    EXPECT_EQ(grupy, (QStringList{"Dostawcy", "Odbiorcy"}));
    // Item 1 is "Odbiorcy". Its activation filters straight away with no Enter, leaving b alone.
    emit okno->FGrupaCombo->activated(1);
    EXPECT_EQ(Nazwy(), QStringList{QStringLiteral("Żabka Gęś")});
}

// The click on column 3 sorts by short name ascending: Kowal, ŁSW, ŻG gives c, a, b. A second
// click on the same column turns the sort to descending.
TEST_F(Rejestr, HeaderClickSortsAndTurnsTheOrderAndSurvivesClearFilter)
{
    KliknijNaglowek(3); // Skrót nazwy
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by KONTRAHENTS asc"));
    EXPECT_EQ(Nazwy(), (QStringList{"Adam Kowalski", "Łódzka Spółka Wodna", "Żabka Gęś"}));
    KliknijNaglowek(3);
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by KONTRAHENTS desc"));
    EXPECT_EQ(Nazwy(), (QStringList{"Żabka Gęś", "Łódzka Spółka Wodna", "Adam Kowalski"}));
    // Clearing the filter keeps the sort text, so the list stays descending.
    okno->UsunFiltr();
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by KONTRAHENTS desc"));
    EXPECT_EQ(Nazwy().constFirst(), QStringLiteral("Żabka Gęś"));
    // The ID column sorts on IDK; a was added first, so it heads the list.
    KliknijNaglowek(1); // ID
    EXPECT_EQ(okno->Sortowanie, QStringLiteral(" order by IDK asc"));
    EXPECT_EQ(Komorka(0, 1), QString::number(a));
}

// Row 2 is b. The button click and the action lead to the same question. "No" leaves all three
// records, and "Yes" removes b alone.
TEST_F(Rejestr, DeleteOneAsksAndOnlyYesDeletes)
{
    okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(2, 1));
    odpowiedzi = {Button::No};
    QTest::mouseClick(okno->FUsunPrzycisk, Qt::LeftButton);
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Czy chcesz usunąć wybraną pozycję?"));
    EXPECT_EQ(Liczba(), 3);
    odpowiedzi = {Button::Yes};
    okno->FUsunAkcja->trigger();
    EXPECT_EQ(Liczba(), 2);
    EXPECT_EQ(Liczba(QStringLiteral("IDK=%1").arg(b)), 0);
    EXPECT_EQ(Nazwy(), (QStringList{"Adam Kowalski", "Łódzka Spółka Wodna"}));
}

// "Cancel" deletes nothing, like "No". "Yes" deletes both "Dostawcy" rows, a and c, leaving only
// b.
TEST_F(Rejestr, DeleteAllMatchingTheFilter)
{
    Wpisz(okno->FGrupaCombo->lineEdit(), QStringLiteral("Dostawcy"));
    odpowiedzi = {Button::Cancel};
    okno->FUsunFiltrowaneAkcja->trigger();
    EXPECT_EQ(Liczba(), 3);
    odpowiedzi = {Button::Yes};
    okno->FUsunFiltrowaneAkcja->trigger();
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Czy chcesz usunąć wszystkie pozycje, którzy znajdują się na liście?"));
    EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")), QStringList{QStringLiteral("Żabka Gęś")});
    // The filter is cleared afterwards and the list shows what is left.
    EXPECT_TRUE(okno->FGrupaCombo->currentText().isEmpty());
    EXPECT_EQ(Wiersze(), 1);
}

// Zenon sorts before Żabka, and the filter "a" leaves c, a and b. Rows 0–1, c and a, are selected.
// "No" keeps all four records; "Yes" deletes exactly those two, leaving b and d in id order.
TEST_F(Rejestr, DeleteSelectedRowsDeletesExactlyThem)
{
    const qint64 d = Dodaj({{"KONTRAHENT", QStringLiteral("Zenon")}});
    okno->UsunFiltr();
    ASSERT_EQ(Nazwy(), (QStringList{"Adam Kowalski", "Łódzka Spółka Wodna", "Zenon", "Żabka Gęś"}));
    Wpisz(okno->FNazwaEdit, QStringLiteral("a")); // every row has an a but Zenon
    ZaznaczWiersze(0, 1);
    odpowiedzi = {Button::No};
    okno->FUsunZaznaczoneAkcja->trigger();
    EXPECT_EQ(Liczba(), 4);
    odpowiedzi = {Button::Yes};
    okno->FUsunZaznaczoneAkcja->trigger();
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?"));
    EXPECT_EQ(Kolumna(QStringLiteral("IDK")), (QStringList{QString::number(b), QString::number(d)}));
    EXPECT_TRUE(okno->FNazwaEdit->text().isEmpty());
    EXPECT_EQ(Wiersze(), 2);
}

// Enter on either bulk delete's question answers "Nie", as for the single delete.
TEST_F(Rejestr, BulkDeletesAnswerEnterWithNo)
{
    // Each question is recorded, and the answer is its default button, as Enter would give.
    QList<platform::Message> pytania;
    komunikaty.odpowiedz = [&pytania](const platform::Message &m) {
        pytania << m;
        return m.defaultButton; // what Enter gives
    };
    // All three rows are selected, so every command has something to act on and asks its question;
    // the order of triggers fixes the order in pytania.
    ZaznaczWiersze(0, 2);
    okno->FUsunZaznaczoneAkcja->trigger();
    okno->FUsunFiltrowaneAkcja->trigger();
    okno->FUsunAkcja->trigger();
    ASSERT_EQ(pytania.size(), 3);
    EXPECT_EQ(pytania[0].text, QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?"));
    EXPECT_EQ(pytania[1].text, QStringLiteral("Czy chcesz usunąć wszystkie pozycje, którzy znajdują się na liście?"));
    EXPECT_EQ(pytania[2].text, QStringLiteral("Czy chcesz usunąć wybraną pozycję?"));
    for (const platform::Message &m : pytania) {
        EXPECT_TRUE(m.buttons.contains(Button::No));
        EXPECT_EQ(m.defaultButton, Button::No) << m.text.toStdString();
    }
    // Only the two bulk questions are checked for the "Uwaga" title.
    EXPECT_EQ(pytania[0].title, QStringLiteral("Uwaga"));
    EXPECT_EQ(pytania[1].title, QStringLiteral("Uwaga"));
    EXPECT_EQ(Liczba(), 3);
    EXPECT_EQ(Wiersze(), 3);
}

// With no rows none of the commands asks anything, deletes, opens the editor or opens a page. The
// menu update then turns off the web page action.
TEST_F(Rejestr, CommandsOnAnEmptyListDoNothing)
{
    Wpisz(okno->FNazwaEdit, QStringLiteral("nikt taki"));
    ASSERT_EQ(Wiersze(), 0);
    okno->FUsunAkcja->trigger();
    okno->FUsunFiltrowaneAkcja->trigger();
    okno->FUsunZaznaczoneAkcja->trigger();
    okno->FEdytujAkcja->trigger();
    okno->FStronaWWWAkcja->trigger();
    okno->UaktualnijMenu();
    EXPECT_FALSE(okno->FStronaWWWAkcja->isEnabled());
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(Liczba(), 3);
}

// Row 1 is a, whose https address goes to the opener unchanged.
TEST_F(Rejestr, WebPageOnlyForHttpAddresses)
{
    okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(1, 1)); // https://lsw.example.pl
    okno->UaktualnijMenu();
    ASSERT_TRUE(okno->FStronaWWWAkcja->isEnabled());
    okno->FStronaWWWAkcja->trigger();
    EXPECT_EQ(otwarteAdresy, QStringList{QStringLiteral("https://lsw.example.pl")});

    // Written as most users write it: opened as an http address.
    okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(2, 1)); // www.zabka.pl
    okno->UaktualnijMenu();
    ASSERT_TRUE(okno->FStronaWWWAkcja->isEnabled());
    okno->FStronaWWWAkcja->trigger();
    EXPECT_EQ(otwarteAdresy, (QStringList{QStringLiteral("https://lsw.example.pl"), QStringLiteral("http://www.zabka.pl")}));
    EXPECT_TRUE(komunikaty.isEmpty());

    // Without a scheme and without "www.": refused, and the user is told why.
    ASSERT_TRUE(modul.WykonajSQL(QStringLiteral("update SL_KONTRAHENT set WWW='zabka.pl' where IDK=%1").arg(b), false));
    okno->UsunFiltr();
    okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(2, 1));
    okno->FStronaWWWAkcja->trigger();
    EXPECT_EQ(otwarteAdresy.size(), 2);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Adres strony WWW „zabka.pl” nie zaczyna się od http://, https:// "
                                                     "ani www. i nie zostanie otwarty.")});

    // Row 0 is c, which has no address, so the action is turned off.
    okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(0, 1)); // no address
    okno->UaktualnijMenu();
    EXPECT_FALSE(okno->FStronaWWWAkcja->isEnabled());
    // Sending is offered on any row while the e-mail window is closed.
    EXPECT_TRUE(okno->FWyslijEmailAkcja->isEnabled());
}

// exec() blocks in its own loop, so the clicks run from a zero-delay timer inside it. A 3-second
// timer ends the dialog with 99 and fails the test instead of hanging. Choosing a row ends exec()
// with 6 and puts that row's fields into modul.Nabywcy.
TEST_F(Rejestr, PickerReturnsSixWithTheChosenRowCurrent)
{
    okno->hide();
    okno->UstawTrybWyboru(true);
    EXPECT_TRUE(okno->TrybWyboru);
    EXPECT_TRUE(okno->FWybierzAkcja->isVisible());
    int wynik = -1;
    QTimer::singleShot(0, okno, [this] {
        EXPECT_TRUE(okno->FWybierzPrzycisk->isVisible());
        // Row 2 is b, which is why its name and IDK are expected afterwards.
        DwuklikWiersza(2);
    });
    QTimer::singleShot(3000, okno, [this] { ADD_FAILURE() << "still open"; okno->done(99); });
    wynik = okno->exec();
    EXPECT_EQ(wynik, 6);
    EXPECT_EQ(modul.Nabywcy[QStringLiteral("KONTRAHENT")].asString(), QStringLiteral("Żabka Gęś"));
    EXPECT_EQ(modul.Nabywcy[QStringLiteral("IDK")].asInteger(), b);

    // The Wybierz button picks the current row; closing picks nothing.
    QTimer::singleShot(0, okno, [this] {
        okno->FSiatka->setCurrentIndex(okno->FSiatka->model()->index(1, 1));
        QTest::mouseClick(okno->FWybierzPrzycisk, Qt::LeftButton);
    });
    // Row 1 is a, so the e-mail read back is a's.
    EXPECT_EQ(okno->exec(), 6);
    EXPECT_EQ(modul.Nabywcy[QStringLiteral("EMAIL")].asString(), QStringLiteral("biuro@lsw.pl"));
    // Escape chooses nothing and ends exec() with 2.
    QTimer::singleShot(0, okno, [this] { QTest::keyClick(okno, Qt::Key_Escape); });
    EXPECT_EQ(okno->exec(), 2);

    // Browse mode hides the choice again.
    okno->UstawTrybWyboru(false);
    EXPECT_FALSE(okno->FWybierzAkcja->isVisible());
}

// The picker opens with the cursor in the list: the arrow keys move along it
// and Enter chooses, as a double click does; in browse mode Enter edits.
TEST_F(Rejestr, PickerIsDrivenByTheKeyboard)
{
    // Focus is left in the name field; switching to picker mode must still start with the grid
    // focused.
    okno->hide();
    okno->FNazwaEdit->setFocus(); // where the previous use ended
    okno->UstawTrybWyboru(true);
    QTimer::singleShot(0, okno, [this] {
        QApplication::setActiveWindow(okno);
        EXPECT_EQ(QApplication::focusWidget(), okno->FSiatka);
        // Down moves from row 0 to row 1, a, and Return chooses it and ends the dialog with 6.
        testy::Klawisz(okno, Qt::Key_Down);
        testy::Klawisz(okno, Qt::Key_Return);
    });
    QTimer::singleShot(3000, okno, [this] { ADD_FAILURE() << "still open"; okno->done(99); });
    EXPECT_EQ(okno->exec(), 6);
    EXPECT_EQ(modul.Nabywcy[QStringLiteral("KONTRAHENT")].asString(), QStringLiteral("Łódzka Spółka Wodna"));

    okno->UstawTrybWyboru(false);
    okno->show();
    QApplication::setActiveWindow(okno);
    QString edytowany;
    // The editor runs modally, so the key press below returns only after it closes. The timer
    // reads the name inside it and then rejects it.
    QTimer::singleShot(0, okno, [&edytowany] {
        edytowany = FormNbywcaDodaj()->isVisible() ? FormNbywcaDodaj()->FNazwaEdit->text() : QString();
        FormNbywcaDodaj()->reject();
    });
    okno->FSiatka->setFocus();
    // Key_Enter, the keypad key, opens the editor for the current row, a, in browse mode.
    testy::Klawisz(okno, Qt::Key_Enter);
    EXPECT_EQ(edytowany, QStringLiteral("Łódzka Spółka Wodna"));
}

TEST_F(Rejestr, DoubleClickOnAnEmptyPickerListDoesNothing)
{
    // The filter empties the grid before picker mode. The double click then hits no row, the
    // window stays open, and reject gives 2.
    Wpisz(okno->FNazwaEdit, QStringLiteral("nikt taki"));
    okno->hide();
    okno->UstawTrybWyboru(true);
    QTimer::singleShot(0, okno, [this] {
        Dwuklik(QPoint(20, 10));
        EXPECT_TRUE(okno->isVisible());
        okno->reject();
    });
    EXPECT_EQ(okno->exec(), 2);
    okno->UstawTrybWyboru(false);
}

TEST_F(Rejestr, DoubleClickInBrowseModeOpensTheEditorForTheRow)
{
    // The editor is modal and the double click returns only after it closes, so its title and
    // contents are checked from the timer. Row 1 is a.
    QTimer::singleShot(0, okno, [] {
        TFormNbywcaDodaj *e = FormNbywcaDodaj();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->FNazwaEdit->text(), QStringLiteral("Łódzka Spółka Wodna"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Edycja danych osoby / firmy"));
        e->reject();
    });
    DwuklikWiersza(1);
    EXPECT_FALSE(FormNbywcaDodaj()->isVisible());
}

// d carries a quote, a semicolon, a decimal rebate, a default amount and a two-line note. The
// filter "firma" leaves only d, and the grid shows the amount as "100,00".
TEST_F(Rejestr, ExportWritesTheListedRowsQuotedInWindows1250)
{
    const qint64 d = Dodaj({{"KONTRAHENT", QStringLiteral("Firma \"Cudzysłów\"; średnik")}, {"RABAT", 12.5},
                            {"DOM_KWOTA", 100.0}, {"UWAGI", QStringLiteral("linia 1\r\nlinia 2")}});
    Wpisz(okno->FNazwaEdit, QStringLiteral("firma"));
    EXPECT_EQ(Komorka(0, 12), QStringLiteral("100,00"));
    const QString plik = katalog.filePath(QStringLiteral("eksport.csv"));
    okno->EksportujDoPliku(plik);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Eksport został zakończony pomyślnie.")});
    const QByteArray bajty = testutil::fileBytes(plik);
    const QString tekst = platform::fromWindows1250(bajty);
    const QStringList linie = tekst.split(QStringLiteral("\r\n"));
    // Every field is quoted, inner quotes are doubled and fields are split by ";". The note's CR
    // LF is written raw, so splitting on CR LF gives four parts.
    ASSERT_EQ(linie.size(), 4); // header, the row over two lines, and nothing after the last CR LF
    EXPECT_EQ(linie.at(0), QStringLiteral("\"ID\";\"KONTRAHENT SKROT\";\"KONTRAHENT\";\"NIP\";\"PESEL\";\"REGON\";"
                                          "\"KOD POCZTA\";\"ADRES\";\"RABAT\";\"UWAGI\";\"TELEFON\";\"FAX\";"
                                          "\"OSOBA KONTAKT\";\"EMAIL\";\"WWW\";\"RACHUNEK\";\"GRUPA\";"
                                          "\"DOM_TYTUL_PLATNOSCI\";\"DOM_TYTUL_PLATNOSCI_CD\";\"DOMYSLNA_KWOTA\""));
    // Row line one: ID, the empty short name and the name, then five empties for NIP, PESEL,
    // REGON, KOD POCZTA and ADRES. Then "12,5" with a decimal comma, and the start of the note.
    EXPECT_EQ(linie.at(1), QStringLiteral("\"%1\";\"\";\"Firma \"\"Cudzysłów\"\"; średnik\"").arg(d)
                               + QStringLiteral(";\"\"").repeated(5) + QStringLiteral(";\"12,5\";\"linia 1"));
    // The rest of the note, then nine empties for TELEFON through DOM_TYTUL_PLATNOSCI_CD, and the
    // amount 100.0 written as "100".
    EXPECT_EQ(linie.at(2), QStringLiteral("linia 2\"") + QStringLiteral(";\"\"").repeated(9) + QStringLiteral(";\"100\""));
    EXPECT_TRUE(linie.at(3).isEmpty());
    EXPECT_TRUE(bajty.contains("\x9c" "rednik")); // ś in Windows-1250

    // An empty list writes the header alone.
    Wpisz(okno->FNazwaEdit, QStringLiteral("nikt taki"));
    okno->EksportujDoPliku(plik);
    EXPECT_EQ(platform::fromWindows1250(testutil::fileBytes(plik)), linie.at(0) + QStringLiteral("\r\n"));
}

TEST_F(Rejestr, ImportFromTheMenuShowsTheNewRowsInTheGrid)
{
    const QString plik = katalog.filePath(QStringLiteral("nowi.csv"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The separator is ";" and the text is written as UTF-8.
        f.write(QStringLiteral("\"KONTRAHENT\";\"GRUPA\"\r\n\"Bąk Ewa\";\"Nowi\"\r\n\"Ćma Jan\";\"Nowi\"\r\n").toUtf8());
    }
    // The import window runs modally from the menu action, so it is filled in from a zero-delay
    // timer: separator, file, Automapowanie, then the import button.
    QTimer::singleShot(0, okno, [plik] {
        TFormImportCSV *d = FormImportCSV();
        EXPECT_TRUE(d->isVisible());
        d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
        d->FPlikEdit->setText(plik);
        d->Automapowanie();
        QTest::mouseClick(d->FImportujPrzycisk, Qt::LeftButton);
    });
    okno->FImportAkcja->trigger();
    // A result of 1 means the window was accepted. The grid is reloaded afterwards, showing 3 + 2
    // = 5 rows.
    EXPECT_EQ(FormImportCSV()->result(), 1);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Dane zostały wczytane")});
    ASSERT_EQ(Wiersze(), 5);
    EXPECT_EQ(Liczba(QStringLiteral("GRUPA = 'Nowi'")), 2);
    QStringList nazwy = Nazwy();
    EXPECT_TRUE(nazwy.contains(QStringLiteral("Bąk Ewa")) && nazwy.contains(QStringLiteral("Ćma Jan")));
}

// Driven through the window's own command and its save dialog: the characters
// Windows-1250 cannot hold are named in the message the user sees.
TEST_F(Rejestr, ExportCommandTellsTheLostCharacters)
{
    // Characters Windows-1250 cannot hold: Cyrillic, Greek omega and an emoji. The euro sign it
    // can hold.
    Dodaj({{"KONTRAHENT", QStringLiteral("Дмитрий Ωmega €uro 😀")}});
    // The user keeps the proposed name and saves into the folder of the data file.
    const QString plik = katalog.filePath(QStringLiteral("Kartoteka osoby_firmy.csv"));
    // The save dialog is handled when it opens: it is pointed at the test folder and accepted with
    // the name it proposes.
    testy::przyOknie("QFileDialog", [this](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        d->setDirectory(katalog.path());
        QMetaObject::invokeMethod(d, "accept");
    });
    okno->FEksportAkcja->trigger();
    // Each lost character is named once: "и" appears twice in the name but once in the list. The
    // emoji counts as one character.
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Eksport został zakończony, ale w stronie kodowej Windows-1250 "
                                                     "nie można zapisać znaków: Д м и т р й Ω 😀\nW pliku stoi w ich "
                                                     "miejscu znak „?”.")});
    // Seven Cyrillic letters become seven "?", and Ω and the emoji one "?" each. The euro sign
    // keeps its own byte. On failure the folder's file names are printed.
    EXPECT_TRUE(testutil::fileBytes(plik).contains("\"??????? ?mega \x80uro ?\""))
        << QDir(katalog.path()).entryList().join(QLatin1Char(',')).toStdString();
}

// The import window opened a second time starts in the file-name field, and a
// path typed there stays.
TEST_F(Rejestr, ImportWindowStartsInTheFileNameFieldAtEveryOpening)
{
    const QString plik = katalog.filePath(QStringLiteral("nowi.csv"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"KONTRAHENT\"\r\n\"Nowy\"\r\n");
    }
    QStringList fokus, wpisane;
    // The window is opened twice. The second opening must again put focus in the file field,
    // although the first left it on the import button.
    for (int i = 0; i < 2; ++i) {
        testy::przyOknie("TFormImportCSV", [&fokus, &wpisane, plik](QWidget *w) {
            auto *d = static_cast<TFormImportCSV *>(w);
            // The focus a user types into is the active window's: a busy
            // machine may run this before the window manager activates it.
            (void)QTest::qWaitForWindowActive(d); // the focus check below tells if it never is
            QWidget *f = QApplication::focusWidget();
            // "(nic)" is recorded when no widget has focus, so the comparison below fails with a
            // readable value.
            fokus << (f ? f->objectName() : QStringLiteral("(nic)"));
            testy::Pisz(d, plik);
            wpisane << d->FPlikEdit->text();
            // Leave the focus elsewhere, as a user who mapped columns does.
            d->FImportujPrzycisk->setFocus();
            testy::Klawisz(d, Qt::Key_Escape);
        });
        okno->FImportAkcja->trigger();
    }
    EXPECT_EQ(fokus, (QStringList{QStringLiteral("FPlikEdit"), QStringLiteral("FPlikEdit")}));
    EXPECT_EQ(wpisane, (QStringList{plik, plik}));
    // Escape closes the window rejected, result 2.
    EXPECT_EQ(FormImportCSV()->result(), 2);
}

TEST_F(Rejestr, ExportIntoAMissingFolderSaysSo)
{
    // The folder "brak" is not created, so the file cannot be opened. Exactly one message,
    // starting with the "cannot create file" text, is expected.
    const QString plik = katalog.filePath(QStringLiteral("brak/eksport.csv"));
    okno->EksportujDoPliku(plik);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.constFirst().startsWith(QStringLiteral("Nie można utworzyć pliku:")));
}

} // namespace
