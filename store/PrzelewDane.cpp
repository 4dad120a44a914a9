/*
 * Implements the payment order's derived texts and the free functions that judge and print its
 * fee. The order's accessors read its fields and turn them into what a form prints: the amount in
 * words through Slownie, account digits or a grouped account through platform::accountDigits and
 * grupujNRB, the NIP without hyphens and the payer's lines. The fee functions form a chain:
 * TekstOplaty shortens a parsed amount, OplataNaDruku applies it to typed text, OplataPoprawna and
 * OplataMiesciSieNaDruku judge typed text, and OstrzezenieOplaty turns their verdict into a
 * message for the user.
 */
#include "store/PrzelewDane.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Slownie.h"
#include "store/Faktura.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
QString bezSpacji(const QString &t)
{
    QString r = t;
    r.remove(QLatin1Char(' '));
    return r;
}

// Expects 26 digits and gives 2 digits, then six groups of 4, each part followed by one blank, so
// the result has 33 characters and ends with a blank. With fewer than 26 characters the last
// groups come out short or empty.
QString grupujNRB(const QString &cyfry26)
{
    QString r = cyfry26.left(2) + QLatin1Char(' ');
    for (int g = 0; g < 6; ++g)
        r += cyfry26.mid(2 + 4 * g, 4) + QLatin1Char(' ');
    return r;
}
} // namespace

// A new order is dated today, as a day number, and takes the default title continuation and the
// default fee from the program's globals.
_PrzelewDane::_PrzelewDane()
    : data_wystawienia(platform::dayNumber(platform::today())),
      bnk_tytulem_cd(gTytulWplatyDomyslny),
      oplata(gKwotaOplaty)
{
}

// Matches the code in any letter case; an unknown code comes back exactly as passed, in its own
// case, and serves as its own symbol.
QString _PrzelewDane::SymbolWaluty(const QString &kod) const
{
    const QString u = kod.toUpper();
    if (u == QLatin1String("PLN"))
        return QStringLiteral("zł");
    if (u == QLatin1String("USD"))
        return QStringLiteral("$");
    if (u == QLatin1String("EUR"))
        return QStringLiteral("€");
    return kod;
}

// Splits the formatted amount at its comma: the whole part is spelled by Slownie and the two
// digits after the comma stay as digits over 100. For a text like "1234,50" the words for 1234,
// the currency symbol and "50/100" are joined with blanks.
QString _PrzelewDane::KwotaSlownie() const
{
    const QString tekst = platform::formatMoney(kwota, false);
    const int przecinek = tekst.indexOf(QLatin1Char(','));
    const QString calosc = tekst.left(przecinek);
    const QString grosze = tekst.mid(przecinek + 1, 2);
    bool ok = false;
    const qlonglong w = calosc.toLongLong(&ok);
    // A whole part that fails to parse is reported by the same exception as one outside 32 bits.
    if (!ok || w > std::numeric_limits<qint32>::max() || w < std::numeric_limits<qint32>::min())
        throw std::out_of_range("amount outside the 32-bit range");
    // The words are always spelled from the absolute value; the sign is taken from kwota itself
    // below, so an amount such as -0,50, whose whole part is 0, still gets "minus".
    const QString slowa = Slownie(w < 0 ? -w : w);
    const QString reszta = slowa + QLatin1Char(' ') + SymbolWaluty(waluta) + QLatin1Char(' ') + grosze
                           + QStringLiteral("/100");
    return kwota < 0 ? QStringLiteral("minus ") + reszta : reszta;
}

QString _PrzelewDane::KontoOdbiorcy(bool cyfry) const
{
    return cyfry ? platform::accountDigits(odbiorca_konto) : odbiorca_konto;
}

QString _PrzelewDane::KontoZleceniodawcy(bool cyfry) const
{
    return cyfry ? platform::accountDigits(zlec_konto) : zlec_konto;
}

// An account that does not give exactly 26 digits prints as an all-zero grouped placeholder rather
// than as its own digits.
QString _PrzelewDane::KontoOdbiorcyNRB() const
{
    const QString k = platform::accountDigits(odbiorca_konto);
    if (k.size() != 26)
        return QStringLiteral("00 0000 0000 0000 0000 0000 0000");
    return grupujNRB(k);
}

// Only hyphens are dropped; blanks or other separators in the NIP stay.
QString _PrzelewDane::NipBezKresek() const
{
    QString r = zus_nip;
    r.remove(QLatin1Char('-'));
    return r;
}

// The length is checked before blanks are removed, so an account already typed with blanks, longer
// than 26 characters, is returned as it stands.
QString FormatujNRB(const QString &konto)
{
    if (konto.size() != 26)
        return konto;
    // Blanks inside leave fewer than 26 characters: the last groups come out short.
    return grupujNRB(bezSpacji(konto));
}

// Above a million the amount is first cut to 8 significant digits: rzad is the count of digits
// before the comma. For 12345678,9 rzad is 8, skala is 1 and the amount becomes 12345679; for
// 123456789,12 rzad is 9, skala 0,1 and the amount becomes 123456790.
QString TekstOplaty(double kwota)
{
    if (std::fabs(kwota) >= 1e6) {
        const double rzad = std::floor(std::log10(std::fabs(kwota))) + 1;
        const double skala = std::pow(10.0, 8 - rzad);
        kwota = std::round(kwota * skala) / skala;
    }
    // Two decimals, rounded once to the grosz; then the shortest text of that amount.
    QString t = platform::formatMoney(kwota, false);
    // Infinity and NaN skip the trimming below and come back in whatever form formatMoney gives
    // them.
    if (!std::isfinite(kwota))
        return t;
    // Chopping three characters removes the two zero decimals and the one-character separator:
    // "12,00" becomes "12", "0,00" becomes "0".
    if (t.endsWith(QLatin1String("00")))
        t.chop(3); // a whole amount: no decimals, no separator
    else if (t.size() > 4 && t.endsWith(QLatin1Char('0')))
        t.chop(1); // 12,50 takes one box too many; 12,5 fits
    return t;
}

// Empty or blank input gives an empty text; text that is no amount is printed trimmed, unchanged
// otherwise.
QString OplataNaDruku(const QString &oplata)
{
    const QString t = oplata.trimmed();
    if (t.isEmpty())
        return t;
    const std::optional<double> kwota = platform::parseMoney(t);
    return kwota ? TekstOplaty(*kwota) : t;
}

// Empty text, or text that is no amount, fits when it has at most four characters; empty text
// therefore always fits.
bool OplataMiesciSieNaDruku(const QString &oplata)
{
    const QString t = oplata.trimmed();
    const std::optional<double> kwota = platform::parseMoney(t);
    if (t.isEmpty() || !kwota)
        return t.size() <= 4;
    // Stored as a number and read back to the grosz: a fee finer than that
    // would come back as another amount.
    const double grosze = *kwota * 100.0;
    // The tolerance absorbs binary rounding: 2,50 gives 250 grosze exactly enough, while 2,505
    // gives 250,5 and is refused. An amount such as 123,45 is refused by the length test, as it
    // prints with six characters.
    return std::fabs(grosze - std::round(grosze)) < 1e-6 && OplataNaDruku(t).size() <= 4;
}

// The validity test comes first, so text that is no amount gets only the first message, never the
// length one.
QString OstrzezenieOplaty(const QString &nazwaPola, const QString &oplata)
{
    const QString poczatek = nazwaPola + QStringLiteral(" [") + platform::quoteStart(oplata, 40) + QStringLiteral("] ");
    if (!OplataPoprawna(oplata))
        return poczatek + QStringLiteral("nie jest kwotą: wpisz kwotę, np. 2,50, albo zostaw pole puste.");
    if (!OplataMiesciSieNaDruku(oplata))
        return poczatek + QStringLiteral("nie zmieści się w czterech kratkach opłaty na druku: wpisz najwyżej "
                                         "4 znaki, np. 2,50 albo 12.");
    return QString();
}

// Negative amounts are refused; zero is allowed.
bool OplataPoprawna(const QString &oplata)
{
    // The fee is stored as a number: a text that is none would be stored as 0.
    if (oplata.trimmed().isEmpty())
        return true;
    const std::optional<double> kwota = platform::parseMoney(oplata);
    return kwota && *kwota >= 0;
}

// Each part goes through platform::memoLines; when zlec is empty the result is zlec_cd alone,
// without a leading line break.
QString _PrzelewDane::LiniePlatnika() const
{
    const QString linie = platform::memoLines(zlec);
    if (zlec_cd.isEmpty())
        return linie;
    const QString cd = platform::memoLines(zlec_cd);
    return linie.isEmpty() ? cd : linie + QLatin1Char('\n') + cd;
}
