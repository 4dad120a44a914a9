// The about box and the help: what they show and what they open.
#include "app/NowaWersja.h"
#include "app/Pomoc.h"
#include "dialogs/oprogramie.h"
#include "platform/Opener.h"
#include "store/Faktura.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
        gKatalogProgramu.clear();
    }
    QStringList otwarte;
    platform::OpenHandler poprzedni;
};

TEST_F(Otwieranie, HelpIsTheGuideBesideTheProgram)
{
    gKatalogProgramu = QStringLiteral(KESTRINO_BUILD_DIR "/");
    PokazPomoc();
    EXPECT_EQ(otwarte, QStringList(QStringLiteral(KESTRINO_BUILD_DIR "/pomoc.html")));
    // The guide is a UTF-8 page in Polish.
    QFile f(otwarte.value(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Wskaż plik z danymi")));

    // Without the file nothing is opened and nothing said.
    otwarte.clear();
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
    okno.FOpisLabel->linkActivated(StronaProducenta());
    okno.FOpisLabel->linkActivated(QStringLiteral("http://inny.example/"));
    EXPECT_EQ(otwarte, QStringList(StronaProducenta()));

    okno.show();
    QTest::mouseClick(okno.FZamknijButton, Qt::LeftButton);
    EXPECT_FALSE(okno.isVisible());
    okno.show();
    QTest::keyClick(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

} // namespace
