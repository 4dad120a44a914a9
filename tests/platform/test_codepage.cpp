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

// Windows-1250 texts whose bytes happen to be valid UTF-8 are still read as
// Windows-1250; UTF-8 texts of this program's data are read as UTF-8.
TEST(Codepage, Windows1250BytesThatAreValidUtf8AreNotTakenForUtf8)
{
    const QString przypadki[] = {
        QStringLiteral("KÓŁKO ROLNICZE"),     // Ó Ł = D3 A3, Cyrillic "ӣ" in UTF-8
        QStringLiteral("KWIACIARNIA RÓŻA"),   // Ó Ż = D3 AF
        QStringLiteral("GÓŚĆ;\"x\";ÓŹ"),
        QStringLiteral("ęłą"),                // EA B3 B9 reads as a Hangul syllable
        QStringLiteral("PIĘŚĆ"),
    };
    for (const QString &t : przypadki) {
        const QByteArray cp = platform::toWindows1250(t).bytes;
        EXPECT_EQ(platform::decodeFileText(cp), t) << t.toStdString();
        EXPECT_EQ(platform::decodeFileText(cp + "\r\nABC\r\n" + cp), t + QStringLiteral("\r\nABC\r\n") + t);
    }
    EXPECT_TRUE(platform::isValidUtf8(platform::toWindows1250(QStringLiteral("KÓŁKO")).bytes));

    const QString utf8[] = {
        kPolskie,
        QStringLiteral("Cena 12,50 € (±5%) – „Łódź” … № 7, 20 °C, 3 × 4 → ™ §2"),
        QStringLiteral("Ştefan Ţară; Müller-Straße; Dvořák; Nguyễn"),
        QStringLiteral("Дмитрий Иванов; Αθήνα"),     // other alphabets in words of their own
        QStringLiteral("Zo\u0301lw"),                  // decomposed accent
        QStringLiteral("10 µm; nr 5ª; ﬁrma; Dvořák ˇ"),
        QStringLiteral("Kwiaciarnia 🌷 „Róża” ☎ ✔ 😀"),
    };
    for (const QString &t : utf8) {
        EXPECT_EQ(platform::decodeFileText(t.toUtf8()), t) << t.toStdString();
        EXPECT_TRUE(platform::isPlausibleText(t)) << t.toStdString();
    }
    // Valid UTF-8 outside this program's alphabets stays UTF-8 where Windows-1250 cannot hold its bytes
    // (0x81 is unassigned there).
    EXPECT_EQ(platform::decodeFileText(QStringLiteral("日本 Руслан").toUtf8()), QStringLiteral("日本 Руслан"));
    EXPECT_FALSE(platform::isPlausibleText(QStringLiteral("日本")));
    EXPECT_FALSE(platform::isPlausibleText(QStringLiteral("KӣKO")));
}

// One stray byte in a file written in UTF-8 spoils its own line only.
TEST(Codepage, LinesThatDisagreeAreDecodedEachOnItsOwn)
{
    const QByteArray plik = QStringLiteral("[Poczta]\r\nSMTPOd=nazwa wysyłającego\r\n").toUtf8() + "Uwagi=b\xB3\xB9" "d\r\n"
                            + QStringLiteral("SMTPEmail=żółw@example.pl").toUtf8();
    EXPECT_EQ(platform::decodeFileText(plik),
              QStringLiteral("[Poczta]\r\nSMTPOd=nazwa wysyłającego\r\nUwagi=błąd\r\nSMTPEmail=żółw@example.pl"));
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
