// The contractor editor on the current row of the contractor dataset: empty
// fields for a new contractor, the row's values for an edit, the NIP label's
// colour, storing every field (never RABAT) and a refused value.
#include "registers/NabywcaEdycja.h"
#include "tests/support/BazaKontrahentow.h"
#include "tests/support/Klawiatura.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class Edytor : public testy::BazaKontrahentow {
protected:
    void SetUp() override
    {
        testy::BazaKontrahentow::SetUp();
        k = Dodaj({{"KONTRAHENT", QStringLiteral("Gęślarz Sp. j.")}, {"KONTRAHENTS", QStringLiteral("GŚ")},
                   {"PESEL", QStringLiteral("80010112345")}, {"REGON", QStringLiteral("123456785")},
                   {"NIP", QStringLiteral("123-456-32-19")}, {"RABAT", 5.0}, {"DOM_KWOTA", 7.126},
                   {"UWAGI", QStringLiteral("pierwsza\r\ndruga")}, {"ADRESAT", QStringLiteral("Biuro\r\nul. Krótka 2")}});
        e = FormNbywcaDodaj();
    }
    QColor KolorNip() const { return e->FNipEtykieta->palette().color(QPalette::WindowText); }
    // The editor shown on the contractor's row as the list has it now.
    void OtworzEdycje()
    {
        modul.Nabywcy.requery();
        ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
        e->setResult(0);
        e->PrzygotujFormularz(false);
        e->show();
        QApplication::setActiveWindow(e);
    }
    // The contractor's row as stored: every column by name, none as "(null)".
    QString Wiersz()
    {
        EXPECT_TRUE(modul.WykonajSQL(QStringLiteral("select * from SL_KONTRAHENT where IDK = %1").arg(k), true));
        QStringList l;
        for (int i = 0; i < modul.Zapytanie.fieldCount(); ++i) {
            const QVariant v = modul.Zapytanie.field(i).value();
            l << modul.Zapytanie.field(i).name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("(null)") : v.toString());
        }
        return l.join(QLatin1Char('\n'));
    }

    qint64 k = 0;
    TFormNbywcaDodaj *e = nullptr;
};

TEST_F(Edytor, EditShowsTheRowAndNewStartsEmpty)
{
    ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
    e->PrzygotujFormularz(false);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Edycja danych osoby / firmy"));
    EXPECT_EQ(e->FNazwaEdit->text(), QStringLiteral("Gęślarz Sp. j."));
    EXPECT_EQ(e->FPeselEdit->text(), QStringLiteral("80010112345"));
    EXPECT_EQ(e->FKwotaEdit->text(), QStringLiteral("7,13"));
    EXPECT_EQ(e->FUwagiMemo->toPlainText(), QStringLiteral("pierwsza\ndruga"));
    EXPECT_EQ(KolorNip(), QColor(255, 0, 0));
    EXPECT_EQ(e->FNazwaEdit->maxLength(), 250);
    EXPECT_EQ(e->FKodPocztaEdit->maxLength(), 100);

    e->PrzygotujFormularz(true);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Nowa osoba / firma"));
    for (QLineEdit *pole : e->findChildren<QLineEdit *>())
        if (pole != e->FKwotaEdit)
            EXPECT_TRUE(pole->text().isEmpty()) << pole->objectName().toStdString();
    EXPECT_TRUE(e->FUwagiMemo->toPlainText().isEmpty());
    EXPECT_TRUE(e->FAdresWysylkiMemo->toPlainText().isEmpty());
    EXPECT_EQ(e->FKwotaEdit->text(), QStringLiteral("0,00"));
    EXPECT_EQ(KolorNip(), QColor(0, 0, 0));
}

TEST_F(Edytor, NipLabelIsRedOnlyForAFailingNumber)
{
    e->PrzygotujFormularz(true);
    const struct {
        const char *nip;
        QColor kolor;
    } przypadki[] = {{"123-456-32-18", QColor(0, 0, 0)}, {"123-456-32-19", QColor(255, 0, 0)},
                     {"", QColor(0, 0, 0)}, {"1234563218", QColor(0, 0, 0)}, {"12", QColor(255, 0, 0)}};
    for (const auto &p : przypadki) {
        e->FNipEdit->setText(QString::fromLatin1(p.nip));
        EXPECT_EQ(KolorNip(), p.kolor) << p.nip;
    }
    // PESEL and REGON leave the colour to the NIP.
    e->FPeselEdit->setText(QStringLiteral("1"));
    e->FRegonEdit->setText(QStringLiteral("2"));
    EXPECT_EQ(KolorNip(), QColor(255, 0, 0));
}

TEST_F(Edytor, NewContractorIsStoredFromWhatWasTyped)
{
    e->PrzygotujFormularz(true);
    e->show();
    QApplication::setActiveWindow(e);
    e->FNazwaEdit->setFocus();
    // Typed as the keyboard gives it, Polish letters included.
    testy::Pisz(e, QStringLiteral("Żółw Łukasz"));
    e->FSkrotEdit->setText(QStringLiteral("ŻŁ"));
    e->FKodPocztaEdit->setText(QStringLiteral("90-001 Łódź"));
    e->FUlicaEdit->setText(QStringLiteral("ul. Ćmy 1"));
    e->FGrupaEdit->setText(QStringLiteral("Klienci"));
    e->FNipEdit->setText(QStringLiteral("123-456-32-18"));
    e->FTytulEdit->setText(QStringLiteral("Abonament"));
    e->FKwotaEdit->setText(QStringLiteral("1 234,5"));
    e->FEmailEdit->setText(QStringLiteral("zolw@example.pl"));
    e->FWwwEdit->setText(QStringLiteral("https://zolw.example.pl"));
    e->FAdresWysylkiMemo->setPlainText(QStringLiteral("Skrytka 5\n90-002 Łódź"));
    e->FUwagiMemo->setPlainText(QStringLiteral("a; \"b\""));
    const int przed = modul.Nabywcy.recordCount();
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(modul.Nabywcy.recordCount(), przed + 1);
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Żółw Łukasz' and KONTRAHENTS = 'ŻŁ' and ADRES1 = '90-001 Łódź' "
                                    "and ADRES2 = 'ul. Ćmy 1' and GRUPA = 'Klienci' and NIP = '123-456-32-18' "
                                    "and DOM_TYT1 = 'Abonament' and DOM_KWOTA = 1234.5 and EMAIL = 'zolw@example.pl' "
                                    "and WWW = 'https://zolw.example.pl' and RABAT is null "
                                    "and ADRESAT = 'Skrytka 5' || char(13) || char(10) || '90-002 Łódź' "
                                    "and UWAGI = 'a; \"b\"' and PESEL = '' and DOM_TYT2 = ''")),
              1);
    EXPECT_EQ(komunikaty, QStringList());
}

TEST_F(Edytor, EditUpdatesTheRowAndLeavesTheDiscount)
{
    ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
    e->PrzygotujFormularz(false);
    e->FNipEdit->setText(QStringLiteral("123-456-32-18"));
    e->Zapisz();
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(Liczba(), 1);
    // The amount the user left alone stays as stored (7.126 shows as 7,13).
    EXPECT_EQ(Liczba(QStringLiteral("NIP = '123-456-32-18' and RABAT = 5 and DOM_KWOTA = 7.126 and PESEL = '80010112345' "
                                    "and UWAGI = 'pierwsza' || char(13) || char(10) || 'druga'")),
              1);
}

TEST_F(Edytor, RefusedValueKeepsTheWindowOpenAndStoresNothing)
{
    e->PrzygotujFormularz(true);
    e->setResult(0);
    e->FNazwaEdit->setText(QStringLiteral("Za długie uwagi"));
    e->FUwagiMemo->setPlainText(QString(300, QLatin1Char('u')));
    e->Zapisz();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.constFirst().contains(QStringLiteral("UWAGI"), Qt::CaseInsensitive))
        << komunikaty.constFirst().toStdString();
    EXPECT_EQ(e->result(), 0);
    EXPECT_EQ(Liczba(), 1);
    EXPECT_EQ(modul.Nabywcy.state(), platform::Dataset::State::Browse);

    e->FKwotaEdit->setText(QStringLiteral("abc"));
    e->FUwagiMemo->clear();
    e->Zapisz();
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Kwota „abc” nie jest liczbą."));
    EXPECT_EQ(Liczba(), 1);
}


// A text too long for its column is named by the caption the user sees, its page
// comes to the front with the cursor in it, and nothing is stored.
TEST_F(Edytor, TooLongTextIsNamedByItsCaption)
{
    const struct {
        QPlainTextEdit *TFormNbywcaDodaj::*memo;
        const char *komunikat;
    } przypadki[] = {
        {&TFormNbywcaDodaj::FUwagiMemo, "Tekst w polu \"Uwagi\" jest za długi: 300 znaków, najwyżej 250."},
        {&TFormNbywcaDodaj::FAdresWysylkiMemo,
         "Tekst w polu \"Adres na jaki mają być wysyłane dokumenty\" jest za długi: 300 znaków, najwyżej 255."},
    };
    for (const auto &p : przypadki) {
        komunikaty.clear();
        e->PrzygotujFormularz(true);
        e->show();
        QApplication::setActiveWindow(e);
        e->setResult(0);
        e->FNazwaEdit->setText(QStringLiteral("Za długi tekst"));
        (e->*p.memo)->setPlainText(QString(300, QLatin1Char('u')));
        e->FZakladki->setCurrentIndex(0);
        QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
        EXPECT_EQ(komunikaty, QStringList{QString::fromUtf8(p.komunikat)});
        EXPECT_EQ(e->result(), 0);
        EXPECT_EQ(e->FZakladki->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), e->*p.memo);
        EXPECT_EQ(Liczba(), 1);
        EXPECT_EQ(modul.Nabywcy.state(), platform::Dataset::State::Browse);
        e->hide();
    }
}

// An account as invoices print it, "PL" before the 26 digits, typed as keys.
TEST_F(Edytor, AccountWithCountryPrefixIsStoredAsItsDigits)
{
    e->PrzygotujFormularz(true);
    e->show();
    QApplication::setActiveWindow(e);
    e->FNazwaEdit->setText(QStringLiteral("Bank w nazwie"));
    e->FZakladki->setCurrentIndex(1);
    testy::Wpisz(e->FRachunekEdit, QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(e->FRachunekEdit->text(), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(Liczba(QStringLiteral("RACHUNEK = '61 1090 1014 0000 0712 1981 2874'")), 1);
    EXPECT_EQ(komunikaty, QStringList());
}
} // namespace

// The window opens with the cursor in its first field, also after a use that
// ended on a button, and Tab walks each page's fields in the order they stand
// on screen (the keys go to the window, as the keyboard sends them).
TEST_F(Edytor, OpensInTheFirstFieldAndTabFollowsTheScreen)
{
    auto polaWKolejnosciTab = [this](QWidget *pierwsze, int ile) {
        pierwsze->setFocus();
        QStringList nazwy{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < ile; ++i) {
            testy::Klawisz(e, Qt::Key_Tab);
            nazwy << QApplication::focusWidget()->objectName();
        }
        return nazwy;
    };
    ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
    e->PrzygotujFormularz(false);
    e->show();
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    e->FZapiszPrzycisk->setFocus(); // where the last use ended
    e->hide();

    e->PrzygotujFormularz(true);
    e->show();
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    EXPECT_EQ(QApplication::focusWidget(), e->FSkrotEdit);
    testy::Pisz(e, QStringLiteral("Źdźbło"));
    EXPECT_EQ(e->FSkrotEdit->text(), QStringLiteral("Źdźbło"));

    EXPECT_EQ(polaWKolejnosciTab(e->FSkrotEdit, 13),
              QStringList({"FSkrotEdit", "FNazwaEdit", "FKodPocztaEdit", "FUlicaEdit", "FNipEdit", "FRegonEdit",
                           "FPeselEdit", "FGrupaEdit", "FTytulEdit", "FTytulCdEdit", "FKwotaEdit", "FZapiszPrzycisk",
                           "FZamknijPrzycisk"}));
    e->FZakladki->setCurrentIndex(1);
    EXPECT_EQ(polaWKolejnosciTab(e->FRachunekEdit, 8),
              QStringList({"FRachunekEdit", "FOsobaEdit", "FTelefonEdit", "FFaxEdit", "FEmailEdit", "FWwwEdit",
                           "FAdresWysylkiMemo", "FUwagiMemo"}));
    e->hide();
}

namespace {

// Another copy of the program (a second connection to the same data file)
// changes or deletes the contractor while the editor is open: saving is
// refused with a message, nothing typed is stored, no empty row appears and
// the typed text stays in the open window.
TEST_F(Edytor, EditOfARowChangedOrDeletedInAnotherCopyIsRefused)
{
    const struct {
        const char *opis;
        const char *sql;
        const char *nazwaPotem; // KONTRAHENT stored afterwards, nullptr: no row
    } przypadki[] = {
        {"changed", "update SL_KONTRAHENT set KONTRAHENT = 'Zmiana z kopii B' where IDK = %1", "Zmiana z kopii B"},
        {"case only", "update SL_KONTRAHENT set KONTRAHENT = 'GĘŚLARZ SP. J.' where IDK = %1", "GĘŚLARZ SP. J."},
        {"deleted", "delete from SL_KONTRAHENT where IDK = %1", nullptr},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
        e->setResult(0);
        e->PrzygotujFormularz(false);
        platform::Connection kopiaB;
        kopiaB.open(sciezka, DomyslneHasloBazy());
        kopiaB.exec(QString::fromUtf8(p.sql).arg(k));
        komunikaty.clear();
        e->FNipEdit->setText(QStringLiteral("123-456-32-18"));
        e->Zapisz();
        EXPECT_EQ(e->result(), 0);
        EXPECT_EQ(komunikaty, QStringList(platform::conflictMessage()));
        EXPECT_EQ(e->FNipEdit->text(), QStringLiteral("123-456-32-18"));
        EXPECT_EQ(Liczba(QStringLiteral("NIP = '123-456-32-18'")), 0);
        EXPECT_EQ(Liczba(), p.nazwaPotem ? 1 : 0);
        if (p.nazwaPotem)
            EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")), QStringList(QString::fromUtf8(p.nazwaPotem)));
        modul.Nabywcy.requery();
    }
}

// What this program itself changed a moment before (the list not yet read
// again) is where the edit starts from, and saving it is no conflict.
TEST_F(Edytor, EditStartsFromTheRowAsStoredNow)
{
    ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
    ASSERT_EQ(modul.Nabywcy[QStringLiteral("UWAGI")].asString(), QStringLiteral("pierwsza\r\ndruga")); // as the grid read it
    ASSERT_TRUE(baza.sql(QStringLiteral("update SL_KONTRAHENT set UWAGI = 'po rozliczeniu' where IDK = %1").arg(k)));
    e->PrzygotujFormularz(false);
    EXPECT_EQ(e->FUwagiMemo->toPlainText(), QStringLiteral("po rozliczeniu"));
    e->FNipEdit->setText(QStringLiteral("123-456-32-18"));
    e->Zapisz();
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Liczba(QStringLiteral("NIP = '123-456-32-18' and UWAGI = 'po rozliczeniu'")), 1);
    // Saved twice in a row from the same program: no conflict either.
    e->setResult(0);
    e->PrzygotujFormularz(false);
    e->FNipEdit->setText(QStringLiteral("123-456-32-19"));
    e->Zapisz();
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(Liczba(QStringLiteral("NIP = '123-456-32-19'")), 1);
}

// A contractor whose short name, name and account begin with a byte-order mark, as an
// import of two files joined end to end stored them (the short name with its quotes):
// opened and saved with nothing changed, no column changes; edited, the edit is stored
// and what the user left alone stays as stored, mark and all.
TEST_F(Edytor, TextsBeginningWithAByteOrderMarkSaveUnchangedAndEdited)
{
    // (The amount to the grosz, as the editor stores it.)
    ASSERT_TRUE(baza.sql(QStringLiteral("update SL_KONTRAHENT set DOM_KWOTA = 7.13, "
                                        "KONTRAHENTS = char(65279) || '\"Firma\"', KONTRAHENT = char(65279) || 'Gęślarz Sp. j.', "
                                        "RACHUNEK = char(65279) || '61 1090 1014 0000 0712 1981 2874' where IDK = %1")
                             .arg(k)));
    // The columns' bytes as stored, whatever reads them.
    const auto zapisane = [this](const QString &skrot, const QString &nazwa) {
        return Liczba(QStringLiteral("hex(KONTRAHENTS) = hex(char(65279) || '%1') "
                                     "and hex(KONTRAHENT) = hex(char(65279) || '%2') "
                                     "and hex(RACHUNEK) = hex(char(65279) || '61 1090 1014 0000 0712 1981 2874')")
                          .arg(skrot, nazwa));
    };
    const auto otworz = [this] {
        modul.Nabywcy.requery();
        ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
        komunikaty.clear();
        e->setResult(0);
        e->PrzygotujFormularz(false);
        e->show();
        QApplication::setActiveWindow(e);
    };

    otworz();
    EXPECT_EQ(e->FSkrotEdit->text(), QStringLiteral("\uFEFF\"Firma\""));
    const QString przed = Wiersz();
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Wiersz(), przed);
    EXPECT_EQ(zapisane(QStringLiteral("\"Firma\""), QStringLiteral("Gęślarz Sp. j.")), 1);

    // Another field edited: only it changes.
    otworz();
    testy::Wpisz(e->FNipEdit, QStringLiteral("123-456-32-18"));
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(zapisane(QStringLiteral("\"Firma\""), QStringLiteral("Gęślarz Sp. j.")), 1);
    EXPECT_EQ(Liczba(QStringLiteral("NIP = '123-456-32-18'")), 1);

    // The name edited where it stands: the mark the user cannot see stays before it.
    otworz();
    testy::Wpisz(e->FNazwaEdit, QString(), false);
    testy::Klawisz(e->FNazwaEdit, Qt::Key_End, QString());
    testy::Pisz(e->FNazwaEdit, QStringLiteral(" Oddział"));
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(zapisane(QStringLiteral("\"Firma\""), QStringLiteral("Gęślarz Sp. j. Oddział")), 1);
}

} // namespace

namespace {

// A contractor as an earlier version stored it, opened and saved with nothing
// changed: its account keeps the blank (or the "PL") it was stored with, and no
// other column changes (none stays none, line ends stay). Only an account the
// user types is read as typed.
TEST_F(Edytor, UntouchedAccountIsStoredAsLoaded)
{
    // The amount to the grosz, as the editor stores it; the address's lines
    // ended with LF alone; the columns the fixture leaves out hold none (NULL).
    ASSERT_TRUE(baza.sql(QStringLiteral("update SL_KONTRAHENT set DOM_KWOTA = 7.13, ADRESAT = 'Biuro' || char(10) || "
                                        "'ul. Krótka 2' where IDK = %1")
                             .arg(k)));
    for (const char *rachunek : {" 61 1090 1014 0000 0712 1981 2874", "PL61 1090 1014 0000 0712 1981 2874"}) {
        SCOPED_TRACE(rachunek);
        ASSERT_TRUE(baza.sql(QStringLiteral("update SL_KONTRAHENT set RACHUNEK = '%1' where IDK = %2")
                                 .arg(QString::fromLatin1(rachunek))
                                 .arg(k)));
        modul.Nabywcy.requery();
        ASSERT_TRUE(modul.Nabywcy.locate(QStringLiteral("IDK"), k));
        const QString przed = Wiersz();
        e->setResult(0);
        e->PrzygotujFormularz(false);
        e->show();
        QApplication::setActiveWindow(e);
        QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
        EXPECT_EQ(e->result(), 1);
        EXPECT_EQ(komunikaty, QStringList());
        EXPECT_EQ(Wiersz(), przed);
    }
    // Typed over: read as a typed account.
    ASSERT_NO_FATAL_FAILURE(OtworzEdycje());
    e->FZakladki->setCurrentIndex(1);
    testy::Wpisz(e->FRachunekEdit, QStringLiteral(" PL12 3456 7890 1234 5678 9012 3456"));
    QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(Kolumna(QStringLiteral("RACHUNEK")), QStringList(QStringLiteral("12 3456 7890 1234 5678 9012 3456")));
}

} // namespace

namespace {

// An amount stored with digits past the grosze (an import, another program)
// stays as stored when the contractor is saved unchanged; typed over, it is
// stored to the grosz.
TEST_F(Edytor, AmountWithDigitsPastTheGroszeSavesUnchanged)
{
    ASSERT_TRUE(baza.sql(QStringLiteral("update SL_KONTRAHENT set DOM_KWOTA = 436.15000000000003 where IDK = %1").arg(k)));
    auto kwota = [this] {
        EXPECT_TRUE(modul.WykonajSQL(QStringLiteral("select DOM_KWOTA from SL_KONTRAHENT where IDK = %1").arg(k), true));
        return modul.Zapytanie.field(0).value().toString();
    };
    const QString przed = kwota();
    ASSERT_EQ(przed, QStringLiteral("436.15000000000003"));
    auto zapisz = [this](const QString *nowa) {
        ASSERT_NO_FATAL_FAILURE(OtworzEdycje());
        if (nowa)
            e->FKwotaEdit->setText(*nowa);
        QTest::mouseClick(e->FZapiszPrzycisk, Qt::LeftButton);
        EXPECT_EQ(e->result(), 1);
        EXPECT_EQ(komunikaty, QStringList());
    };
    zapisz(nullptr);
    EXPECT_EQ(kwota(), przed);
    const QString nowa = QStringLiteral("436,16");
    zapisz(&nowa);
    EXPECT_EQ(kwota(), QStringLiteral("436.16"));
}

} // namespace
