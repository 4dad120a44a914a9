// A line break stored in a text that a form prints on one line prints as
// ", ". Read from what the printer makes of the social-insurance form (such
// orders are printed, never exported to PDF) and of the short transfer
// form's receipt stub: a PDF printer, read back with pdftotext -bbox.
#include "FormTestUtil.h"
#include "printing/Blankiet.h"

#include "platform/Printer.h"
#include "printing/RysujZUS.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using formtest::SlowoPdf;

namespace {

// The characters a social-insurance form shows in the cells of a field of
// the upper copy, from cell `od` of row `wiersz` on, `ile` cells, going on
// into the next row after cell 26; empty cells read as blanks.
QString wKratkachZUS(const std::vector<SlowoPdf> &slowa, int wiersz, int od, int ile)
{
    const UkladZUS g(true, 96);
    QString kratki(2 * 27, QLatin1Char(' '));
    for (const SlowoPdf &s : slowa) {
        if (s.strona != 1)
            continue;
        for (int r : {wiersz, wiersz + 1}) {
            if (s.srodekY() < g.GoraWiersza(r) || s.srodekY() > g.DolWiersza(r))
                continue;
            // Cells hold one character each; a word pdftotext made of
            // neighbouring cells is spread over its width.
            const double szer = (s.xMax - s.xMin) / s.tekst.size();
            for (int j = 0; j < s.tekst.size(); ++j) {
                const int k = int(std::floor((s.xMin + (j + 0.5) * szer - g.Komorka(0)) / g.c));
                if (k >= 0 && k < 27)
                    kratki[(r - wiersz) * 27 + k] = s.tekst[j];
            }
        }
    }
    QString pole = kratki.mid(od, ile);
    while (pole.endsWith(QLatin1Char(' ')))
        pole.chop(1);
    return pole;
}

// The lines of the receipt stub (every word left of the main form), each
// line's words joined by one blank.
QString naOdcinku(const std::vector<SlowoPdf> &slowa)
{
    // The stub ends 57 mm from the sheet's left edge, the main form's rows begin at 64.5 mm.
    const double lewaFormy = 230;
    std::map<int, std::vector<const SlowoPdf *>> linie;
    for (const SlowoPdf &s : slowa)
        if (s.strona == 1 && s.xMax < lewaFormy)
            linie[int(std::lround(s.yMax))].push_back(&s);
    QString wynik;
    for (auto &[y, w] : linie) {
        std::sort(w.begin(), w.end(), [](const SlowoPdf *a, const SlowoPdf *b) { return a->xMin < b->xMin; });
        QStringList wyrazy;
        for (const SlowoPdf *s : w)
            wyrazy << s->tekst;
        wynik += wyrazy.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return wynik;
}

struct Przypadek {
    const char *nazwa;
    QString _PrzelewDane::*pole;
    const char *zapisany;   // as stored, with its line break
    int wiersz, od, ile;    // social-insurance cells; wiersz 0: the short form's stub
    const char *drukowany;  // what the field must show
    const char *sklejony;   // what it must not show: the lines side by side
};

class PodzialWiersza : public ::testing::TestWithParam<Przypadek> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir)); }

    QTemporaryDir dir;
    TFormPrzelew zadanie;
    formtest::Ustawienia zachowane;
    testy::Komunikaty komunikaty;
    testy::Otwarte otwarte;
};

TEST_P(PodzialWiersza, DrukujeSiePoPrzecinku)
{
    const Przypadek &p = GetParam();
    _PrzelewDane d = p.wiersz > 0 ? testy::skladki() : testy::przelew(1, 1);
    d.*p.pole = QString::fromUtf8(p.zapisany);
    const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(pdf);
    drukarka.setPageOrientation(QPageLayout::Portrait);
    zadanie.DodajPrzelew(d, true);
    zadanie.Pokaz(true);
    const std::vector<SlowoPdf> slowa = formtest::slowaPdf(pdf);
    ASSERT_FALSE(slowa.empty());

    const QString drukowany = QString::fromUtf8(p.drukowany), sklejony = QString::fromUtf8(p.sklejony);
    if (p.wiersz > 0) {
        const QString pole = wKratkachZUS(slowa, p.wiersz, p.od, p.ile);
        EXPECT_EQ(pole, drukowany);
        EXPECT_FALSE(pole.contains(sklejony)) << pole.toStdString();
    } else {
        const QString odcinek = naOdcinku(slowa);
        EXPECT_TRUE(odcinek.contains(drukowany)) << odcinek.toStdString();
        EXPECT_FALSE(odcinek.contains(sklejony)) << odcinek.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pola, PodzialWiersza,
    ::testing::Values(
        // Social-insurance form, boxes of one character each.
        Przypadek{"NazwaPlatnika", &_PrzelewDane::zlec, "Piotrkowska 1\r\nlok. 2", 5, 0, 27, "Piotrkowska 1, lok. 2",
                  "1  lok"},
        // Joined first, then split between the name's two rows.
        Przypadek{"NazwaPlatnikaWDwochWierszach", &_PrzelewDane::zlec, "Biuro Rachunkowe Wrzos Sp.\nPiotrkowska 1",
                  5, 0, 54, "Biuro Rachunkowe Wrzos Sp., Piotrkowska 1", "Sp. Piotrkowska"},
        Przypadek{"DrugiIdentyfikator", &_PrzelewDane::identyfikator_numer, "8001\r\n0112345", 7, 13, 14,
                  "8001, 0112345", "8001  0112345"},
        Przypadek{"NumerDecyzji", &_PrzelewDane::decyzja, "DEC/12\r\n2026", 8, 12, 15, "DEC/12, 2026",
                  "DEC/12  2026"},
        // The short transfer form's receipt stub: the fee over its line.
        Przypadek{"OplataNaOdcinku", &_PrzelewDane::oplata, "1,50\r\nzł", 0, 0, 0, "1,50, zł", "1,50zł"}),
    [](const ::testing::TestParamInfo<Przypadek> &i) { return std::string(i.param.nazwa); });

} // namespace
