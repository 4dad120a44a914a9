// The about box and the help: what they show and what they open.
#include "app/NowaWersja.h"
#include "store/Pomoc.h"
#include "dialogs/Logowanie.h"
#include "dialogs/ZmianaHasla.h"
#include "dialogs/oprogramie.h"
#include "platform/Fonts.h"
#include "platform/Opener.h"
#include "store/Faktura.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The platform's open handler is replaced by one that records each requested path and reports
// success, so nothing is really opened. TearDown restores the handler.
class Otwieranie : public ::testing::Test {
protected:
    void SetUp() override
    {
        poprzedni = platform::setOpenHandler([this](const QString &co) {
            otwarte << co;
            return true;
        });
    }
    void TearDown() override
    {
        platform::setOpenHandler(poprzedni);
        // The tests point gKatalogProgramu at their own folders, so it is reset for the next test.
        gKatalogProgramu.clear();
    }
    QStringList otwarte;
    platform::OpenHandler poprzedni;
};

TEST_F(Otwieranie, HelpIsTheGuideBesideTheProgram)
{
    // The trailing slash is needed because the help path is the folder followed directly by
    // "pomoc.html", as the expected path shows.
    gKatalogProgramu = QStringLiteral(KESTRINO_BUILD_DIR "/");
    PokazPomoc();
    EXPECT_EQ(otwarte, QStringList(QStringLiteral(KESTRINO_BUILD_DIR "/pomoc.html")));
    // The guide is a UTF-8 page in Polish.
    QFile f(otwarte.value(0));
    // The test reads the very file that was handed to the handler, so the path must exist in the
    // build folder.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Wskaż plik z danymi")));

    // Without the file nothing is opened and nothing said.
    otwarte.clear();
    // An empty temporary folder holds no pomoc.html, so PokazPomoc must not call the handler.
    QTemporaryDir pusty;
    gKatalogProgramu = pusty.path() + QLatin1Char('/');
    PokazPomoc();
    EXPECT_TRUE(otwarte.isEmpty());
}

TEST_F(Otwieranie, AboutBoxShowsWhatTheProgramIsAndLinksOnlyTheMakersPage)
{
    TFormoprogramie &okno = Formoprogramie();
    EXPECT_TRUE(okno.FOpisLabel->text().contains(
        QStringLiteral("Program przeznaczony do drukowania przelewu oraz wpłaty gotówkowej.")));
    EXPECT_TRUE(okno.FOpisLabel->text().contains(QStringLiteral("Strona programu: ")));
    EXPECT_FALSE(okno.FObrazekLabel->pixmap().isNull());
    // The signal is emitted by hand with two links. Only the maker's page reaches the handler; the
    // other link is ignored.
    okno.FOpisLabel->linkActivated(StronaProducenta());
    okno.FOpisLabel->linkActivated(QStringLiteral("http://inny.example/"));
    EXPECT_EQ(otwarte, QStringList(StronaProducenta()));

    okno.show();
    // The close button and Escape must both hide the box.
    QTest::mouseClick(okno.FZamknijButton, Qt::LeftButton);
    EXPECT_FALSE(okno.isVisible());
    okno.show();
    QTest::keyClick(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Otwieranie, AboutBoxReadsWholeAtItsSize)
{
    // The fonts are loaded so that sizes are measured with the font the program uses.
    platform::loadFonts(); // Tahoma, as the program draws its windows
    TFormoprogramie &okno = Formoprogramie();
    okno.show();
    // Geometry is only final once the window is exposed, so the layout checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // The text and the button lie inside the fixed window and do not overlap.
    const QRect opis = okno.FOpisLabel->geometry();
    // The label must be at least as tall as its wrapped text needs at its width, so no line is cut
    // off.
    EXPECT_GE(opis.height(), okno.FOpisLabel->heightForWidth(opis.width()));
    EXPECT_TRUE(okno.rect().contains(opis));
    EXPECT_TRUE(okno.rect().contains(okno.FZamknijButton->geometry()));
    EXPECT_FALSE(opis.intersects(okno.FZamknijButton->geometry()));
    EXPECT_FALSE(okno.FObrazekLabel->geometry().intersects(opis));

    // Run by hand under a display: pictures of the box and of the help page.
    const QString zrzuty = qEnvironmentVariable("KESTRINO_ZRZUTY");
    if (!zrzuty.isEmpty()) {
        // Short waits let painting finish before grab.
        QTest::qWait(200);
        okno.grab().save(zrzuty + QStringLiteral("/oprogramie.png"));
        QTextBrowser pomoc;
        pomoc.resize(800, 900);
        pomoc.setSource(QUrl::fromLocalFile(QStringLiteral(KESTRINO_BUILD_DIR "/pomoc.html")));
        pomoc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pomoc));
        QTest::qWait(200);
        pomoc.grab().save(zrzuty + QStringLiteral("/pomoc.png"));
        // The login and password-change dialogs are captured too, each saved under its objectName.
        for (QDialog *d : {static_cast<QDialog *>(&FormLogin()), static_cast<QDialog *>(&FormZmianaHasla())}) {
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            QTest::qWait(100);
            d->grab().save(zrzuty + QLatin1Char('/') + d->objectName() + QStringLiteral(".png"));
            d->hide();
        }
    }
    okno.hide();
}

} // namespace
