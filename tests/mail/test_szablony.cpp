// The template register over a real data file: creating, changing, renaming,
// refusing a subject twice, deleting, reloading, and a write that fails.
#include "mail/SzablonyWiadomosci.h"
#include "platform/Messages.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Komunikaty.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {


// A data module on a fresh copy of the built template, messages collected.
class SzablonyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(baza.gotowa()) << "build the template first";
    }
    void TearDown() override
    {
        okno.hide();
        modul.Baza.close();
    }
    // Rows of sl_szablony as "TEMAT|TRESC", in key order.
    QStringList Wiersze()
    {
        QStringList l;
        EXPECT_TRUE(modul.WykonajSQL(QStringLiteral("select * from sl_szablony order by ids"), true));
        for (modul.Zapytanie.first(); !modul.Zapytanie.eof(); modul.Zapytanie.next())
            l << modul.Zapytanie.fieldByName(QStringLiteral("TEMAT")).asString() + QLatin1Char('|')
                     + modul.Zapytanie.fieldByName(QStringLiteral("TRESC")).asString();
        return l;
    }
    QStringList Pozycje() const
    {
        QStringList l;
        for (int i = 0; i < okno.FSzablonCombo->count(); ++i)
            l << okno.FSzablonCombo->itemText(i);
        return l;
    }
    // Picks an item as a user does: the list's keys while it is closed.
    void Wybierz(int pozycja)
    {
        okno.FSzablonCombo->setFocus();
        QTest::keyClick(okno.FSzablonCombo, Qt::Key_Home);
        for (int i = 0; i < pozycja; ++i)
            QTest::keyClick(okno.FSzablonCombo, Qt::Key_Down);
        ASSERT_EQ(okno.FSzablonCombo->currentIndex(), pozycja);
    }
    // "zmień nowy usuń" as 1/0 for the enabled buttons.
    std::string Przyciski() const
    {
        return std::string(okno.FZmienButton->isEnabled() ? "1" : "0") + (okno.FZapiszNowyButton->isEnabled() ? "1" : "0")
               + (okno.FUsunButton->isEnabled() ? "1" : "0");
    }

    testy::BazaTestowa baza{QStringLiteral("dane.kes")};
    TDataModuleFak &modul = *baza.modul;
    TFormSzablony okno;
    testy::Komunikaty komunikaty;
};

TEST_F(SzablonyTest, CreateChangeRenameRefuseAndDelete)
{
    okno.show();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Szablony wiadomości"));
    EXPECT_TRUE(Pozycje().isEmpty());
    EXPECT_EQ(Przyciski(), "000");

    // A new template with an apostrophe and Polish letters in both texts.
    okno.FTematEdit->setText(QStringLiteral("Przypomnienie o płatności"));
    EXPECT_EQ(Przyciski(), "010");
    okno.FTrescMemo->setPlainText(QStringLiteral("Dzień dobry,\nprosimy o wpłatę do #DZISIAJ_7#.\nO'Brien & Syn"));
    okno.FZapiszNowyButton->click();
    EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Przypomnienie o płatności|Dzień dobry,\r\nprosimy o wpłatę do "
                                                    "#DZISIAJ_7#.\r\nO'Brien & Syn")});
    EXPECT_EQ(Pozycje(), QStringList{QStringLiteral("Przypomnienie o płatności")});
    EXPECT_EQ(okno.FSzablonCombo->currentIndex(), 0);
    EXPECT_NE(okno.IdSzablonu, -1);
    EXPECT_EQ(Przyciski(), "101"); // the subject equals the selected one: no second copy

    // A second one; the list is in subject order and selects the new one.
    okno.FTematEdit->setText(QStringLiteral("Monit - 'ostatni'"));
    EXPECT_EQ(Przyciski(), "111");
    okno.FTrescMemo->setPlainText(QStringLiteral("Ostatnie wezwanie."));
    okno.FZapiszNowyButton->click();
    EXPECT_EQ(Pozycje(), (QStringList{QStringLiteral("Monit - 'ostatni'"), QStringLiteral("Przypomnienie o płatności")}));
    EXPECT_EQ(okno.FSzablonCombo->currentText(), QStringLiteral("Monit - 'ostatni'"));
    EXPECT_EQ(okno.FTrescMemo->toPlainText(), QStringLiteral("Ostatnie wezwanie."));

    // Picking the other one shows its texts.
    Wybierz(1);
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Przypomnienie o płatności"));
    EXPECT_EQ(okno.FTrescMemo->toPlainText(),
              QStringLiteral("Dzień dobry,\nprosimy o wpłatę do #DZISIAJ_7#.\nO'Brien & Syn"));

    // A new template whose subject differs only in letter case is refused.
    okno.FTematEdit->setText(QStringLiteral("MONIT - 'OSTATNI'"));
    EXPECT_EQ(Przyciski(), "111");
    okno.FZapiszNowyButton->click();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Szablon o takiej nazwie już istnieje!")});
    // ... and so is renaming to the other template's subject.
    okno.FZmienButton->click();
    EXPECT_EQ(komunikaty.size(), 2);
    EXPECT_EQ(Wiersze().size(), 2);

    // Renaming to its own subject in other letters is a change, not a copy.
    okno.FTematEdit->setText(QStringLiteral("PRZYPOMNIENIE O PŁATNOŚCI"));
    EXPECT_EQ(Przyciski(), "101");
    okno.FTrescMemo->setPlainText(QStringLiteral("Nowa treść"));
    okno.FZmienButton->click();
    EXPECT_EQ(komunikaty.size(), 2);
    EXPECT_EQ(Wiersze(), (QStringList{QStringLiteral("PRZYPOMNIENIE O PŁATNOŚCI|Nowa treść"),
                                      QStringLiteral("Monit - 'ostatni'|Ostatnie wezwanie.")}));
    EXPECT_EQ(okno.FSzablonCombo->currentText(), QStringLiteral("PRZYPOMNIENIE O PŁATNOŚCI"));

    // Deleting the shown template empties the edits.
    okno.FUsunButton->click();
    EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Monit - 'ostatni'|Ostatnie wezwanie.")});
    EXPECT_EQ(Pozycje(), QStringList{QStringLiteral("Monit - 'ostatni'")});
    EXPECT_EQ(okno.FSzablonCombo->currentIndex(), -1);
    EXPECT_TRUE(okno.FTematEdit->text().isEmpty());
    EXPECT_TRUE(okno.FTrescMemo->toPlainText().isEmpty());
    EXPECT_EQ(Przyciski(), "000");
    EXPECT_EQ(okno.IdSzablonu, -1);

    // Opened again: the list comes from the file, nothing selected.
    modul.WykonajSQL(QStringLiteral("INSERT INTO SL_SZABLONY ( TEMAT, TRESC ) values ('Życzenia','x')"), false);
    Wybierz(0);
    okno.hide();
    okno.show();
    EXPECT_EQ(Pozycje(), (QStringList{QStringLiteral("Monit - 'ostatni'"), QStringLiteral("Życzenia")}));
    EXPECT_EQ(okno.FSzablonCombo->currentIndex(), -1);
    EXPECT_TRUE(okno.FTematEdit->text().isEmpty());
    EXPECT_EQ(komunikaty.size(), 2);
}

// Subjects are kept without the blanks at their ends: one that differs from
// another only by them is the same subject, and one of blanks only is none.
TEST_F(SzablonyTest, SubjectsAreTrimmedAndABlankOneIsRefused)
{
    okno.show();
    okno.FTematEdit->setText(QStringLiteral("  Monit  "));
    okno.FTrescMemo->setPlainText(QStringLiteral("Pierwszy"));
    okno.FZapiszNowyButton->click();
    EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Monit|Pierwszy")});
    EXPECT_EQ(Pozycje(), QStringList{QStringLiteral("Monit")});
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Monit"));
    // The same subject with blanks around it is no new template.
    okno.FTematEdit->setText(QStringLiteral("Monit "));
    EXPECT_EQ(Przyciski(), "101");
    okno.hide();
    okno.show(); // nothing selected
    okno.FTematEdit->setText(QStringLiteral(" monit"));
    ASSERT_EQ(Przyciski(), "010");
    okno.FZapiszNowyButton->click();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Szablon o takiej nazwie już istnieje!")});

    // A subject of blanks only: refused as new and as a change.
    okno.FTematEdit->setText(QStringLiteral("   "));
    okno.FZapiszNowyButton->click();
    Wybierz(0);
    okno.FTematEdit->setText(QStringLiteral(" \t "));
    okno.FZmienButton->click();
    EXPECT_EQ(komunikaty, (QStringList{QStringLiteral("Szablon o takiej nazwie już istnieje!"),
                                       QStringLiteral("Tytuł szablonu nie może być pusty!"),
                                       QStringLiteral("Tytuł szablonu nie może być pusty!")}));
    // A rename keeps the subject trimmed; another template's subject with blanks is refused.
    okno.FTematEdit->setText(QStringLiteral(" Wezwanie "));
    okno.FZmienButton->click();
    EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Wezwanie|Pierwszy")});
    okno.FTematEdit->setText(QStringLiteral("Drugi"));
    okno.FZapiszNowyButton->click();
    okno.FTematEdit->setText(QStringLiteral(" wezwanie"));
    okno.FZmienButton->click();
    EXPECT_EQ(komunikaty.size(), 4);
    EXPECT_EQ(komunikaty.value(3), QStringLiteral("Szablon o takiej nazwie już istnieje!"));
    EXPECT_EQ(Wiersze(), (QStringList{QStringLiteral("Wezwanie|Pierwszy"), QStringLiteral("Drugi|Pierwszy")}));
}

TEST_F(SzablonyTest, AFailedWriteIsReportedAndTheTextsStay)
{
    modul.WykonajSQL(QStringLiteral("INSERT INTO SL_SZABLONY ( TEMAT, TRESC ) values ('Stary','a')"), false);
    // The engine itself refuses the update, as a locked or damaged file would.
    ASSERT_EQ(sqlite3_exec(modul.Baza.handle(),
                           "create temp trigger blokada before update on sl_szablony begin "
                           "select raise(abort, 'zablokowane'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    okno.show();
    Wybierz(0);
    okno.FTematEdit->setText(QStringLiteral("Nowy"));
    okno.FTrescMemo->setPlainText(QStringLiteral("ważny tekst"));
    okno.FZmienButton->click();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie udało się zapisać zmian szablonu w pliku danych.")});
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Nowy"));
    EXPECT_EQ(okno.FTrescMemo->toPlainText(), QStringLiteral("ważny tekst"));
    EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Stary|a")});
}

TEST_F(SzablonyTest, EscapeClosesTheWindowAndEnterInTheSubjectSavesNothing)
{
    QTimer::singleShot(0, &okno, [this] {
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        okno.FTematEdit->setText(QStringLiteral("Temat"));
        okno.FTematEdit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(okno.exec(), QDialog::Rejected);
    EXPECT_TRUE(Wiersze().isEmpty());
}

} // namespace
