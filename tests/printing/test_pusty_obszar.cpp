// A printer whose margins add up to more than its paper (Qt takes each margin
// on its own) reaches no part of the sheet: its printable area is empty, never
// of a negative size, whichever way the page is turned. Every job on it lays
// out, prints and previews without a fault, and the preview shows nothing.
#include "FormTestUtil.h"

#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "store/Faktura.h"
#include "tests/support/Zlecenia.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Margins of the standing sheet (left, top, right, bottom), in millimetres.
const struct {
    const char *nazwa;
    QMarginsF mm;
} kMarginesy[] = {
    {"sides", QMarginsF(120, 10, 100, 10)},
    {"top and bottom", QMarginsF(10, 160, 10, 150)},
    {"all", QMarginsF(150, 200, 150, 200)},
};

void ustaw(QPrinter &drukarka, const QMarginsF &mm, QPageLayout::Orientation orientacja)
{
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setPageSize(QPageSize(QPageSize::A4));
    drukarka.setPageOrientation(QPageLayout::Portrait);
    drukarka.setFullPage(false);
    ASSERT_TRUE(drukarka.setPageMargins(mm, QPageLayout::Millimeter));
    drukarka.setPageOrientation(orientacja);
}

TEST(PustyObszarDruku, MarginsBeyondThePaperLeaveAnEmptyArea)
{
    for (const auto &m : kMarginesy)
        for (const auto orientacja : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(std::string(m.nazwa) + (orientacja == QPageLayout::Landscape ? ", landscape" : ", portrait"));
            QPrinter drukarka(QPrinter::HighResolution);
            ASSERT_NO_FATAL_FAILURE(ustaw(drukarka, m.mm, orientacja));
            for (const platform::PageGeometry &g :
                 {platform::pageGeometry(drukarka), platform::pageGeometry(drukarka, QPageLayout::Portrait),
                  platform::pageGeometry(drukarka, QPageLayout::Landscape)}) {
                EXPECT_TRUE(g.printable.isEmpty());
                EXPECT_GE(g.printable.width(), 0);
                EXPECT_GE(g.printable.height(), 0);
                // On the sheet (an empty area may lie at its edge).
                EXPECT_GE(g.printable.left(), g.paper.left());
                EXPECT_LE(g.printable.left(), g.paper.right() + 1);
                EXPECT_GE(g.printable.top(), g.paper.top());
                EXPECT_LE(g.printable.top(), g.paper.bottom() + 1);
            }
        }
    // Margins that leave room keep their area as it was.
    QPrinter drukarka(QPrinter::HighResolution);
    ASSERT_NO_FATAL_FAILURE(ustaw(drukarka, QMarginsF(100, 140, 100, 150), QPageLayout::Portrait));
    const platform::PageGeometry g = platform::pageGeometry(drukarka);
    EXPECT_EQ(g.printable, drukarka.pageLayout().paintRectPixels(drukarka.resolution()));
    EXPECT_FALSE(g.printable.isEmpty());
}

enum class Rodzaj { Zwykly, Krotki, TrzyKrotkie, CzteryKopie, Podatkowy, Zus, Recepta1, Recepty3, Lista };

struct Przypadek {
    const char *nazwa;
    Rodzaj rodzaj;
    int stron;   // pages of the job
};
inline void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.nazwa; }

std::unique_ptr<TDokumentWydruku> dokument(Rodzaj r)
{
    gWPSkrocony3Potwierdzenia = r == Rodzaj::TrzyKrotkie;
    gWP4Potwierdzenia = r == Rodzaj::CzteryKopie;
    gWP4PolA4 = false;
    if (r == Rodzaj::Lista)
        return testy::raportListy(QStringLiteral("Żółta Łąka"), 40);
    auto zadanie = std::make_unique<TFormPrzelew>();
    if (r == Rodzaj::Recepta1 || r == Rodzaj::Recepty3) {
        const int n = r == Rodzaj::Recepta1 ? 1 : 3;
        zadanie->RamkaRecepty = zadanie->DrukujDaneSwiadczeniodawcy = zadanie->DrukujDaneLekarza = true;
        for (int i = 1; i <= 12; ++i)
            zadanie->ListaRecept.push_back(testy::recepta(i));
        zadanie->ReceptNaStronie = n;
        zadanie->LiczbaStronRecept = 12 / n;
        zadanie->DodajPrzelew(testy::podatkowy(), true);
        return zadanie;
    }
    const _PrzelewDane d = r == Rodzaj::Podatkowy ? testy::podatkowy()
                           : r == Rodzaj::Zus     ? testy::skladki()
                                                  : testy::przelew(1, r == Rodzaj::Krotki || r == Rodzaj::TrzyKrotkie);
    zadanie->DodajPrzelew(d, true);
    return zadanie;
}

class PustyObszarZadania : public ::testing::TestWithParam<Przypadek> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir)); }
    QTemporaryDir dir;
    formtest::Ustawienia ustawienia;
};

TEST_P(PustyObszarZadania, LaysOutPrintsAndPreviewsNothing)
{
    const Przypadek p = GetParam();
    for (const auto &m : kMarginesy) {
        SCOPED_TRACE(m.nazwa);
        std::unique_ptr<TDokumentWydruku> dok = dokument(p.rodzaj);
        QPrinter drukarka(QPrinter::HighResolution);
        const bool recepty = p.rodzaj == Rodzaj::Recepta1 || p.rodzaj == Rodzaj::Recepty3;
        ASSERT_NO_FATAL_FAILURE(ustaw(drukarka, m.mm, recepty ? QPageLayout::Landscape : QPageLayout::Portrait));
        const QString plik = dir.filePath(QStringLiteral("pusty.pdf"));
        QFile::remove(plik);
        drukarka.setOutputFileName(plik);
        // Nothing fits, so nothing is spread over more pages than the job has.
        const int stron = dok->FormatujStrony(drukarka);
        EXPECT_EQ(stron, p.stron);
        ASSERT_GE(stron, 1);
        EXPECT_TRUE(DrukujStrony(*dok, drukarka, 1, stron, QStringLiteral("Wydruk")));
        EXPECT_GT(QFileInfo(plik).size(), 0);
        // The preview shows what the printer prints: nothing.
        for (int n = 1; n <= stron; ++n) {
            const QImage obraz = ObrazStrony(*dok, drukarka, n, 400).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(obraz.isNull());
            int narysowane = 0;
            for (int y = 0; y < obraz.height(); ++y)
                for (int x = 0; x < obraz.width(); ++x)
                    narysowane += (obraz.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_EQ(narysowane, 0) << "page " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Uklady, PustyObszarZadania,
                         ::testing::Values(Przypadek{"Zwykly", Rodzaj::Zwykly, 1}, Przypadek{"Krotki", Rodzaj::Krotki, 1},
                                           Przypadek{"TrzyKrotkie", Rodzaj::TrzyKrotkie, 1},
                                           Przypadek{"CzteryKopie", Rodzaj::CzteryKopie, 1},
                                           Przypadek{"Podatkowy", Rodzaj::Podatkowy, 1}, Przypadek{"Zus", Rodzaj::Zus, 1},
                                           // the prescriptions' pages and one page of the receipt
                                           Przypadek{"Recepta1", Rodzaj::Recepta1, 13},
                                           Przypadek{"Recepty3", Rodzaj::Recepty3, 5}, Przypadek{"Lista", Rodzaj::Lista, 1}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

} // namespace
