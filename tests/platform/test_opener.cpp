// Opening files and addresses: what is refused, what is handed over, and what
// the user is told when nothing on the system can show a file.
#include "platform/Opener.h"
#include "tests/support/Komunikaty.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Opener, RefusesWhatIsNeitherAWebAddressNorAnExistingFile)
{
    QStringList otwarte;
    const auto poprzedni = platform::setOpenHandler([&](const QString &co) {
        otwarte << co;
        return true;
    });
    testy::Komunikaty komunikaty;
    EXPECT_FALSE(platform::openExternal(QStringLiteral("ftp://example.com/plik")));
    EXPECT_FALSE(platform::openExternal(QStringLiteral("/nie/ma/takiego/pliku.pdf")));
    EXPECT_FALSE(platform::openExternal(QStringLiteral("www.example.com")));
    EXPECT_TRUE(platform::openExternal(QStringLiteral("https://example.com/a?b=1")));
    EXPECT_EQ(otwarte, QStringList{QStringLiteral("https://example.com/a?b=1")});
    EXPECT_TRUE(komunikaty.isEmpty());
    platform::setOpenHandler(poprzedni);
}

// Offscreen there is no program to show a file: the user learns where it is.
TEST(Opener, FileNothingCanShowIsReportedWithItsPlace)
{
    const auto poprzedni = platform::setOpenHandler(nullptr);
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("druk.pdf"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    testy::Komunikaty komunikaty;
    EXPECT_FALSE(platform::openExternal(plik));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.first().startsWith(QStringLiteral("Nie można otworzyć pliku ") + plik))
        << komunikaty.first().toStdString();
    EXPECT_TRUE(komunikaty.first().endsWith(QStringLiteral("Plik jest zapisany w tym miejscu.")));
    platform::setOpenHandler(poprzedni);
}

} // namespace
