#include "platform/Codepage.h"

#include <gtest/gtest.h>

namespace {

const QString kPolskie = QStringLiteral("Zażółć gęślą jaźń ĄĘŚĆŻŹŃÓŁ");

TEST(Codepage, PolishLettersRoundTripThroughWindows1250)
{
    const auto w = platform::toWindows1250(kPolskie);
    EXPECT_EQ(w.replaced, 0);
    // ą is 0xB9 and Ł 0xA3 in Windows-1250.
    EXPECT_TRUE(w.bytes.contains('\xB9'));
    EXPECT_TRUE(w.bytes.contains('\xA3'));
    EXPECT_EQ(w.bytes.size(), kPolskie.size());
    EXPECT_EQ(platform::fromWindows1250(w.bytes), kPolskie);
}

TEST(Codepage, CharactersOutsideWindows1250AreReplacedVisiblyAndCounted)
{
    const auto w = platform::toWindows1250(QStringLiteral("a€b日c日😀d"));
    EXPECT_EQ(w.bytes, QByteArray("a\x80" "b?c??d"));
    EXPECT_EQ(w.replaced, 3);
    EXPECT_EQ(w.replacedChars, QStringLiteral("日😀"));
}

TEST(Codepage, FileTextIsUtf8OnlyWhenItLooksSo)
{
    const QByteArray utf8 = kPolskie.toUtf8();
    const QByteArray cp = platform::toWindows1250(kPolskie).bytes;
    EXPECT_EQ(platform::decodeFileText(utf8), kPolskie);
    EXPECT_EQ(platform::decodeFileText(QByteArray("\xEF\xBB\xBF") + utf8), kPolskie);
    EXPECT_EQ(platform::decodeFileText(cp), kPolskie);
    EXPECT_EQ(platform::decodeFileText("plain ascii"), QStringLiteral("plain ascii"));
    // A BOM wins even over bytes that are not valid UTF-8 afterwards.
    EXPECT_TRUE(platform::decodeFileText(QByteArray("\xEF\xBB\xBF") + "x").startsWith(QLatin1Char('x')));
}

TEST(Codepage, Utf8ValidationRefusesMalformedSequences)
{
    EXPECT_TRUE(platform::isValidUtf8("abc"));
    EXPECT_TRUE(platform::isValidUtf8(kPolskie.toUtf8()));
    EXPECT_FALSE(platform::isValidUtf8("\xC3"));          // cut short
    EXPECT_FALSE(platform::isValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(platform::isValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(platform::isValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(platform::isValidUtf8("\xB9\xEA"));      // "ąę" in Windows-1250
}

TEST(Codepage, UnassignedWindows1250BytesBecomeReplacementCharacters)
{
    EXPECT_EQ(platform::fromWindows1250("a\x81" "b"), QStringLiteral("a\uFFFDb"));
}

} // namespace
