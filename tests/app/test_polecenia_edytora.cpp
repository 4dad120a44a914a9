// The main window's commands that open the transfer editor and the program
// settings: a new transfer typed and stored shows in the list at once; a new
// cash payment opens the editor with the cash box checked; both "Ustawienia
// programu" buttons open the settings on their general page.
#include "app/FormNawigator.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "dialogs/UstawieniaProgramu.h"
#include "editors/BlankietEdycja.h"
#include "editors/ZUSEdycja.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/CzystyDom.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/OknaModalne.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testy::przyOknie;

// Each test gets a freshly started main window over a new data module, with the temporary
// directory `dom` passed to `CzystyDom` and message boxes answered by `komunikaty`.
class PoleceniaEdytora : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows below are built with these fonts, so a load failure stops the test before
        // anything is created.
        ASSERT_TRUE(platform::loadFonts());
        testy::CzystyDom(dom);
        // Only messages whose text starts with "Utworzono listę" get Yes; every other message gets
        // Ok.
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
        };
        // The module is created before the window and deleted after it in `TearDown`, so the
        // window never outlives the data it shows.
        modul = new TDataModuleFak;
        okno = new TFormPanelGlowny;
        okno->StartProgramu();
    }
    void TearDown() override
    {
        delete okno;
        delete modul;
        // Clears any fixed time a test set through the platform clock, so later tests see the real
        // time again.
        platform::setNow(std::nullopt);
    }
    // Row count of the list grid's model, that is, how many transfers the list shows.
    int Wiersze() const { return okno->FRejestr->FSiatka->model()->rowCount(); }

    QTemporaryDir dom;
    testy::Komunikaty komunikaty;
    TDataModuleFak *modul = nullptr;
    TFormPanelGlowny *okno = nullptr;
};

TEST_F(PoleceniaEdytora, NewTransferIsTypedStoredAndListed)
{
    ASSERT_TRUE(okno->FPolecenia->FNowyPrzelewAkcja->isEnabled());
    EXPECT_EQ(Wiersze(), 0);
    // The editor is fetched before the command runs so that the callback below can reach its
    // widgets; the same editor is used again for the cash payment.
    TFormDaneDoPrzelewu &ed = FormDaneDoPrzelewu();
    // Starts true so that a false result proves the callback ran and read an unchecked box.
    bool gotowka = true;
    // Registered before the trigger: the callback reads and fills the editor while it is open, and
    // the save click closes it.
    przyOknie(&ed, [&] {
        gotowka = ed.FWplataGotowkowaCheck->isChecked();
        testy::Wpisz(ed.FNazwaOdbiorcyEdit, QStringLiteral("Spółdzielnia Mieszkaniowa Łąki"));
        testy::Wpisz(ed.FKontoOdbiorcyEdit, QStringLiteral("12345678901234567890123456"));
        testy::Wpisz(ed.FTytul1Edit, QStringLiteral("Czynsz marzec"));
        QTest::mouseClick(ed.FZapiszButton, Qt::LeftButton);
    });
    okno->FPolecenia->FNowyPrzelewAkcja->trigger();
    EXPECT_FALSE(gotowka);
    // After saving, the editor is hidden, the list already holds the new row, and the current
    // `Przelewy` record is the one just typed.
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_EQ(DataModuleFak->Przelewy[QStringLiteral("odbiorca")].asString(), QStringLiteral("Spółdzielnia Mieszkaniowa Łąki"));

    // Second round: the cash payment command opens the same editor, which is closed without
    // saving, so the row count stays 1.
    przyOknie(&ed, [&] {
        gotowka = ed.FWplataGotowkowaCheck->isChecked();
        QTest::mouseClick(ed.FZamknijButton, Qt::LeftButton);
    });
    okno->FPolecenia->FNowaWplataAkcja->trigger();
    EXPECT_TRUE(gotowka);
    EXPECT_EQ(Wiersze(), 1);
}

TEST_F(PoleceniaEdytora, SettingsOpenOnTheGeneralPage)
{
    TFormUstawieniaProgramu &ustawienia = FormUstawieniaProgramu();
    // Moves away from the general page twice, so finding the general page afterwards shows that
    // the command itself reset it.
    ustawienia.UstawStrone(3);
    ustawienia.FStrony->setCurrentWidget(ustawienia.FStronaPoczta);
    QWidget *strona = nullptr;
    przyOknie(&ustawienia, [&] {
        strona = ustawienia.FStrony->currentWidget();
        ustawienia.reject();
    });
    okno->FUstawieniaProgramuAkcja->trigger();
    EXPECT_EQ(strona, ustawienia.FStronaOgolne);
    // Both ribbon buttons carry the same command.
    int przyciski = 0;
    // Counts the tool buttons whose default action is the settings command; exactly two must carry
    // it.
    for (QToolButton *b : okno->findChildren<QToolButton *>())
        przyciski += b->defaultAction() == okno->FUstawieniaProgramuAkcja;
    EXPECT_EQ(przyciski, 2);
}

// "Drukarka" of both editors is the main window's printer setup: the printer
// dialog on the program's one printer, not a page setup of its own.
TEST_F(PoleceniaEdytora, EditorsPrinterButtonIsTheMainWindowsPrinterSetup)
{
    // Queues a zero-delay timer and then clicks. The timer fires inside the modal loop the click
    // opens, describes the dialog, and rejects it so that the click returns. A print dialog on the
    // shared printer gives its title plus " wspólna"; any other modal gives its class name and
    // title.
    auto Otwarte = [](const std::function<void()> &klik) {
        QString opis;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QPrintDialog *>(w))
                opis = d->windowTitle() + (d->printer() == &platform::SharedPrinter() ? QStringLiteral(" wspólna") : QString());
            else if (w)
                opis = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        });
        klik();
        return opis;
    };
    // The main window's description is the reference; both editors must produce exactly the same
    // string.
    const QString glowne = Otwarte([&] { okno->FDrukarkaAkcja->trigger(); });
    EXPECT_EQ(glowne, QStringLiteral("Ustawienia drukarki wspólna"));
    EXPECT_EQ(Otwarte([] { FormDaneDoPrzelewu().FDrukarkaButton->click(); }), glowne);
    EXPECT_EQ(Otwarte([] { FormDaneDoPrzelewuZUS().FDrukarkaButton->click(); }), glowne);
}

} // namespace
