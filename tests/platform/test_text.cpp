/*
 * Checks the text helpers that the program builds dates, amounts, messages and SQL from. Day
 * numbers count from 30 December 1899, with the time of day as a fraction of a day. Amounts are
 * written with a decimal comma and blank-grouped thousands, and read back from the same forms. The
 * too-long message picks the Polish noun form for its count, and quoted SQL doubles every
 * apostrophe.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, DayNumbersCountFrom1899)
{
    EXPECT_EQ(platform::dayNumber(QDate(1899, 12, 30)), 0);
    // 31 December 1899 is day 1, so 1 January 1900, two days after the start, is day 2.
    EXPECT_EQ(platform::dayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(platform::dayNumber(QDate(2024, 6, 1)), 45444);
    // 18:00 is three quarters of a day, so the day number gains .75 on top of 45444.
    EXPECT_DOUBLE_EQ(platform::dayNumber(QDateTime(QDate(2024, 6, 1), QTime(18, 0))), 45444.75);
    EXPECT_EQ(platform::dateTimeFromDayNumber(45444.75), QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    EXPECT_EQ(platform::formatDate(45444.75), QStringLiteral("01-06-2024"));
    // The literal puts the month before the day and wraps the date in hashes, unlike formatDate's
    // day-first text.
    EXPECT_EQ(platform::jetDateLiteral(QDate(2024, 6, 1)), QStringLiteral("#06-01-2024#"));
}

TEST(Text, MoneyTexts)
{
    EXPECT_EQ(platform::formatMoney(1234.5), QStringLiteral("1 234,50"));
    EXPECT_EQ(platform::formatMoney(1234.5, false), QStringLiteral("1234,50"));
    EXPECT_EQ(platform::formatMoney(-1234567.891), QStringLiteral("-1 234 567,89"));
    // Half a grosz rounds up to 0,01, and a negative amount that rounds to zero is written without
    // a minus sign.
    EXPECT_EQ(platform::formatMoney(0.005), QStringLiteral("0,01"));
    EXPECT_EQ(platform::formatMoney(-0.001), QStringLiteral("0,00"));
    // Rounding can carry into a new group: 999.999 becomes 1000.00 and so gains a blank.
    EXPECT_EQ(platform::formatMoney(999.999), QStringLiteral("1 000,00"));
    // Beyond the 64-bit count of grosze the digits stay right.
    EXPECT_EQ(platform::formatMoney(1e17), QStringLiteral("100 000 000 000 000 000,00"));
    // 1e17 is 1e19 grosze and -2.5e18 is -2.5e20 grosze, both beyond the roughly 9.22e18 a signed
    // 64-bit integer holds; false drops the group blanks.
    EXPECT_EQ(platform::formatMoney(-2.5e18, false), QStringLiteral("-2500000000000000000,00"));

    EXPECT_EQ(platform::parseMoney(QStringLiteral(" 1 234,50 ")), 1234.5);
    EXPECT_EQ(platform::parseMoney(QStringLiteral("5")), 5.0);
    EXPECT_EQ(platform::parseMoney(QStringLiteral("-2.5")), -2.5);
    EXPECT_FALSE(platform::parseMoney(QStringLiteral("abc")));
    EXPECT_FALSE(platform::parseMoney(QStringLiteral("")));
    // A blank is taken only between digit groups, so one just before the decimal comma makes the
    // text refused, as is any text that is not a finite number.
    EXPECT_FALSE(platform::parseMoney(QStringLiteral("1 ,5")));
    EXPECT_FALSE(platform::parseMoney(QStringLiteral("inf")));
    // Group blanks as spreadsheets and bank statements write them.
    EXPECT_EQ(platform::parseMoney(QStringLiteral("1\u00a0234,50")), 1234.5);
    // Non-breaking, narrow and figure spaces count as group blanks, and at the ends they are
    // trimmed like ordinary blanks.
    EXPECT_EQ(platform::parseMoney(QStringLiteral("1\u202f234\u202f567,5")), 1234567.5);
    EXPECT_EQ(platform::parseMoney(QStringLiteral("\u00a012\u2007345 ")), 12345.0);
    EXPECT_FALSE(platform::parseMoney(QStringLiteral("1\u00a0,5")));
}

// A text too long for its field is told with the noun in the form its number
// takes in Polish; the caption stands as the user sees it.
TEST(Text, TooLongMessageCountsInPolish)
{
    // Each case pairs a length with the count and noun form the message must show against a limit
    // of 200.
    const struct {
        int dlugosc;
        const char *liczba;
    } przypadki[] = {{1, "1 znak"},        {2, "2 znaki"},       {4, "4 znaki"},       {5, "5 znaków"},
                     {12, "12 znaków"},    {14, "14 znaków"},    {22, "22 znaki"},     {104, "104 znaki"},
                     {112, "112 znaków"},  {200, "200 znaków"},  {201, "201 znaków"},  {204, "204 znaki"},
                     {205, "205 znaków"},  {1002, "1002 znaki"}, {1013, "1013 znaków"}};
    // Only 1 takes "znak"; counts ending in 2 to 4 take "znaki" unless they end in 12 to 14 (so
    // 112 does not), and every other count, 201 included, takes "znaków".
    for (const auto &p : przypadki) {
        EXPECT_EQ(platform::tooLongMessage(QStringLiteral("Nazwa odbiorcy"), p.dlugosc, 200),
                  QStringLiteral("Tekst w polu \"Nazwa odbiorcy\" jest za długi: %1, najwyżej 200.")
                      .arg(QString::fromUtf8(p.liczba)));
    }
}

TEST(Text, SqlQuotingDoublesApostrophes)
{
    // The apostrophe is doubled inside the literal, so the injected text of the next case stays
    // one quoted string, with % at both ends for a contains match.
    EXPECT_EQ(platform::sqlQuote(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(platform::sqlLikeContains(QStringLiteral("a'; drop table x --")),
              QStringLiteral("'%a''; drop table x --%'"));
    // Blanks, tabs and line ends go from both ends while the inner blank stays.
    EXPECT_EQ(platform::trimControl(QStringLiteral("\t x y \r\n")), QStringLiteral("x y"));
}

} // namespace
