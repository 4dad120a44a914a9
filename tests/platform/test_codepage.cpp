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
        QStringLiteral("PIĘŚĆ"),
        QStringLiteral("GĘŚ"),                // Ę Ś = CA 8C, the IPA letter "ʌ" in UTF-8
        QStringLiteral("MĘŻCZYZNA STÓŁ"),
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
        QStringLiteral("Дмитрий Иванов; Αθήνα"),
        QStringLiteral("10 µm; nr 5ª; ﬁrma; Dvořák ˇ"),
        QStringLiteral("Kwiaciarnia 🌷 „Róża” ☎ ✔ 😀"),
        QStringLiteral("日本 Руслан"),
        QStringLiteral("ŚWIAT ŻÓŁW"),         // "ĹšWIAT" would be capitals too, but not Polish ones
    };
    for (const QString &t : utf8)
        EXPECT_EQ(platform::decodeFileText(t.toUtf8()), t) << t.toStdString();
}

// One table of lines as files hold them: each read as it was written, alone,
// inside a file of lines written otherwise, and after a UTF-8 byte-order mark.
TEST(Codepage, EachLineReadsAsItWasWritten)
{
    const auto utf8 = [](const char *t) { return QByteArray(t); };
    const auto cp = [](const char *t) { return platform::toWindows1250(QString::fromUtf8(t)).bytes; };
    const struct {
        QByteArray bajty;
        const char *tekst;
    } linie[] = {
        {utf8("DataFile=/home/jan/Dokumenty Hương/d.kes"), "DataFile=/home/jan/Dokumenty Hương/d.kes"},
        {utf8("SMTPOd=Nguyễn Thị Hương"), "SMTPOd=Nguyễn Thị Hương"},
        {utf8("Folder=/home/jan/文档"), "Folder=/home/jan/文档"},
        {utf8("Huawei 华为 Technologies, ul. Żwirki 5"), "Huawei 华为 Technologies, ul. Żwirki 5"},
        {utf8("Əliyev Rəşad"), "Əliyev Rəşad"},
        {utf8("شركة النور للتجارة"), "شركة النور للتجارة"},
        {utf8("Filtry 5μm Żory"), "Filtry 5μm Żory"},
        {utf8("Filtry 5μm"), "Filtry 5μm"},
        {utf8("Kondensator 10μF"), "Kondensator 10μF"},
        {utf8("Kwiaciarnia RÓŻA ❤️"), "Kwiaciarnia RÓŻA ❤️"},
        {utf8("SMTPPass=abcПароль1"), "SMTPPass=abcПароль1"},
        {cp("KÓŁKO ROLNICZE"), "KÓŁKO ROLNICZE"},
        {cp("Kwiaciarnia RÓŻA"), "Kwiaciarnia RÓŻA"},
        // One stray Windows-1250 byte (B9, "ą") spoils only itself.
        {utf8("gTytulWplatyDomyslny=Płatność nr {NR} … \xB9"), "gTytulWplatyDomyslny=Płatność nr {NR} … ą"},
        {utf8("Biuro Żółw – z\xB3"), "Biuro Żółw – zł"},
        // Decomposed letters are composed.
        {utf8("Lo\xCC\x81" "dz\xCC\x81, S\xCC\x81wie\xCC\xA8tokrzyska 1"), "Lódź, Świętokrzyska 1"},
    };
    QByteArray plik;
    QString calosc;
    for (const auto &l : linie) {
        const QString oczekiwany = QString::fromUtf8(l.tekst);
        EXPECT_EQ(platform::decodeFileText(l.bajty).toStdString(), oczekiwany.toStdString());
        plik += l.bajty + "\r\n";
        calosc += oczekiwany + QStringLiteral("\r\n");
    }
    EXPECT_EQ(platform::decodeFileText(plik).toStdString(), calosc.toStdString());
    EXPECT_EQ(platform::decodeFileText(plik, platform::Composition::AsWritten).count(QChar(0x301)), 3);

    // After a UTF-8 byte-order mark every line is UTF-8 but for a stray byte.
    const QByteArray bom = QByteArray("\xEF\xBB\xBF") + "Zo\xC5\x82w z\xB3\n" + linie[0].bajty;
    EXPECT_EQ(platform::decodeFileText(bom), QStringLiteral("Zołw zł\n") + QString::fromUtf8(linie[0].tekst));
}

// A spreadsheet's "Unicode text": UTF-16 with its byte-order mark, either byte order.
TEST(Codepage, Utf16WithItsByteOrderMarkIsRead)
{
    const QString t = QStringLiteral("Nazwa\tUwagi\r\nŁódź 华为 ❤️\tKÓŁKO\r\n");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        le += char(u & 0xFF);
        le += char(u >> 8);
        be += char(u >> 8);
        be += char(u & 0xFF);
    }
    EXPECT_EQ(platform::decodeFileText(le), t);
    EXPECT_EQ(platform::decodeFileText(be), t);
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
