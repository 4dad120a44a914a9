/*
 * These tests check the list filter helpers: WarunekKwoty turns a typed amount into an SQL
 * fragment, ZbudujWarunek combines a _FiltrListy into a where clause with picker dates, and
 * TekstPodsumowania formats the summary markup. They also check that platform::parseHtmlMarkup
 * splits that markup into styled runs. Table-driven cases go through gtest value parameters, while
 * single scenarios are plain TESTs. Each test passes a fixed "today" date so that period ranges
 * are deterministic.
 */
#include "app/FiltrListy.h"
#include "platform/HtmlLabel.h"

#include <gtest/gtest.h>

namespace {

// One row of the amount table: the text the user typed, the exact fragment expected back, and
// whether an error message is expected.
struct KwotaCase {
    const char *tekst;
    const char *warunek;  // expected fragment for the column "kwota"
    // When true, the returned fragment must be empty and blad must carry a message.
    bool blad;
};

class WarunekKwotyTable : public ::testing::TestWithParam<KwotaCase> {};

TEST_P(WarunekKwotyTable, StrictGrammar)
{
    const KwotaCase c = GetParam();
    QString blad;
    EXPECT_EQ(WarunekKwoty(QString::fromUtf8(c.tekst), QStringLiteral("kwota"), &blad), QString::fromUtf8(c.warunek));
    // On a mismatch, gtest prints the message text so a wrong refusal is easy to spot.
    EXPECT_EQ(!blad.isEmpty(), c.blad) << blad.toStdString();
    // Every refusal message for the kwota column starts with the same prefix, which names the
    // field in square brackets.
    if (c.blad)
        EXPECT_TRUE(blad.startsWith(QStringLiteral("Nieprawidłowa wartość w polu [Kwota]")));
}

// In these cases a comma decimal becomes a dot and leading zeros are dropped. Group separators are
// removed, including no-break and narrow no-break spaces. "a - b" becomes two bounds. A bare or
// half-open range gives an empty fragment with no error, and every other shape is refused with an
// empty fragment.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarunekKwotyTable,
    ::testing::Values(
        KwotaCase{"", "", false}, KwotaCase{"   ", "", false},
        KwotaCase{"100,50", " and kwota = 100.50", false}, KwotaCase{"1 000", " and kwota = 1000", false},
        KwotaCase{"007", " and kwota = 7", false}, KwotaCase{",5", " and kwota = 0.5", false},
        KwotaCase{">100", " and kwota>100", false}, KwotaCase{"<=50", " and kwota<=50", false},
        KwotaCase{"<>0", " and kwota<>0", false}, KwotaCase{"> 1 000,5", " and kwota>1000.5", false},
        KwotaCase{"100 - 200", " and kwota >= 100 and kwota <= 200", false},
        // Group blanks pasted from a spreadsheet or a bank statement.
        KwotaCase{"1\u00a0000,50", " and kwota = 1000.50", false}, KwotaCase{"12\u202f345", " and kwota = 12345", false},
        KwotaCase{">\u00a01\u202f000", " and kwota>1000", false},
        KwotaCase{"1\u00a0000-2\u202f000", " and kwota >= 1000 and kwota <= 2000", false},
        KwotaCase{"-5", "", false}, KwotaCase{"100-", "", false}, KwotaCase{"-", "", false},
        // Not numbers: refused before they reach the SQL.
        KwotaCase{"=100", "", true}, KwotaCase{"abc", "", true}, KwotaCase{"1.2.3", "", true},
        KwotaCase{">>1", "", true}, KwotaCase{"<", "", true}, KwotaCase{"1e5", "", true},
        KwotaCase{"0 or 1=1", "", true}, KwotaCase{"1) or (1=1", "", true},
        KwotaCase{"1;delete from przelewy", "", true}, KwotaCase{"0x10", "", true},
        KwotaCase{"1-2-3", "", true}, KwotaCase{"1-a", "", true}, KwotaCase{">1-5", "", true},
        KwotaCase{"1234567890123456", "", true}, KwotaCase{"١٢", "", true}, KwotaCase{"1'", "", true}));

// The quoted input is cut to its first 40 characters plus an ellipsis, which keeps the message
// under 250 characters for a 10000-character input.
TEST(WarunekKwoty, MessageQuotesOnlyTheStartOfALongText)
{
    QString blad;
    WarunekKwoty(QString(10000, QLatin1Char('x')), QStringLiteral("kwota"), &blad);
    EXPECT_LT(blad.size(), 250);
    EXPECT_TRUE(blad.contains(QString(40, QLatin1Char('x')) + QChar(0x2026) + QLatin1Char('"'))) << blad.toStdString();
    WarunekKwoty(QStringLiteral("abc"), QStringLiteral("kwota"), &blad);
    EXPECT_TRUE(blad.contains(QStringLiteral("\"abc\""))); // a short text whole
}

// The column name is copied into the fragment as given, and the error names the [Wpłacono] field
// for wplata_kwota.
TEST(WarunekKwoty, PaidColumnNamesItsField)
{
    QString blad;
    EXPECT_EQ(WarunekKwoty(QStringLiteral(">=2"), QStringLiteral("wplata_kwota"), &blad),
              QStringLiteral(" and wplata_kwota>=2"));
    EXPECT_TRUE(WarunekKwoty(QStringLiteral("x"), QStringLiteral("wplata_kwota"), &blad).isEmpty());
    EXPECT_TRUE(blad.contains(QStringLiteral("[Wpłacono]")));
}

// Default filters leave only "(1=1) ". ZapytanieListy adds the computed dozap column and sorts by
// issue date, newest first.
TEST(ZbudujWarunek, StartValuesAndEveryClause)
{
    const QDate dzis(2026, 3, 15);
    _FiltrListy f;
    EXPECT_EQ(ZapytanieListy(ZbudujWarunek(f, dzis).warunek, QString()),
              QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1)  order by "
                             "data_wystawienia desc"));
    f.rodzaj = 3;
    f.zaplacone = 3;
    f.kwota = QStringLiteral("10-20");
    f.odbiorca = QStringLiteral("O'Brien");
    f.okres = 1;
    const _Warunek w = ZbudujWarunek(f, dzis);
    // The clauses follow in a fixed order: document type, unpaid, amount, period, then recipient.
    // The apostrophe in the recipient is doubled inside the like pattern.
    EXPECT_EQ(w.warunek,
              QStringLiteral("(1=1)  and typ_dok = 3 and (wplata_kwota is null or  kwota <> wplata_kwota) and "
                             "termin_platnosci_data < #03-15-2026# and termin_platnosci_data >= 100 and kwota >= 10 and kwota <= 20 and "
                             "data_wystawienia   >= #03-15-2026# and data_wystawienia   < #03-16-2026# and "
                             "(odbiorca like '%O''Brien%' or obiorca_skrot like '%O''Brien%')"));
    EXPECT_TRUE(w.blad.isEmpty());
}

// A refused amount does not drop the filter; instead it appends an always-false clause, so the
// list shows no rows.
TEST(ZbudujWarunek, MalformedAmountSelectsNothing)
{
    _FiltrListy f;
    f.wplacono = QStringLiteral("1 or 1=1");
    const _Warunek w = ZbudujWarunek(f, QDate(2026, 3, 15));
    EXPECT_FALSE(w.blad.isEmpty());
    EXPECT_TRUE(w.warunek.endsWith(QStringLiteral(" and (1=0)")));
    // Checks that the refused text itself never reaches the condition.
    EXPECT_FALSE(w.warunek.contains(QStringLiteral("1=1 ")));
}

// One period row: the quick period code, the fixed today, and the dates the From and To pickers
// should show.
struct OkresCase {
    int okres;
    QDate dzis, od, do_;
};

class OkresTable : public ::testing::TestWithParam<OkresCase> {};

TEST_P(OkresTable, QuickPeriodsSetThePickers)
{
    const OkresCase c = GetParam();
    _FiltrListy f;
    f.okres = c.okres;
    // With terminPlatnosci set, the period clause filters on the payment due date instead of the
    // issue date.
    f.terminPlatnosci = true;
    const _Warunek w = ZbudujWarunek(f, c.dzis);
    EXPECT_EQ(w.od, c.od);
    EXPECT_EQ(w.do_, c.do_);
    // Periods 2 and up begin their clause at the From date, written in the #MM-dd-yyyy# form.
    if (c.okres >= 2)
        EXPECT_TRUE(w.warunek.contains(QStringLiteral(" and termin_platnosci_data  >= ") +
                                       c.od.toString(QStringLiteral("#MM-dd-yyyy#"))));
    if (c.okres == 0)
        EXPECT_EQ(w.warunek, QStringLiteral("(1=1) "));
}

// Code 0 adds no clause and sets both pickers to the first of the month. Code 1 covers today to
// tomorrow, 2 the current month (a leap February ends on the 29th), 3 the previous month (even
// across a year boundary), and 4 the whole year.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkresTable,
    ::testing::Values(OkresCase{0, QDate(2026, 3, 15), QDate(2026, 3, 1), QDate(2026, 3, 1)},
                      OkresCase{1, QDate(2026, 3, 31), QDate(2026, 3, 31), QDate(2026, 4, 1)},
                      OkresCase{2, QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
                      OkresCase{3, QDate(2026, 1, 20), QDate(2025, 12, 1), QDate(2025, 12, 31)},
                      OkresCase{3, QDate(2026, 3, 1), QDate(2026, 2, 1), QDate(2026, 2, 28)},
                      OkresCase{4, QDate(2026, 7, 4), QDate(2026, 1, 1), QDate(2026, 12, 31)}));

TEST(Podsumowanie, MarkupAsTheWindowShowsIt)
{
    EXPECT_EQ(TekstPodsumowania(0, 0, 0, 0),
              QStringLiteral("  Liczba pozycji: <B>0</B><IND x=\"130\">Całkowita wartość przelewów: <B>0,00</B>"
                             "     Wpłacono: <B>0,00</B>       Do wpłaty: <B>0,00</B>       Suma opłat: <B>0,00</B>"));
    // Do wpłaty is the total minus the amount paid: 1234567.50 - 1000 = 1233567.50, shown with
    // space grouping, a comma decimal and two digits.
    const QString t = TekstPodsumowania(12, 1234567.5, 1000, 2.5);
    EXPECT_TRUE(t.contains(QStringLiteral("<B>1 234 567,50</B>     Wpłacono: <B>1 000,00</B>       Do wpłaty: "
                                          "<B>1 233 567,50</B>       Suma opłat: <B>2,50</B>")));
}

// A new run starts at each tag. <IND x> sets the indent of the run that follows, <br> moves to the
// next line, entities are decoded and an unknown tag like <X> adds no text.
TEST(HtmlLabel, ParsesTheProgramsMarkup)
{
    const auto runs = platform::parseHtmlMarkup(QStringLiteral("  Liczba: <B>5</B><IND x=\"130\">Razem"
                                                               "<br><i>a &lt;b&gt; &amp;</i><X>c"));
    ASSERT_EQ(runs.size(), 5);
    EXPECT_EQ(runs[0].text, QStringLiteral("  Liczba: "));
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, QStringLiteral("5"));
    EXPECT_EQ(runs[2].indent, 130);
    EXPECT_FALSE(runs[2].bold);
    EXPECT_EQ(runs[3].line, 1);
    EXPECT_TRUE(runs[3].italic);
    EXPECT_EQ(runs[3].text, QStringLiteral("a <b> &"));
    EXPECT_EQ(runs[4].text, QStringLiteral("c"));
    // Escaping and then taking plain text gives back the original, quotes and tags included.
    EXPECT_EQ(platform::htmlPlainText(platform::htmlEscape(QStringLiteral("<B>x</B> & \"y\""))),
              QStringLiteral("<B>x</B> & \"y\""));
}

} // namespace
