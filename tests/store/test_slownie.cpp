/*
 * Tests Polish number words and the transfer data built on them. Slownie spells any int64 and adds
 * a trailing blank after every nonzero value. KwotaSlownie on _PrzelewDane adds the currency
 * symbol and the grosze as a fraction of 100. Further tests cover the constructor defaults taken
 * from the clock and global settings, the account-number texts with their NRB grouping, and the
 * currency symbols.
 */
#include "store/PrzelewDane.h"
#include "store/Slownie.h"
#include "store/Faktura.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct SlownieCase {
    int64_t n;
    const char *expected; // without the final blank
};

void PrintTo(const SlownieCase &c, std::ostream *os) { *os << c.n; }

class SlownieTable : public ::testing::TestWithParam<SlownieCase> {};

TEST_P(SlownieTable, WritesPolishWords)
{
    const auto &c = GetParam();
    const QString expected = QString::fromUtf8(c.expected);
    const QString got = Slownie(c.n);
    // Zero is the one value written with no trailing blank, so its expectation is compared as is.
    if (c.n == 0)
        EXPECT_EQ(got, expected);
    else
        EXPECT_EQ(got, expected + QLatin1Char(' '));
}

// The cases pin the plural forms. A lone 1 takes "tysiąc". A last digit of 2 to 4 outside the
// teens takes "tysiące", as in 22000. Everything else, including 12000 and 21000, takes "tysięcy".
// The table reaches the int32 and int64 maxima, and a negative value gets "minus" in front.
INSTANTIATE_TEST_SUITE_P(
    Examples, SlownieTable,
    ::testing::Values(
        SlownieCase{0, "zero"}, SlownieCase{1, "jeden"}, SlownieCase{10, "dziesięć"},
        SlownieCase{12, "dwanaście"}, SlownieCase{21, "dwadzieścia jeden"}, SlownieCase{100, "sto"},
        SlownieCase{110, "sto dziesięć"}, SlownieCase{999, "dziewięćset dziewięćdziesiąt dziewięć"},
        SlownieCase{1000, "jeden tysiąc"}, SlownieCase{1001, "jeden tysiąc jeden"},
        SlownieCase{2000, "dwa tysiące"}, SlownieCase{5000, "pięć tysięcy"},
        SlownieCase{11000, "jedenaście tysięcy"}, SlownieCase{12000, "dwanaście tysięcy"},
        SlownieCase{21000, "dwadzieścia jeden tysięcy"}, SlownieCase{22000, "dwadzieścia dwa tysiące"},
        SlownieCase{101000, "sto jeden tysięcy"}, SlownieCase{102000, "sto dwa tysiące"},
        SlownieCase{1000000, "jeden milion"}, SlownieCase{1000001, "jeden milion jeden"},
        SlownieCase{2000000, "dwa miliony"}, SlownieCase{5000000, "pięć milionów"},
        SlownieCase{2147483647, "dwa miliardy sto czterdzieści siedem milionów czterysta osiemdziesiąt trzy "
                                "tysiące sześćset czterdzieści siedem"},
        SlownieCase{-1234, "minus jeden tysiąc dwieście trzydzieści cztery"},
        SlownieCase{1000000000000000000LL, "jeden trylion"},
        SlownieCase{5000000000000000000LL, "pięć trylionów"},
        SlownieCase{9223372036854775807LL,
                    "dziewięć trylionów dwieście dwadzieścia trzy biliardy trzysta siedemdziesiąt dwa biliony "
                    "trzydzieści sześć miliardów osiemset pięćdziesiąt cztery miliony siedemset siedemdziesiąt "
                    "pięć tysięcy osiemset siedem"}));

// An amount as a double and a currency code as typed, with the full text KwotaSlownie should
// return.
struct KwotaCase {
    double kwota;
    const char *waluta;
    const char *expected;
};

void PrintTo(const KwotaCase &c, std::ostream *os) { *os << c.kwota << ' ' << c.waluta; }

class KwotaSlownieTable : public ::testing::TestWithParam<KwotaCase> {};

TEST_P(KwotaSlownieTable, AddsSymbolAndGrosze)
{
    _PrzelewDane p;
    p.kwota = GetParam().kwota;
    p.waluta = QString::fromUtf8(GetParam().waluta);
    EXPECT_EQ(p.KwotaSlownie(), QString::fromUtf8(GetParam().expected));
}

// A nonzero whole part shows two blanks before the symbol: Slownie's trailing blank plus the
// separator. Zero shows one blank. The grosze are rounded, so 0.999 becomes one złoty and 00/100.
// A negative amount under one keeps its sign as "minus zero". An unknown code such as "chf" stays
// as written.
INSTANTIATE_TEST_SUITE_P(
    Examples, KwotaSlownieTable,
    ::testing::Values(KwotaCase{1234.56, "PLN", "jeden tysiąc dwieście trzydzieści cztery  zł 56/100"},
                      KwotaCase{0, "PLN", "zero zł 00/100"},
                      KwotaCase{-5, "EUR", "minus pięć  € 00/100"},
                      KwotaCase{-0.5, "PLN", "minus zero zł 50/100"},
                      KwotaCase{0.999, "PLN", "jeden  zł 00/100"},
                      KwotaCase{12.3, "chf", "dwanaście  chf 30/100"}));

TEST(KwotaSlownie, RefusesAmountsBeyond32Bits)
{
    _PrzelewDane p;
    // 3000000000 is above 2147483647, the largest value in the table above. KwotaSlownie throws
    // here even though Slownie itself spells int64 values.
    p.kwota = 3000000000.0;
    EXPECT_THROW(p.KwotaSlownie(), std::out_of_range);
}

TEST(PrzelewDane, ConstructorDefaultsFollowSettings)
{
    // The clock and both globals are set only around the construction and restored before any
    // expectation, so a failing check cannot leave them changed for later tests.
    platform::setNow(QDateTime(QDate(2024, 6, 1), QTime(13, 30)));
    gKwotaOplaty = QStringLiteral("2,50");
    gTytulWplatyDomyslny = QStringLiteral("rata {NR} z {ILOSC}");
    _PrzelewDane p;
    platform::setNow(std::nullopt);
    gKwotaOplaty.clear();
    gTytulWplatyDomyslny.clear();
    EXPECT_EQ(p.idp, -1);
    EXPECT_EQ(p.id_dotyczy, -1);
    EXPECT_EQ(p.typ_dok, 1);
    EXPECT_EQ(p.zus_typ_rachunku, 1);
    EXPECT_EQ(p.wplata, 1);
    EXPECT_EQ(p.skrocony, 0);
    EXPECT_EQ(p.zaplacono, 0);
    EXPECT_EQ(p.kwota, 0);
    // The date is kept as a day number, so the 13:30 time set above does not enter it.
    EXPECT_EQ(p.data_wystawienia, platform::dayNumber(QDate(2024, 6, 1)));
    EXPECT_EQ(p.termin_platnosci_data, 0);
    // Both texts are copied from the globals unchanged, placeholders like {NR} included.
    EXPECT_EQ(p.oplata, QStringLiteral("2,50"));
    EXPECT_EQ(p.bnk_tytulem_cd, QStringLiteral("rata {NR} z {ILOSC}"));
    EXPECT_FALSE(p.PokazDateW);
    EXPECT_FALSE(p.PokazAdresWysylki);
}

TEST(PrzelewDane, AccountTexts)
{
    _PrzelewDane p;
    // KontoOdbiorcy(false) returns the text as stored, leading blank included. KontoOdbiorcy(true)
    // keeps only the digits. KontoOdbiorcyNRB groups the 26 digits as 2 and then six groups of 4,
    // each group followed by a blank.
    p.UstawKontoOdbiorcy(QStringLiteral(" 12 1020 3040 5060 7080 9010 2030"));
    EXPECT_EQ(p.KontoOdbiorcy(false), QStringLiteral(" 12 1020 3040 5060 7080 9010 2030"));
    EXPECT_EQ(p.KontoOdbiorcy(true), QStringLiteral("12102030405060708090102030"));
    EXPECT_EQ(p.KontoOdbiorcyNRB(), QStringLiteral("12 1020 3040 5060 7080 9010 2030 "));
    p.UstawKontoOdbiorcy(QStringLiteral("1210203040506070809010203"));
    // With 25 digits there is no account, and the NRB form falls back to the same grouping filled
    // with zeros.
    EXPECT_EQ(p.KontoOdbiorcyNRB(), QStringLiteral("00 0000 0000 0000 0000 0000 0000"));
    // Stored with the country prefix: the text stays, the digits are the account's.
    p.UstawKontoOdbiorcy(QStringLiteral("PL12 1020 3040 5060 7080 9010 2030 "));
    // Lower-case "pl" is also taken as the prefix before the 26 digits.
    p.UstawKontoZleceniodawcy(QStringLiteral("pl98765432109876543210987654"));
    EXPECT_EQ(p.KontoOdbiorcy(false), QStringLiteral("PL12 1020 3040 5060 7080 9010 2030 "));
    EXPECT_EQ(p.KontoOdbiorcy(true), QStringLiteral("12102030405060708090102030"));
    EXPECT_EQ(p.KontoZleceniodawcy(true), QStringLiteral("98765432109876543210987654"));
    EXPECT_EQ(p.KontoOdbiorcyNRB(), QStringLiteral("12 1020 3040 5060 7080 9010 2030 "));
    // Only before an account is "PL" a prefix.
    p.UstawKontoOdbiorcy(QStringLiteral("PL 1020 3040"));
    // Here only 8 digits follow, so PL stays in the digit form.
    EXPECT_EQ(p.KontoOdbiorcy(true), QStringLiteral("PL10203040"));

    // Pasted with other blanks between the groups: the spaces of typesetting (thin,
    // en, em), a tab, and the invisible ones a web page or a PDF leaves in (zero
    // width space, word joiner, byte-order mark, soft hyphen, the tag characters). The text stays as
    // stored; its digits, the boxes and the stub's groups are the account's. Typed,
    // the account keeps ordinary blanks where the visible ones stood.
    const struct {
        const char *opis;
        QString odstep, wpisany;   // the blank between groups; it as a typed account keeps it
    } odstepy[] = {
        {"thin space", QStringLiteral("\u2009"), QStringLiteral(" ")},
        {"en space", QStringLiteral("\u2002"), QStringLiteral(" ")},
        {"em space", QStringLiteral("\u2003"), QStringLiteral(" ")},
        {"punctuation space", QStringLiteral("\u2008"), QStringLiteral(" ")},
        {"tab", QStringLiteral("\t"), QStringLiteral(" ")},
        {"zero width space", QStringLiteral("\u200B"), QString()},
        {"word joiner", QStringLiteral("\u2060"), QString()},
        {"byte-order mark", QStringLiteral("\uFEFF"), QString()},
        {"soft hyphen", QStringLiteral("\u00AD"), QString()},
        {"thin and zero width spaces", QStringLiteral("\u2009\u200B"), QStringLiteral(" ")},
        // Format characters beyond U+FFFF, two UTF-16 units each.
        {"tag characters", QStringLiteral("\U000E0001\U000E0020\U000E007F"), QString()},
        {"musical formatting characters", QStringLiteral("\U0001D173\U0001D17A"), QString()},
        {"thin space and a tag character", QStringLiteral("\u2009\U000E0041"), QStringLiteral(" ")},
    };
    // The seven groups hold 26 digits, a full account, with each blank from the table placed
    // between them.
    const QStringList grupy{QStringLiteral("12"),   QStringLiteral("1020"), QStringLiteral("3040"), QStringLiteral("5060"),
                            QStringLiteral("7080"), QStringLiteral("9010"), QStringLiteral("2030")};
    for (const auto &o : odstepy) {
        const QString konto = grupy.join(o.odstep);
        // The blank also stands before and after the recipient's text, and right after PL for the
        // ordering party, so both the plain and the prefixed reading are checked for every blank.
        p.UstawKontoOdbiorcy(o.odstep + konto + o.odstep);
        p.UstawKontoZleceniodawcy(QStringLiteral("PL") + o.odstep + konto);
        EXPECT_EQ(p.KontoOdbiorcy(false), o.odstep + konto + o.odstep) << o.opis;
        EXPECT_EQ(p.KontoOdbiorcy(true), QStringLiteral("12102030405060708090102030")) << o.opis;
        EXPECT_EQ(p.KontoZleceniodawcy(true), QStringLiteral("12102030405060708090102030")) << o.opis;
        EXPECT_EQ(p.KontoOdbiorcyNRB(), QStringLiteral("12 1020 3040 5060 7080 9010 2030 ")) << o.opis;
        // accountNumber gives the typed form: visible blanks become one ordinary space and
        // invisible ones vanish, matching a join with " " or with nothing.
        EXPECT_EQ(platform::accountNumber(QStringLiteral("PL") + o.odstep + konto + o.odstep), grupy.join(o.wpisany))
            << o.opis;
    }
    // Blanks make no digits: 25 of them are no account, whatever stands between.
    p.UstawKontoOdbiorcy(QStringLiteral("PL\u2009") + grupy.join(QStringLiteral("\u2009")).chopped(1));
    EXPECT_EQ(p.KontoOdbiorcyNRB(), QStringLiteral("00 0000 0000 0000 0000 0000 0000"));

    // Exactly 26 bare digits are grouped. A text already grouped comes back unchanged, and so do
    // 25 bare digits.
    EXPECT_EQ(FormatujNRB(QStringLiteral("12102030405060708090102030")),
              QStringLiteral("12 1020 3040 5060 7080 9010 2030 "));
    EXPECT_EQ(FormatujNRB(QStringLiteral("12 1020 3040 5060 7080 9010 2030")),
              QStringLiteral("12 1020 3040 5060 7080 9010 2030"));
    // 26 characters with blanks inside are regrouped from what is left.
    EXPECT_EQ(FormatujNRB(QStringLiteral("12 10203040506070809010203")),
              QStringLiteral("12 1020 3040 5060 7080 9010 203 "));
    EXPECT_EQ(FormatujNRB(QStringLiteral("1210203040506070809010203")), QStringLiteral("1210203040506070809010203"));

    p.zus_nip = QStringLiteral("123-456-32-18");
    // The dashes are dropped, leaving the ten digits.
    EXPECT_EQ(p.NipBezKresek(), QStringLiteral("1234563218"));
}

TEST(PrzelewDane, CurrencySymbols)
{
    _PrzelewDane p;
    // PLN, EUR and USD are matched in either case. Any other code is returned as given, keeping
    // its case.
    EXPECT_EQ(p.SymbolWaluty(QStringLiteral("pln")), QStringLiteral("zł"));
    EXPECT_EQ(p.SymbolWaluty(QStringLiteral("eur")), QStringLiteral("€"));
    EXPECT_EQ(p.SymbolWaluty(QStringLiteral("USD")), QStringLiteral("$"));
    EXPECT_EQ(p.SymbolWaluty(QStringLiteral("CHF")), QStringLiteral("CHF"));
    EXPECT_EQ(p.SymbolWaluty(QStringLiteral("chf")), QStringLiteral("chf"));
}

} // namespace
