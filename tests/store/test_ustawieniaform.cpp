#include "store/Faktura.h"
#include "store/Ustawieniaform.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts from the record's constructor values.
class FormUstawieniaTest : public ::testing::Test {
protected:
    void SetUp() override { kvUstawienia = TkvUstawienia(); }
    void TearDown() override { kvUstawienia = TkvUstawienia(); }
    TFormUstawienia okno;
};

TEST_F(FormUstawieniaTest, RoleListFollowsTheStoredRole)
{
    for (const auto &[rola, pozycja] : std::vector<std::pair<int, int>>{{10, 1}, {0, 0}, {1, 0}, {11, 0}}) {
        kvUstawienia.DomyslnaRola = rola;
        okno.WczytajDaneFirmy();
        EXPECT_EQ(okno.FRolaCombo->currentIndex(), pozycja) << rola;
        EXPECT_EQ(okno.FRolaCombo->currentText(), pozycja ? QStringLiteral("Zleceniodawca") : QStringLiteral("Odbiorca"));
    }
}

TEST_F(FormUstawieniaTest, SaveCopiesEveryFieldBackAndNormalisesTheRole)
{
    kvUstawienia.DomyslnaRola = 1;
    kvUstawienia.NIPFirmy = QStringLiteral("123-456-32-18");
    okno.WczytajDaneFirmy();
    EXPECT_FALSE(okno.FNipEdit->isVisibleTo(&okno));
    okno.FNazwaFirmyEdit->setText(QStringLiteral("Zakład Ślusarski „Łoś” sp. z o.o."));
    okno.FAdres1Edit->setText(QStringLiteral("00-950 Warszawa"));
    okno.FAdres2Edit->setPlainText(QStringLiteral("ul. Długa 5\nlok. 7"));
    okno.FNazwaBanku2Edit->setText(QStringLiteral("Bank Spółdzielczy"));
    okno.FNumerRachunku2Edit->setText(QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
    okno.FNumerRachunku3Edit->clear();
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(okno.result(), 1);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Zakład Ślusarski „Łoś” sp. z o.o."));
    EXPECT_EQ(kvUstawienia.Adres1, QStringLiteral("00-950 Warszawa"));
    EXPECT_EQ(kvUstawienia.Adres2, QStringLiteral("ul. Długa 5\r\nlok. 7"));
    EXPECT_EQ(kvUstawienia.NK1, QStringLiteral("Multibank"));
    EXPECT_EQ(kvUstawienia.NK2, QStringLiteral("Bank Spółdzielczy"));
    EXPECT_EQ(kvUstawienia.NR2, QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
    EXPECT_EQ(kvUstawienia.NIPFirmy, QStringLiteral("123-456-32-18"));
    EXPECT_EQ(kvUstawienia.DomyslnaRola, 0); // 1 is not "payer": written back as 0

    okno.WczytajDaneFirmy();
    EXPECT_EQ(okno.FAdres2Edit->toPlainText(), QStringLiteral("ul. Długa 5\nlok. 7"));
    okno.FRolaCombo->setCurrentIndex(1);
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(kvUstawienia.DomyslnaRola, 10);
}

TEST_F(FormUstawieniaTest, CloseLeavesTheRecordAsItWas)
{
    okno.WczytajDaneFirmy();
    okno.FNazwaFirmyEdit->setText(QStringLiteral("Inna"));
    okno.FNumerRachunku1Edit->setText(QStringLiteral("1"));
    okno.FRolaCombo->setCurrentIndex(1);
    QTimer::singleShot(0, &okno, [this] { okno.FZamknijPrzycisk->click(); });
    EXPECT_EQ(okno.exec(), 2);
    QTimer::singleShot(0, &okno, [this] { okno.close(); });
    EXPECT_EQ(okno.exec(), 2);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("{nazwa}"));
    EXPECT_EQ(kvUstawienia.NR1, QStringLiteral("00 0000 0000 0000 0000 0000 0000"));
    EXPECT_EQ(kvUstawienia.DomyslnaRola, 0);
}

TEST_F(FormUstawieniaTest, KeyboardWalksTheFieldsInTheirOrderAndEnterDoesNotSave)
{
    okno.WczytajDaneFirmy();
    okno.show();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.FNazwaFirmyEdit->setFocus();
    // Enter in a one-line field neither saves nor closes the dialog.
    okno.FNazwaFirmyEdit->setText(QStringLiteral("Nowa nazwa"));
    QTest::keyClick(okno.FNazwaFirmyEdit, Qt::Key_Return);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("{nazwa}"));
    // Tab leaves the address memo like any other field (no tab character in the address).
    QStringList kolejnosc;
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        kolejnosc << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(kolejnosc, QStringList({QStringLiteral("adres1Edit"), QStringLiteral("adres2Edit"),
                                      QStringLiteral("nazwaBanku1Edit"), QStringLiteral("numerRachunku1Edit"),
                                      QStringLiteral("nazwaBanku2Edit"), QStringLiteral("numerRachunku2Edit"),
                                      QStringLiteral("nazwaBanku3Edit"), QStringLiteral("numerRachunku3Edit"),
                                      QStringLiteral("rolaCombo"), QStringLiteral("zapiszPrzycisk"),
                                      QStringLiteral("zamknijPrzycisk")}));
    EXPECT_EQ(okno.FAdres2Edit->toPlainText(), QStringLiteral("{adres}"));
    // A dialog border: the window keeps its size.
    const QSize rozmiar = okno.size();
    okno.resize(rozmiar + QSize(200, 150));
    EXPECT_EQ(okno.size(), rozmiar);
    okno.hide();
}

// At the window's fixed size the account captions sit right above the first
// account and the role right below the last one. The program makes the dialog
// as a child of its shown main window.
TEST(FormUstawieniaUklad, AccountCaptionsStayByTheirFields)
{
    QWidget glowne;
    glowne.resize(1000, 800);
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));
    auto *okno = new TFormUstawienia(&glowne);
    QLabel *nazwa = nullptr;
    for (QLabel *l : okno->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Nazwa"))
            nazwa = l;
    ASSERT_TRUE(nazwa);
    int odstepPodpisu = -1, odstepRoli = -1;
    okno->WczytajDaneFirmy();
    QTimer::singleShot(100, [&] {
        // where the caption's text ends: a stretched label centres it far above the field
        const int podpisDol = nazwa->mapTo(okno, QPoint(0, (nazwa->height() + nazwa->sizeHint().height()) / 2)).y();
        odstepPodpisu = okno->FNazwaBanku1Edit->mapTo(okno, QPoint()).y() - podpisDol;
        const QLineEdit *ostatnie = okno->FNazwaBanku3Edit;
        odstepRoli = okno->FRolaCombo->mapTo(okno, QPoint()).y() - ostatnie->mapTo(okno, QPoint(0, ostatnie->height())).y();
        okno->done(2);
    });
    okno->exec();
    EXPECT_EQ(okno->size(), QSize(560, 420));
    EXPECT_GE(odstepPodpisu, 0);
    EXPECT_LE(odstepPodpisu, 12);
    EXPECT_LE(odstepRoli, 30);
    FormUstawienia = nullptr; // the dialog goes with its window at the end of the test
}

} // namespace

#include "editors/BlankietEdycja.h"
#include "editors/GenerowanieDrukow.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"

#include <QClipboard>

namespace {

// A paste longer than a field can hold is cut at the field's limit with a message
// naming it, and whatever the dialog then stores makes new transfers that can be
// stored, the company being the payer or the recipient.
TEST_F(FormUstawieniaTest, PastedTextIsCutToWhatAnOrderHolds)
{
    testy::Komunikaty komunikaty;
    okno.WczytajDaneFirmy();
    okno.show();
    QApplication::setActiveWindow(&okno);
    const struct {
        QWidget *pole;
        const char *etykieta;
        int najwiecej;
    } pola[] = {{okno.FNazwaFirmyEdit, "Nazwa firmy", kDlugoscNazwyFirmy},
                {okno.FAdres1Edit, "Kod, poczta", kDlugoscKoduPoczty},
                {okno.FAdres2Edit, "Adres", kDlugoscAdresuFirmy},
                {okno.FNumerRachunku1Edit, "Numer rachunku", kDlugoscRachunku},
                {okno.FNazwaBanku1Edit, "Nazwa", kDlugoscNazwyBanku}};
    for (const auto &p : pola) {
        komunikaty.clear();
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('7')));
        QTest::mouseClick(p.pole, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        testy::Klawisz(&okno, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
        testy::Klawisz(&okno, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
        const auto *edycja = qobject_cast<QLineEdit *>(p.pole);
        const int dlugosc = edycja ? int(edycja->text().size())
                                   : int(static_cast<QPlainTextEdit *>(p.pole)->toPlainText().size());
        EXPECT_EQ(dlugosc, p.najwiecej) << p.etykieta;
        EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Pole \"%1\" mieści najwyżej %2 znaków: dłuższy tekst "
                                                         "skrócono do tej długości.")
                                              .arg(QString::fromUtf8(p.etykieta))
                                              .arg(p.najwiecej)});
    }
    // The street on two lines: its line end counts twice, as it is stored.
    okno.FAdres2Edit->setPlainText(QString(30, QLatin1Char('u')) + QLatin1Char('\n') + QString(22, QLatin1Char('u')));
    okno.FNumerRachunku1Edit->setText(QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    komunikaty.clear();
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(okno.result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    for (bool platnik : {true, false}) {
        UstawDomyslnaRole(kvUstawienia, platnik);
        _PrzelewDane d = NowyPrzelew(false);
        // what the editor makes of the payer's two lines in its one memo
        if (platnik) {
            d.zlec = d.zlec + QStringLiteral("\r\n") + d.zlec_cd;
            d.zlec_cd.clear();
        }
        EXPECT_EQ(SprawdzPrzelew(d), QString()) << platnik;
    }
}

// Texts stored longer by an older version: "Zapisz" names every one of them in
// one question, by caption, length and limit. "Nie" goes back to the window with
// nothing changed; "Tak" cuts them all to their limits at once and saves.
TEST_F(FormUstawieniaTest, StoredTooLongTextsAreNamedAtOnceAndCutOnRequest)
{
    testy::Komunikaty komunikaty;
    QList<platform::Button> odpowiedzi{platform::Button::No, platform::Button::Yes};
    QList<platform::Message> pytania;
    komunikaty.odpowiedz = [&](const platform::Message &m) {
        pytania << m;
        return odpowiedzi.isEmpty() ? platform::Button::Cancel : odpowiedzi.takeFirst();
    };
    const QString nazwa = QStringLiteral("Ś") + QString(110, QLatin1Char('n'));        // 111
    const QString poczta = QString(52, QLatin1Char('p'));
    const QString adres = QString(38, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(38, QLatin1Char('b'));   // 78
    const QString bank = QString(110, QLatin1Char('k'));
    const QString konto = QStringLiteral("PL27 1140 2004 0000 3002 0000 0000 (rachunek główny)").left(47);
    kvUstawienia.Nazwa = nazwa;
    kvUstawienia.Adres1 = poczta;
    kvUstawienia.Adres2 = adres;
    kvUstawienia.NK2 = bank;
    kvUstawienia.NR2 = konto;
    okno.WczytajDaneFirmy();
    okno.show();
    QApplication::setActiveWindow(&okno);
    okno.setResult(0);

    okno.FZapiszPrzycisk->click();
    const QString pytanie = QStringLiteral(
        "Teksty w tych polach są dłuższe, niż można zapisać:\n"
        "Nazwa firmy: 111 znaków, najwyżej 100\n"
        "Kod, poczta: 52 znaki, najwyżej 40\n"
        "Adres: 78 znaków, najwyżej 55\n"
        "Nazwa (2. rachunek): 110 znaków, najwyżej 100\n"
        "Numer rachunku (2. rachunek): 47 znaków, najwyżej 40\n\n"
        "Skrócić je wszystkie naraz do tych długości? Wybierz „Nie”, aby wrócić i poprawić je samemu.");
    EXPECT_EQ(komunikaty, QStringList(pytanie));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].buttons, (QList<platform::Button>{platform::Button::Yes, platform::Button::No}));
    EXPECT_EQ(pytania[0].defaultButton, platform::Button::No);
    // Back in the window: nothing cut, nothing saved, the first of them has the focus.
    EXPECT_EQ(okno.result(), 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.FNazwaFirmyEdit->text(), nazwa);
    EXPECT_EQ(okno.FNumerRachunku2Edit->text(), konto);
    EXPECT_EQ(kvUstawienia.Nazwa, nazwa);
    EXPECT_EQ(QApplication::focusWidget(), okno.FNazwaFirmyEdit);

    komunikaty.clear();
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(komunikaty, QStringList(pytanie));
    EXPECT_EQ(okno.result(), 1);
    EXPECT_EQ(kvUstawienia.Nazwa, nazwa.left(100));
    EXPECT_EQ(kvUstawienia.Adres1, poczta.left(40));
    EXPECT_EQ(kvUstawienia.Adres2, QString(38, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(15, QLatin1Char('b')));
    EXPECT_EQ(kvUstawienia.NK2, bank.left(100));
    EXPECT_EQ(kvUstawienia.NR2, konto.left(40));
    // The fields within their limits are as they were.
    EXPECT_EQ(kvUstawienia.NK1, QStringLiteral("Multibank"));
}

// What the user did not touch is stored as it was loaded, however an older
// version stored it: the "PL" before an account and a blank before it stay,
// and so do the address's line ends. What the user types is read as before.
TEST_F(FormUstawieniaTest, UntouchedAccountsAndAddressAreStoredAsLoaded)
{
    testy::Komunikaty komunikaty;
    kvUstawienia.NR1 = QStringLiteral("PL27 1140 2004 0000 3002 0000 0000");
    kvUstawienia.NR2 = QStringLiteral(" 61 1090 1014 0000 0712 1981 2874");
    kvUstawienia.NR3 = QStringLiteral("PL 12 3456 7890 1234 5678 9012 3456 ");
    kvUstawienia.Adres2 = QStringLiteral("ul. Długa 5\nlok. 7");
    const TkvUstawienia przed = kvUstawienia;
    okno.WczytajDaneFirmy();
    okno.show();
    QApplication::setActiveWindow(&okno);
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(okno.result(), 1);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(kvUstawienia.NR1, przed.NR1);
    EXPECT_EQ(kvUstawienia.NR2, przed.NR2);
    EXPECT_EQ(kvUstawienia.NR3, przed.NR3);
    EXPECT_EQ(kvUstawienia.Adres2, przed.Adres2);

    // Typed: the prefix and the blanks around go, the address gets CR LF.
    okno.WczytajDaneFirmy();
    okno.show();
    QApplication::setActiveWindow(&okno);
    testy::Wpisz(okno.FNumerRachunku1Edit, QStringLiteral(" PL27 1140 2004 0000 3002 0000 0001"));
    QTest::mouseClick(okno.FAdres2Edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    testy::Klawisz(&okno, Qt::Key_End, QString(), Qt::ControlModifier);
    testy::Pisz(&okno, QStringLiteral(" B"));
    okno.FZapiszPrzycisk->click();
    EXPECT_EQ(okno.result(), 1);
    EXPECT_EQ(kvUstawienia.NR1, QStringLiteral("27 1140 2004 0000 3002 0000 0001"));
    EXPECT_EQ(kvUstawienia.NR2, przed.NR2);
    EXPECT_EQ(kvUstawienia.Adres2, QStringLiteral("ul. Długa 5\r\nlok. 7 B"));
}

} // namespace
