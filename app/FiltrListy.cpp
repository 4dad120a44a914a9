/*
 * Turns the list's filter-bar values into the text of an SQL WHERE condition on the przelewy
 * table, and builds the list and summary queries around that condition. ZbudujWarunek starts from
 * "(1=1)" and appends one " and ..." fragment for each active filter: document type, payment
 * state, the two amount filters, a date range, and LIKE matches on the text fields. Amount text
 * passes through WarunekKwoty and NormalizujLiczbe, so only validated digits reach the SQL. An
 * unreadable amount records a message and its column, and appends "(1=0)" so the condition matches
 * no row. The finished condition feeds ZapytanieListy and ZapytaniePodsumowania, and
 * TekstPodsumowania renders the summary's count and sums as markup.
 */
#include "app/FiltrListy.h"

#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "platform/Text.h"

#include <QRegularExpression>

namespace {

// A non-negative decimal number, at most 15 digits before the point; returned
// with leading zeros dropped ("007.50" -> "7.50", ".5" -> "0.5", "3." -> "3").
bool NormalizujLiczbe(const QString &t, QString *wynik)
{
    // Both parts may be empty in the pattern, so "" and "." match it; the check below rejects them
    // because both captures are empty. The anchors exclude signs, letters and a second point, e.g.
    // "12.345" gives "12" and "345", while "1.2.3" fails.
    static const QRegularExpression re(QStringLiteral("^([0-9]{0,15})(?:\\.([0-9]{0,15}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return false;
    QString calosc = m.captured(1);
    // Leading zeros go, but one digit always stays: "007" becomes "7" and "000" becomes "0".
    while (calosc.size() > 1 && calosc.startsWith(QLatin1Char('0')))
        calosc.remove(0, 1);
    // An empty whole part, as in ".5", becomes "0", so the result is "0.5".
    if (calosc.isEmpty())
        calosc = QStringLiteral("0");
    *wynik = m.captured(2).isEmpty() ? calosc : calosc + QLatin1Char('.') + m.captured(2);
    return true;
}

QString NazwaPola(const QString &kolumna)
{
    // This is the field caption for the error message; any column other than wplata_kwota is named
    // as the amount field.
    return kolumna == QLatin1String("wplata_kwota") ? QStringLiteral("Wpłacono") : QStringLiteral("Kwota");
}

// Every text filter's LIKE operand is built from the typed text by platform::sqlLikeContains.
QString Q(const QString &tekst) { return platform::sqlLikeContains(tekst); }

} // namespace

QString WarunekKwoty(const QString &tekst, const QString &kolumna, QString *blad)
{
    if (tekst.isEmpty())
        return QString();
    // Blanks become plain, commas become points and spaces are removed, so "1 000,50" reads as
    // "1000.50" and "> 100" as ">100".
    QString t = platform::plainBlanks(tekst);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return QString();
    // zle quotes the original text, not the cleaned one, and returns "". Every error path
    // therefore reports the problem and adds no condition.
    auto zle = [&]() {
        if (blad)
            *blad = QStringLiteral("Nieprawidłowa wartość w polu [%1]: \"%2\".\nWpisz kwotę (np. 100,50), "
                                   "zakres (np. 100-200) albo porównanie z kwotą (np. >100, <=50, <>0).")
                        .arg(NazwaPola(kolumna), platform::quoteStart(tekst));
        return QString();
    };
    // The first minus splits a range, so no negative number is ever read. For example, "<-5"
    // splits into "<" and "5" and fails on "<", and "1-2-3" fails on "2-3".
    const int minus = t.indexOf(QLatin1Char('-'));
    if (minus >= 0) {
        const QString l = t.left(minus).trimmed();
        const QString r = t.mid(minus + 1).trimmed();
        // A missing side leaves the filter off instead of reporting an error.
        if (l.isEmpty() || r.isEmpty())
            return QString(); // "-5", "100-", "-": no condition
        QString nl, nr;
        if (!NormalizujLiczbe(l, &nl) || !NormalizujLiczbe(r, &nr))
            return zle();
        // "100-200" gives " and kwota >= 100 and kwota <= 200". The bounds are not reordered, so
        // "200-100" matches nothing.
        return QStringLiteral(" and ") + kolumna + QStringLiteral(" >= ") + nl + QStringLiteral(" and ") + kolumna
               + QStringLiteral(" <= ") + nr;
    }
    if (t.startsWith(QLatin1Char('>')) || t.startsWith(QLatin1Char('<'))) {
        // The two-character operators come first in the alternation. Otherwise "<=50" would match
        // "<" with "=50" left over, which then fails as a number.
        static const QRegularExpression op(QStringLiteral("^(<>|<=|>=|<|>)(.*)$"));
        const auto m = op.match(t);
        QString n;
        if (!m.hasMatch() || !NormalizujLiczbe(m.captured(2), &n))
            return zle();
        // The operator is glued on without spaces: ">100" gives " and kwota>100".
        return QStringLiteral(" and ") + kolumna + m.captured(1) + n;
    }
    QString n;
    if (!NormalizujLiczbe(t, &n))
        return zle();
    // A plain number is an equality test: "100,50" gives " and kwota = 100.50".
    return QStringLiteral(" and ") + kolumna + QStringLiteral(" = ") + n;
}

_Warunek ZbudujWarunek(const _FiltrListy &f, const QDate &dzis)
{
    _Warunek wynik;
    // "(1=1)" lets every fragment start with " and", whichever filters are active.
    QString w = QStringLiteral("(1=1) ");
    // A rodzaj of 0 or one outside 1..3 adds no type condition; 1..3 are written directly as
    // typ_dok values.
    if (f.rodzaj >= 1 && f.rodzaj <= 3)
        w += QStringLiteral(" and typ_dok = ") + QString::number(f.rodzaj);
    switch (f.zaplacone) {
    case 1: w += QStringLiteral(" and kwota = wplata_kwota"); break;
    // A null wplata_kwota counts as unpaid here, because "kwota <> null" is never true on its own.
    case 2: w += QStringLiteral(" and (wplata_kwota is null or  kwota <> wplata_kwota)"); break;
    case 3:
        // A due date below day 100 is "none" (0 for every tax-office order; the grid shows
        // it empty): such a row is never overdue, nor deleted as overdue.
        w += QStringLiteral(" and (wplata_kwota is null or  kwota <> wplata_kwota) and termin_platnosci_data < ")
             + platform::jetDateLiteral(dzis) + QStringLiteral(" and termin_platnosci_data >= 100");
        break;
    default: break;
    }
    QString blad;
    // The paid-amount filter is read only when the amount filter was valid, so blad and
    // bladKolumna always describe a single field, and the amount field takes precedence.
    w += WarunekKwoty(f.kwota, QStringLiteral("kwota"), &blad);
    if (!blad.isEmpty()) {
        wynik.bladKolumna = QStringLiteral("kwota");
    } else {
        w += WarunekKwoty(f.wplacono, QStringLiteral("wplata_kwota"), &blad);
        if (!blad.isEmpty())
            wynik.bladKolumna = QStringLiteral("wplata_kwota");
    }

    // Every date fragment below uses the column chosen here.
    const QString c = f.terminPlatnosci ? QStringLiteral(" and termin_platnosci_data ")
                                        : QStringLiteral(" and data_wystawienia ");
    const QDate poczatekMiesiaca(dzis.year(), dzis.month(), 1);
    // Both ends default to the first day of the current month; each mode below may overwrite them.
    QDate F = poczatekMiesiaca, T = poczatekMiesiaca;
    if (f.typDaty == 1) {
        // In the exact mode, wynik.od and wynik.do_ keep their default, invalid dates, since the
        // pickers already hold the range; both bounds are inclusive.
        F = f.od;
        T = f.do_;
        w += c + QStringLiteral(" >= ") + platform::jetDateLiteral(F) + c + QStringLiteral(" <= ")
             + platform::jetDateLiteral(T);
    } else {
        switch (f.okres) {
        case 1:
            F = dzis;
            T = dzis.addDays(1);
            // "Today" is a half-open range, from today up to but not including tomorrow.
            w += c + QStringLiteral("  >= ") + platform::jetDateLiteral(F) + c + QStringLiteral("  < ")
                 + platform::jetDateLiteral(T);
            break;
        case 2:
            F = poczatekMiesiaca;
            // This is the month's last day: the next month's first day minus one, e.g. the 31st
            // for a 31-day month.
            T = F.addMonths(1).addDays(-1);
            break;
        case 3: {
            // Five days before the first of this month always falls in the previous month,
            // including December of the previous year when the current month is January.
            const QDate d = poczatekMiesiaca.addDays(-5);
            F = QDate(d.year(), d.month(), 1);
            T = F.addMonths(1).addDays(-1);
            break;
        }
        case 4:
            F = QDate(dzis.year(), 1, 1);
            T = QDate(dzis.year(), 12, 31);
            break;
        default: break;
        }
        // An okres of 0 or one outside 1..4 adds no date condition, yet the range is still handed
        // to the pickers.
        if (f.okres >= 2 && f.okres <= 4)
            w += c + QStringLiteral(" >= ") + platform::jetDateLiteral(F) + c + QStringLiteral(" <= ")
                 + platform::jetDateLiteral(T);
        wynik.od = F;
        wynik.do_ = T;
    }

    // A match in either the full or the short name keeps the row.
    if (!f.odbiorca.isEmpty())
        w += QStringLiteral(" and (odbiorca like ") + Q(f.odbiorca) + QStringLiteral(" or obiorca_skrot like ")
             + Q(f.odbiorca) + QStringLiteral(")");
    if (!f.waluta.isEmpty())
        w += QStringLiteral(" and waluta like ") + Q(f.waluta);
    if (!f.tytulem.isEmpty())
        w += QStringLiteral(" and bnk_tytulem like ") + Q(f.tytulem);
    if (!f.zleceniodawca.isEmpty())
        w += QStringLiteral(" and (zlec like ") + Q(f.zleceniodawca) + QStringLiteral(" or zleceniodawca_skrot like ")
             + Q(f.zleceniodawca) + QStringLiteral(")");
    if (!f.rachunek.isEmpty())
        w += QStringLiteral(" and (odbiorca_konto like ") + Q(f.rachunek) + QStringLiteral(" or zlec_konto like ")
             + Q(f.rachunek) + QStringLiteral(")");

    // "(1=0)" is false for every row while the other fragments stay, so a command run with this
    // condition acts on nothing.
    if (!blad.isEmpty())
        w += QStringLiteral(" and (1=0)");
    wynik.warunek = w;
    wynik.blad = blad;
    return wynik;
}

QString ZapytanieListy(const QString &warunek, const QString &sortowanie)
{
    // The sortowanie argument must carry its own " order by"; when it is empty, rows are listed
    // newest issue date first. dozap is null wherever wplata_kwota is null.
    return QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where ") + warunek
           + (sortowanie.isEmpty() ? QStringLiteral(" order by data_wystawienia desc") : sortowanie);
}

QString ZapytaniePodsumowania(const QString &warunek)
{
    // The aliases liczba, s1, s2 and op match, in order, the parameters of TekstPodsumowania.
    return QStringLiteral("select count(*) as liczba,sum(kwota) as s1 ,sum(wplata_kwota) as s2,sum(oplata) as op "
                          "from przelewy where ")
           + warunek;
}

QString TekstPodsumowania(int liczba, double s1, double s2, double op)
{
    auto kw = [](double v) { return platform::htmlEscape(platform::formatMoney(v)); };
    // "Do wpłaty" is derived here rather than in SQL: s1 of 1000 and s2 of 400 show 600. Each
    // amount is formatted and HTML-escaped before it enters the markup.
    return QStringLiteral("  Liczba pozycji: <B>") + QString::number(liczba)
           + QStringLiteral("</B><IND x=\"130\">") + QStringLiteral("Całkowita wartość przelewów: <B>") + kw(s1)
           + QStringLiteral("</B>") + QStringLiteral("     Wpłacono: <B>") + kw(s2) + QStringLiteral("</B>")
           + QStringLiteral("       Do wpłaty: <B>") + kw(s1 - s2) + QStringLiteral("</B>")
           + QStringLiteral("       Suma opłat: <B>") + kw(op) + QStringLiteral("</B>");
}
