// The buyer-data dialog: a buyer taken from the register through its picker,
// a typed-in buyer added to the register or not, the NIP validity label.
#include "dialogs/NabywcaForm.h"
#include "registers/NabywcyLista.h"
#include "tests/support/BazaKontrahentow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// This fixture builds on testy::BazaKontrahentow. It adds one contractor and points the buyer
// dialog at the local record that Zapisz fills.
class Nabywca : public testy::BazaKontrahentow {
protected:
    void SetUp() override
    {
        testy::BazaKontrahentow::SetUp();
        // Dodaj returns the new row's id, kept in k. The tests compare IdKontrahenta against it,
        // and a discount of 2.5 is later shown as "2,50".
        k = Dodaj({{"KONTRAHENT", QStringLiteral("Hurtownia Źródło")}, {"KONTRAHENTS", QStringLiteral("HŹ")},
                   {"ADRES1", QStringLiteral("80-001 Gdańsk")}, {"ADRES2", QStringLiteral("ul. Długa 7")},
                   {"NIP", QStringLiteral("123-456-32-18")}, {"RABAT", 2.5},
                   {"ADRESAT", QStringLiteral("Dział zakupów")}});
        d = FormNabywca();
        // FormNabywca hands back a dialog that was not made here, so its fields are cleared of
        // anything an earlier test left.
        d->WyczyscPola();
        // Zapisz writes through this pointer. rekord is a fixture member, so it lives as long as
        // the test.
        d->Nabywca = &rekord;
        // Without a filter, row 0 of the picker is the single contractor added above; the register
        // holds one row at this point.
        FormBazaNabywcow()->UsunFiltr();
    }
    // Opens the picker from the dialog; the register picks its first row or is closed.
    int Wybierz(bool wybierz)
    {
        // Stays -1 if the timer never ran, for example when the picker did not open.
        int wynik = -1;
        // The timer fires inside the picker's modal loop, which is started by the click at the end
        // of this method. The lambda chooses or rejects and stores the result before that click
        // returns.
        QTimer::singleShot(0, FormBazaNabywcow(), [wybierz, &wynik] {
            TFormBazaNabywcow *r = FormBazaNabywcow();
            EXPECT_TRUE(r->TrybWyboru);
            // Selects row 0, column 1, so the picker has a current row when "Wybierz" is clicked.
            r->FSiatka->setCurrentIndex(r->FSiatka->model()->index(0, 1));
            if (wybierz)
                QTest::mouseClick(r->FWybierzPrzycisk, Qt::LeftButton);
            else
                r->reject();
            wynik = r->result();
        });
        QTest::mouseClick(d->FWybierzPrzycisk, Qt::LeftButton);
        return wynik;
    }

    qint64 k = 0;
    TFormNabywca *d = nullptr;
    _Nabywca rekord;
};

TEST_F(Nabywca, TakenFromTheRegisterIsNotAddedAgain)
{
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Edycja nabywcy"));
    // Picking fills every field from the register and sets IdKontrahenta to the contractor's id.
    EXPECT_EQ(Wybierz(true), 6);
    EXPECT_EQ(d->IdKontrahenta, k);
    EXPECT_EQ(d->FNazwaEdit->text(), QStringLiteral("Hurtownia Źródło"));
    EXPECT_EQ(d->FKodPocztaEdit->text(), QStringLiteral("80-001 Gdańsk"));
    EXPECT_EQ(d->FAdresMemo->toPlainText(), QStringLiteral("ul. Długa 7"));
    // The discount of 2.5 is shown with a decimal comma and two decimals.
    EXPECT_EQ(d->FRabatEdit->text(), QStringLiteral("2,50"));
    EXPECT_EQ(d->FAdresWysylkiMemo->toPlainText(), QStringLiteral("Dział zakupów"));
    // A buyer taken from the register cannot be added to it again, so the checkbox is hidden.
    EXPECT_TRUE(d->FDodajDoListyCheck->isHidden());
    // With IdKontrahenta set, Zapisz copies the register values into rekord, including the short
    // name and NIP. It adds no row, so Liczba stays 1, and it marks the record changed.
    d->Zapisz();
    EXPECT_EQ(d->result(), 1);
    EXPECT_EQ(Liczba(), 1);
    EXPECT_EQ(rekord.IdKontrahenta, k);
    EXPECT_EQ(rekord.Skrot, QStringLiteral("HŹ"));
    EXPECT_EQ(rekord.KodPoczta, QStringLiteral("80-001 Gdańsk"));
    EXPECT_EQ(rekord.Adres, QStringLiteral("ul. Długa 7"));
    EXPECT_EQ(rekord.NIP, QStringLiteral("123-456-32-18"));
    EXPECT_DOUBLE_EQ(rekord.Rabat, 2.5);
    EXPECT_TRUE(rekord.Zmieniony);

    // "Wyczyść pola" forgets the contractor and offers adding again.
    d->WyczyscPola();
    // -1 means no contractor is linked; the discount field goes back to "0,00".
    EXPECT_EQ(d->IdKontrahenta, -1);
    EXPECT_TRUE(d->FNazwaEdit->text().isEmpty());
    EXPECT_EQ(d->FRabatEdit->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(d->FDodajDoListyCheck->isHidden());
}

TEST_F(Nabywca, ClosingThePickerChangesNothing)
{
    d->FNazwaEdit->setText(QStringLiteral("Wpisany"));
    // A rejected picker leaves the typed name, the -1 id and the visible checkbox as they were.
    EXPECT_EQ(Wybierz(false), 2);
    EXPECT_EQ(d->IdKontrahenta, -1);
    EXPECT_EQ(d->FNazwaEdit->text(), QStringLiteral("Wpisany"));
    EXPECT_FALSE(d->FDodajDoListyCheck->isHidden());
}

TEST_F(Nabywca, TypedInBuyerIsAddedOnlyWhenAsked)
{
    d->FNazwaEdit->setText(QStringLiteral("Nowy Łoś"));
    d->FKodPocztaEdit->setText(QStringLiteral("00-001 Warszawa"));
    d->FAdresMemo->setPlainText(QStringLiteral("ul. Polna 1\nlokal 2"));
    d->FRabatEdit->setText(QStringLiteral("3,5"));
    // With the box unchecked, the record is filled but keeps id -1 and the register is left alone.
    d->FDodajDoListyCheck->setChecked(false);
    d->Zapisz();
    EXPECT_EQ(rekord.IdKontrahenta, -1);
    EXPECT_EQ(rekord.Nazwa, QStringLiteral("Nowy Łoś"));
    EXPECT_EQ(rekord.Adres, QStringLiteral("ul. Polna 1\r\nlokal 2"));
    EXPECT_EQ(Liczba(), 1);

    d->FDodajDoListyCheck->setChecked(true);
    d->Zapisz();
    EXPECT_EQ(Liczba(), 2);
    // The row must hold the discount as the number 3.5 parsed from "3,5", and the address with CR
    // LF between its lines.
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Nowy Łoś' and ADRES1 = '00-001 Warszawa' and RABAT = 3.5 "
                                    "and ADRES2 = 'ul. Polna 1' || char(13) || char(10) || 'lokal 2'")),
              1);
    // The new row gets an id above k, and the dialog and the record both take it, which switches
    // later saves to the register path.
    EXPECT_GT(d->IdKontrahenta, k);
    EXPECT_EQ(rekord.IdKontrahenta, d->IdKontrahenta);
    // Saved once more: the buyer is in the register now and is not added again.
    d->Zapisz();
    EXPECT_EQ(Liczba(), 2);
}

TEST_F(Nabywca, NipValidityLabel)
{
    // Each case gives a NIP text, the expected label text, and its expected text colour.
    const struct {
        const char *nip;
        const char *tekst;
        QColor kolor;
    } przypadki[] = {{"123-456-32-18", "poprawny numer", QColor(0, 0, 0)},
                     {"123 456 32 18", "poprawny numer", QColor(0, 0, 0)},
                     {"123-456-32-19", "błędny numer", QColor(255, 0, 0)},
                     {"", "", QColor(0, 0, 0)}};
    for (const auto &p : przypadki) {
        d->FNipEdit->setText(QString::fromLatin1(p.nip));
        EXPECT_EQ(d->FNipPoprawnosc->text(), QString::fromUtf8(p.tekst)) << p.nip;
        // An empty NIP clears the label, and its colour is not checked then.
        if (*p.nip)
            EXPECT_EQ(d->FNipPoprawnosc->palette().color(QPalette::WindowText), p.kolor) << p.nip;
    }
}

} // namespace
