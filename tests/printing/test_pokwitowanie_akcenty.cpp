// The receipt of a prescription job on a printer whose printable area starts
// below the receipt's own 10 mm: its first line starts at the area's top, and
// the whole line stands inside, the accents over the doctor's capitals too.
// Drawn at the printer's resolution, as the printer draws it.
#include "FormTestUtil.h"

#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include "printing/PreviewFrm.h"
#include "store/Faktura.h"
#include "tests/support/Zlecenia.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(PokwitowanieReceptAkcenty, WholeFirstLineInsideThePrintableArea)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
    formtest::Ustawienia ustawienia;
    QPrinter &drukarka = platform::SharedPrinter();
    formtest::DrukarkaPrzywracana przywroc{drukarka};
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(dir.filePath(QStringLiteral("pokwitowanie.pdf")));
    drukarka.setPageOrientation(QPageLayout::Portrait);
    drukarka.setFullPage(false);
    // The landscape page's top margin is the standing sheet's left one: 12 mm,
    // more than the receipt keeps from the sheet's edge.
    ASSERT_TRUE(drukarka.setPageMargins(QMarginsF(12, 5, 5, 5), QPageLayout::Millimeter));

    TFormPrzelew zadanie;
    _DaneRecepty r = testy::recepta(1);
    r.NazwiskoLekarza = QStringLiteral("ŻÓŁĆ-ŚWIĄTEK");
    r.ImionaLekarza = QStringLiteral("ŁUCJA ŹDŹISŁAWA");
    zadanie.ListaRecept.push_back(r);
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    QTimer::singleShot(0, [] { OknoPodgladu().reject(); });
    zadanie.PrzygotujRecepty(1);
    const int strona = zadanie.LiczbaStronRecept + 1;

    for (const int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        drukarka.setResolution(dpi);
        ASSERT_EQ(drukarka.resolution(), dpi);
        ASSERT_EQ(zadanie.FormatujStrony(drukarka), strona);
        const platform::PageGeometry g = platform::pageGeometry(drukarka);
        ASSERT_GT(g.paper.width(), g.paper.height());
        ASSERT_GT(g.printable.top(), g.paper.top() + platform::mmToPixels(10, dpi));
        // The sheet's top band, in sheet pixels: the margin and the receipt's first lines.
        QImage obraz(g.paper.width(), g.printable.top() + platform::mmToPixels(15, dpi), QImage::Format_RGB32);
        obraz.fill(Qt::white);
        {
            QPainter painter(&obraz);
            painter.translate(g.origin);
            TStronaDruku s;
            s.painter = &painter;
            s.numer = strona;
            s.dpi = dpi;
            s.strona = g.paper.translated(-g.origin);
            s.obszarDruku = g.printable.translated(-g.origin);
            zadanie.RysujStrone(s);
        }
        auto atrament = [&](int od, int doWiersza) {
            int n = 0;
            for (int y = od; y < doWiersza; ++y) {
                const QRgb *w = reinterpret_cast<const QRgb *>(obraz.constScanLine(y));
                for (int x = 0; x < obraz.width(); ++x)
                    n += (w[x] & 0xFFFFFF) != 0xFFFFFF;
            }
            return n;
        };
        EXPECT_EQ(atrament(0, g.printable.top()), 0) << "ink above the printable area";
        // The first line is there, right below the area's top.
        EXPECT_GT(atrament(g.printable.top(), g.printable.top() + platform::mmToPixels(5, dpi)), 100);
        formtest::zapiszDoObejrzenia(obraz, QStringLiteral("pokwitowanie_%1").arg(dpi));
    }
}

} // namespace
