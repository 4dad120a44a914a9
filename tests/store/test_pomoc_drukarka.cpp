// The printer dialog ("Drukarka") on a real print queue: a private CUPS
// scheduler, as on a system whose print system could pick pages itself. The
// dialog chooses a printer: it offers no choice of pages, and accepting it
// closes it without a message.
#include "platform/Printer.h"
#include "store/Pomoc.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/OknaModalne.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Kolejka = QStringLiteral("KestrinoFile");

class OknoDrukarkiCups : public ::testing::Test {
protected:
    static QString skrypt() { return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/cups-prywatny.sh"); }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uruchomiony = true;
        const testy::Wynik w = testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("start"), dir.path()});
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("run/cups.sock")).toUtf8());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(Kolejka));
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::NativeFormat);
        drukarka.setPrinterName(Kolejka);
        ASSERT_EQ(drukarka.printerName(), Kolejka);
    }
    void TearDown() override
    {
        if (uruchomiony)
            testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("stop"), dir.path()});
    }
    QTemporaryDir dir;
    bool uruchomiony = false;
};

// The widgets of Qt's dialog (tab "Kopie" under "Opcje >>") through which pages are chosen.
const char *const kWyborStron[] = {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "pageSetCombo"};

TEST_F(OknoDrukarkiCups, NoPageChoiceAndOkClosesWithoutAMessage)
{
    QStringList oferowane, komunikaty;
    bool otwartePoOk = false;
    // Any message box the dialog opens is noted and closed.
    QTimer straz;
    QObject::connect(&straz, &QTimer::timeout, [&] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            komunikaty << m->windowTitle() + QStringLiteral(": ") + m->text();
            m->reject();
        }
    });
    straz.start(10);
    testy::przyOknie("QPrintDialog", [&](QWidget *okno) {
        auto *dialog = static_cast<QDialog *>(okno);
        auto *przyciski = dialog->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(przyciski);
        // "Opcje >>" shows the tabs.
        for (QAbstractButton *b : przyciski->buttons())
            if (przyciski->buttonRole(b) == QDialogButtonBox::ResetRole)
                b->click();
        ASSERT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("copiesTab")));
        ASSERT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("copiesTab"))->isVisibleTo(dialog))
            << "the options were not shown";
        for (const char *nazwa : kWyborStron) {
            QWidget *w = dialog->findChild<QWidget *>(QLatin1String(nazwa));
            ASSERT_TRUE(w) << nazwa;
            if (w->isVisibleTo(dialog) && w->isEnabled())
                oferowane << QLatin1String(nazwa);
        }
        // What a user does with the choice if it is there: pages "1".
        auto *strony = dialog->findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
        if (strony && strony->isVisibleTo(dialog) && strony->isEnabled()) {
            strony->click();
            dialog->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"))->setText(QStringLiteral("1"));
        }
        QPushButton *ok = przyciski->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok);
        ok->click();
        otwartePoOk = dialog->isVisible();
        if (otwartePoOk)
            dialog->reject();
    });
    UstawieniaDrukarki(nullptr);
    straz.stop();
    EXPECT_EQ(oferowane, QStringList());
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(otwartePoOk);
    // The printer chosen stays, for every page of every later job.
    EXPECT_EQ(platform::SharedPrinter().printerName(), Kolejka);
    EXPECT_EQ(platform::SharedPrinter().printRange(), QPrinter::AllPages);
}

} // namespace
