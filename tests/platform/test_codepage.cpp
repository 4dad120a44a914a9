#include "platform/Codepage.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <iconv.h>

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
        // UTF-8 whose Windows-1250 reading would hold a byte that code page leaves
        // undefined (81, 83, 88, 90, 98: "Ł" is C5 81, "Ę" C4 98) is no Windows-1250
        // text, however Polish the rest of that reading looks ("ӣ" reads "ÓŁ").
        {utf8("āӣ"), "āӣ"},
        {utf8("ŁӣŁ"), "ŁӣŁ"},
        {utf8("ĘӣKO"), "ĘӣKO"},
        {utf8("ăӣ ĐӣK ĈӣĈ"), "ăӣ ĐӣK ĈӣĈ"},
        {utf8("ʌĘ"), "ʌĘ"},
        {cp("KÓŁKO ROLNICZE"), "KÓŁKO ROLNICZE"},
        {cp("Kwiaciarnia RÓŻA"), "Kwiaciarnia RÓŻA"},
        // A stray undefined byte is read alike in both readings: it decides nothing.
        {cp("KÓŁKO") + "\x81", "KÓŁKO\uFFFD"},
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

// Files joined end to end (`cat a.csv b.csv`) put the second one's byte-order mark at
// the start of a line: there it is dropped as at the start of the file, whatever the
// encodings joined. Inside a line U+FEFF is a character of the text and stays.
TEST(Codepage, ByteOrderMarkAtTheStartOfAnyLineIsDropped)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QString a = QStringLiteral("Skrót;Nazwa\r\n\"Żółw\";\"Łódź\"\r\n");
    const QString b = QStringLiteral("\"Firma\";\"Gdańsk\"\r\n");
    const auto utf16 = [](const QString &t, bool bigEndian) {
        QByteArray u(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        for (const QChar c : t) {
            u += char(bigEndian ? c.unicode() >> 8 : c.unicode() & 0xFF);
            u += char(bigEndian ? c.unicode() & 0xFF : c.unicode() >> 8);
        }
        return u;
    };
    const struct {
        const char *nazwa;
        QByteArray bajty;
        QString tekst;
    } przypadki[] = {
        {"UTF-8 with its mark, twice", bom + a.toUtf8() + bom + b.toUtf8(), a + b},
        {"UTF-8 without a mark, then with one", a.toUtf8() + bom + b.toUtf8(), a + b},
        {"Windows-1250, then UTF-8 with its mark", platform::toWindows1250(a).bytes + bom + b.toUtf8(), a + b},
        {"UTF-16 little-endian, twice", utf16(a, false) + utf16(b, false), a + b},
        {"UTF-16 big-endian, twice", utf16(a, true) + utf16(b, true), a + b},
        {"after every kind of line end", bom + "x\r" + bom + "y\n" + bom + "z\r\n" + bom + bom + "\"w\"",
         QStringLiteral("x\ry\nz\r\n\"w\"")},
        {"an empty file's mark joined before another", bom + bom + b.toUtf8(), b},
        {"inside a line", "x" + bom + "y;" + bom + "\"z\"", QStringLiteral("x\uFEFFy;\uFEFF\"z\"")},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(platform::decodeFileText(p.bajty), p.tekst) << p.nazwa;
        EXPECT_EQ(platform::decodeFileText(p.bajty, platform::Composition::AsWritten), p.tekst) << p.nazwa;
    }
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

QByteArray Utf16(const QString &tekst, bool bigEndian)
{
    QByteArray b(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        b += char(bigEndian ? u >> 8 : u & 0xFF);
        b += char(bigEndian ? u & 0xFF : u >> 8);
    }
    return b;
}

// Letters are composed wherever they stand in a line, however long, in UTF-8 and
// UTF-16 alike; composition never reaches over a line end.
TEST(Codepage, DecomposedLettersAreComposedWhereverTheyStand)
{
    const struct {
        const char *nazwa;
        QString zapis, tekst;
    } przypadki[] = {
        {"ó", QStringLiteral("Zo\u0301łw"), QStringLiteral("Zółw")},
        {"accents in either order", QStringLiteral("a\u0323\u0302 a\u0302\u0323"), QStringLiteral("\u1EAD \u1EAD")},
        {"an accent with no letter of its own", QStringLiteral("e\u0328\u0301"), QStringLiteral("ę\u0301")},
        {"an accent after a line end", QStringLiteral("o\r\n\u0301o\n\u0301o\r\u0301"),
         QStringLiteral("o\r\n\u0301o\n\u0301o\r\u0301")},
        {"Hangul", QStringLiteral("\u1100\u1161\u11A8 \uAC00\u11A8"), QStringLiteral("\uAC01 \uAC01")},
        {"a vowel sign that composes", QStringLiteral("\u0B47\u0B3E"), QStringLiteral("\u0B4B")},
        {"a sign that changes alone", QStringLiteral("\u212B \u2126 \u0958"), QStringLiteral("\u00C5 \u03A9 \u0915\u093C")},
        {"beyond U+FFFF", QStringLiteral("\U00011099\U000110BA \U0001D15E"),
         QStringLiteral("\U0001109A \U0001D157\U0001D165")},
    };
    // A long line of Polish text before and after, its letters composed already.
    QString dlugi;
    while (dlugi.size() < 100000)
        dlugi += QStringLiteral("zażółć gęślą jaźń ĄĘŚĆŻŹŃÓŁ ");
    for (const auto &p : przypadki) {
        for (const QString &otoczenie : {QString(), dlugi}) {
            const QString zapis = otoczenie + p.zapis + otoczenie;
            const QString tekst = otoczenie + p.tekst + otoczenie;
            const std::string nazwa = std::string(p.nazwa) + (otoczenie.isEmpty() ? "" : ", in a long line");
            EXPECT_TRUE(platform::decodeFileText(zapis.toUtf8()) == tekst) << nazwa << ", UTF-8";
            EXPECT_TRUE(platform::decodeFileText(Utf16(zapis, false)) == tekst) << nazwa << ", UTF-16 LE";
            EXPECT_TRUE(platform::decodeFileText(Utf16(zapis, true)) == tekst) << nazwa << ", UTF-16 BE";
            EXPECT_TRUE(platform::decodeFileText(Utf16(zapis, false), platform::Composition::AsWritten) == zapis)
                << nazwa << ", as written";
        }
    }
}

// Any mixture of letters, accents, Hangul jamo, signs that compose or change alone and
// line ends reads as the whole text composed at once. (Not the pairs beyond U+FFFF that
// compose: Qt, composing a whole text, takes apart a letter after such a pair for good.)
TEST(Codepage, ComposedTextIsTheWholeTextComposed)
{
    const QList<uint> znaki{'a', 'o', 'e', 'A', ' ', '\n', '\r', '\t', 0xF3, 0x105, 0x119, 0x142, 0x300, 0x301,
                            0x302, 0x308, 0x323, 0x328, 0x31B, 0x344, 0x345, 0x3B1, 0x3AC, 0x399, 0x415, 0x418, 0x306,
                            0x1100, 0x1161, 0x11A8, 0xAC00, 0xAC01, 0x0B47, 0x0B3E, 0x0B57, 0x0DD9, 0x0DCF, 0x0DCA,
                            0x0958, 0x093C, 0x212B, 0x2126, 0xF900, 0x1E9B, 0x0F73, 0x0F71, 0x0F72, 0x0F80,
                            0x1D15E, 0x1D165, 0x1F600, 0xFFFD, 0xD800};
    QRandomGenerator los(1250);
    for (int proba = 0; proba < 3000; ++proba) {
        QString t;
        const int dlugosc = int(los.bounded(40));
        for (int i = 0; i < dlugosc; ++i) {
            const char32_t c = znaki.at(int(los.bounded(znaki.size())));
            t += QString::fromUcs4(&c, 1);
        }
        const QString oczekiwany = t.normalized(QString::NormalizationForm_C);
        ASSERT_TRUE(platform::decodeFileText(Utf16(t, false)) == oczekiwany) << proba;
    }
}

// A letter under `liczba` marks of several classes (above, below, ogonek, overlay),
// as texts that pile marks upon letters hold them.
QString Kopczyk(const QString &litera, int liczba)
{
    const char16_t znaki[] = {0x0301, 0x0323, 0x0328, 0x0334, 0x0300, 0x0316};
    QString t = litera;
    for (int i = 0; i < liczba; ++i)
        t += QChar(znaki[i % 6]);
    return t;
}

// A letter with more than 30 marks on it (the most Unicode's stream-safe text
// format allows; counted in the letters' decompositions) stays as written, since
// putting such a pile in order costs the square of its length. Up to 30 compose
// as they always did, and the letters around a pile still compose.
TEST(Codepage, MoreThanThirtyMarksOnALetterStayAsWritten)
{
    const auto nfc = [](const QString &t) { return t.normalized(QString::NormalizationForm_C); };
    const QString zolw = QStringLiteral("Zo\u0301łw "), swiety = QStringLiteral(" S\u0301wie\u0328ty");
    const struct {
        const char *nazwa;
        QString zapis, tekst;
    } przypadki[] = {
        {"30 marks", Kopczyk(QStringLiteral("a"), 30), nfc(Kopczyk(QStringLiteral("a"), 30))},
        {"31 marks", Kopczyk(QStringLiteral("a"), 31), Kopczyk(QStringLiteral("a"), 31)},
        {"100 000 marks", Kopczyk(QStringLiteral("a"), 100000), Kopczyk(QStringLiteral("a"), 100000)},
        {"30 marks on a letter that holds one", Kopczyk(QStringLiteral("\u00E9"), 30),
         Kopczyk(QStringLiteral("\u00E9"), 30)},
        {"15 signs of two marks each", QStringLiteral("a") + QString(15, QChar(0x0F73)),
         nfc(QStringLiteral("a") + QString(15, QChar(0x0F73)))},
        {"16 signs of two marks each", QStringLiteral("a") + QString(16, QChar(0x0F73)),
         QStringLiteral("a") + QString(16, QChar(0x0F73))},
        {"letters around a pile", zolw + Kopczyk(QStringLiteral("o"), 40) + swiety,
         QStringLiteral("Zółw ") + Kopczyk(QStringLiteral("o"), 40) + QStringLiteral(" Święty")},
        {"a letter right after a pile", Kopczyk(QStringLiteral("a"), 31) + QStringLiteral("e\u0301\u0328"),
         Kopczyk(QStringLiteral("a"), 31) + QStringLiteral("ę\u0301")},
        // The letter under the pile is the whole syllable, its two jamo as written.
        {"a pile on a syllable written as its jamo", QStringLiteral("\u1100\u1161") + Kopczyk(QString(), 31),
         QStringLiteral("\u1100\u1161") + Kopczyk(QString(), 31)},
        {"30 marks on a syllable written as its jamo", QStringLiteral("\u1100\u1161") + Kopczyk(QString(), 30),
         nfc(QStringLiteral("\u1100\u1161") + Kopczyk(QString(), 30))},
        // Angstrom signs become the letter Å, even when the next sign carries a pile.
        {"a pile on the second of two signs", QStringLiteral("\u212B\u212B") + Kopczyk(QString(), 31),
         QStringLiteral("\u00C5\u212B") + Kopczyk(QString(), 31)},
        // A Hangul vowel or final jamo, or a sign that composes with what stands before it,
        // ties the letters around a pile on it to the pile: they still compose as they
        // would without it, and only the letter under the pile stays as written.
        {"a letter before a pile on a vowel jamo", QStringLiteral("e\u0301") + Kopczyk(QStringLiteral("\u1161"), 31),
         nfc(QStringLiteral("e\u0301")) + Kopczyk(QStringLiteral("\u1161"), 31)},
        {"a syllable before and a letter after a pile on a vowel jamo",
         QStringLiteral("\u1100\u1161\u11A8") + Kopczyk(QStringLiteral("\u1161"), 31) + QStringLiteral("\u11A8\u0344"),
         nfc(QStringLiteral("\u1100\u1161\u11A8")) + Kopczyk(QStringLiteral("\u1161"), 31)
             + nfc(QStringLiteral("\u11A8\u0344"))},
        {"a letter between two piles",
         Kopczyk(QStringLiteral("\u1161"), 31) + QStringLiteral("\u11A8\u0344") + Kopczyk(QStringLiteral("\u11A8"), 40),
         Kopczyk(QStringLiteral("\u1161"), 31) + nfc(QStringLiteral("\u11A8\u0344")) + Kopczyk(QStringLiteral("\u11A8"), 40)},
        {"a vowel sign that composes before a pile on the same sign",
         QStringLiteral("\u0B47\u0B3E") + Kopczyk(QStringLiteral("\u0B3E"), 31),
         nfc(QStringLiteral("\u0B47\u0B3E")) + Kopczyk(QStringLiteral("\u0B3E"), 31)},
        {"a pile on a syllable of three jamo", QStringLiteral("\u1100\u1161\u11A8") + Kopczyk(QString(), 31),
         QStringLiteral("\u1100\u1161\u11A8") + Kopczyk(QString(), 31)},
        {"a pile on a vowel sign written as its three parts", QStringLiteral("\u0DD9\u0DCF\u0DCA") + Kopczyk(QString(), 31),
         QStringLiteral("\u0DD9\u0DCF\u0DCA") + Kopczyk(QString(), 31)},
    };
    for (const auto &p : przypadki) {
        EXPECT_TRUE(platform::decodeFileText(p.zapis.toUtf8()) == p.tekst) << p.nazwa << ", UTF-8";
        EXPECT_TRUE(platform::decodeFileText(Utf16(p.zapis, true)) == p.tekst) << p.nazwa << ", UTF-16 BE";
        EXPECT_TRUE(platform::decodeFileText(Utf16(p.zapis, false), platform::Composition::AsWritten) == p.zapis)
            << p.nazwa << ", as written";
    }
}

// The one byte Windows-1250 holds for each character, as iconv writes it; '?' for the rest.
TEST(Codepage, EveryCharacterIsWrittenAsTheCodePageHoldsIt)
{
    iconv_t cd = iconv_open("WINDOWS-1250", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    QString wszystkie, brakujace;
    QByteArray bajty;
    int zastapione = 0;
    for (char32_t c = 1; c < 0x20000; ++c) {
        if (QChar::isSurrogate(c) || (c > 0xFFFF && c % 97 != 0))
            continue;
        // (QString::fromUcs4 would drop U+FEFF as a byte-order mark.)
        QString znak;
        if (c > 0xFFFF)
            znak = QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
        else
            znak = QChar(char16_t(c));
        QByteArray utf8 = znak.toUtf8();
        char *in = utf8.data();
        size_t inLeft = size_t(utf8.size());
        char bajt = 0;
        char *out = &bajt;
        size_t outLeft = 1;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool jest = iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1) && inLeft == 0 && outLeft == 0;
        const platform::Windows1250Text w = platform::toWindows1250(znak);
        ASSERT_EQ(w.bytes, QByteArray(1, jest ? bajt : '?')) << uint(c);
        ASSERT_EQ(w.replaced, jest ? 0 : 1) << uint(c);
        ASSERT_EQ(w.replacedChars, jest ? QString() : znak) << uint(c);
        wszystkie += znak;
        bajty += jest ? bajt : '?';
        if (!jest) {
            brakujace += znak;
            ++zastapione;
        }
    }
    iconv_close(cd);
    // All of them in one text, twice: each missing character is named once, in order, and
    // replaced every time.
    const platform::Windows1250Text w = platform::toWindows1250(wszystkie + wszystkie);
    EXPECT_TRUE(w.bytes == bajty + bajty);
    EXPECT_EQ(w.replaced, 2 * zastapione);
    EXPECT_TRUE(w.replacedChars == brakujace);
    // A lone surrogate was never a character: '?', and nothing to name.
    const platform::Windows1250Text s = platform::toWindows1250(QStringLiteral("Юрій ") + QChar(0xD800) + QStringLiteral("ó"));
    EXPECT_EQ(s.bytes, QByteArray("???? ?\xF3"));
    EXPECT_EQ(s.replaced, 4);
    EXPECT_EQ(s.replacedChars, QStringLiteral("Юрій"));
}

} // namespace
