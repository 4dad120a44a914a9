#include "printing/DokumentWydruku.h"

#include "platform/BusyCursor.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "printing/PreviewFrm.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <QPrinter>

namespace {
TStronaDruku StronaDla(const platform::PageGeometry &g, QPainter *painter, int numer, bool podglad)
{
    TStronaDruku s;
    s.painter = painter;
    s.numer = numer;
    s.dpi = g.dpi;
    s.strona = g.paper.translated(-g.origin);
    s.obszarDruku = g.printable.translated(-g.origin);
    s.podglad = podglad;
    return s;
}
} // namespace

TDokumentWydruku::~TDokumentWydruku()
{
    TPodgladStron::ZapomnijDokument(this);
}

namespace {
// The page's geometry on the printer, turned as the page asks.
platform::PageGeometry GeometriaStrony(const TDokumentWydruku &dokument, const QPrinter &drukarka, int numer)
{
    const auto orientacja = dokument.OrientacjaStrony(numer);
    return orientacja ? platform::pageGeometry(drukarka, *orientacja) : platform::pageGeometry(drukarka);
}
} // namespace

bool DrukujStrony(TDokumentWydruku &dokument, QPrinter &drukarka, int od, int doStrony, const QString &tytul)
{
    od = qMax(1, od);
    doStrony = qMin(doStrony, dokument.LiczbaStron());
    if (od > doStrony)
        return true;
    if (!platform::printerAvailable(drukarka))
        return false;
    const platform::BusyCursor zajety;
    drukarka.setDocName(tytul);
    drukarka.setCopyCount(1);
    drukarka.setCollateCopies(false);
    drukarka.setPrintRange(QPrinter::AllPages);
    // Each page is turned as its document asks before it starts; the printer's
    // own orientation is put back when the job ends.
    const QPageLayout::Orientation orientacjaDrukarki = drukarka.pageLayout().orientation();
    auto obroc = [&](int n) {
        const auto o = dokument.OrientacjaStrony(n);
        const QPageLayout::Orientation cel = o ? *o : orientacjaDrukarki;
        if (drukarka.pageLayout().orientation() != cel)
            drukarka.setPageOrientation(cel);
    };
    obroc(od);
    QPainter painter;
    if (!painter.begin(&drukarka)) {
        // The refused job must not keep the printer from the next job or the next choice.
        platform::releasePrinter(drukarka);
        drukarka.setPageOrientation(orientacjaDrukarki);
        return false;
    }
    bool ok = true;
    for (int n = od; n <= doStrony && ok; ++n) {
        if (n > od) {
            obroc(n);
            if (!drukarka.newPage()) {
                ok = false;
                break;
            }
        }
        const platform::PageGeometry g = platform::pageGeometry(drukarka);
        painter.save();
        dokument.RysujStrone(StronaDla(g, &painter, n, false));
        painter.restore();
    }
    ok = painter.end() && ok;
    platform::releasePrinter(drukarka);
    drukarka.setPageOrientation(orientacjaDrukarki);
    return ok;
}

QImage ObrazStrony(TDokumentWydruku &dokument, const QPrinter &drukarka, int numer, int szerokoscObrazu)
{
    const platform::PageGeometry g = GeometriaStrony(dokument, drukarka, numer);
    if (g.paper.width() <= 0 || szerokoscObrazu <= 0)
        return {};
    const double skala = double(szerokoscObrazu) / g.paper.width();
    const int wysokosc = qMax(1, qRound(g.paper.height() * skala));
    QImage obraz(szerokoscObrazu, wysokosc, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter painter(&obraz);
    const QMargins mm = dokument.MarginesyMm();
    // A printer that reaches no part of the sheet has no text area to outline.
    if (!mm.isNull() && !g.printable.isEmpty()) {
        const QRect tekst(QPoint(qRound(platform::mmToPixels(mm.left(), g.dpi) * skala),
                                 qRound(platform::mmToPixels(mm.top(), g.dpi) * skala)),
                          QPoint(qRound((g.paper.width() - platform::mmToPixels(mm.right(), g.dpi)) * skala),
                                 qRound((g.paper.height() - platform::mmToPixels(mm.bottom(), g.dpi)) * skala)));
        // The text stays inside what the printer reaches, and so does its outline.
        const QRect druk(QPoint(qCeil(g.printable.left() * skala), qCeil(g.printable.top() * skala)),
                         QPoint(int((g.printable.right() + 1) * skala) - 1, int((g.printable.bottom() + 1) * skala) - 1));
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        painter.drawRect(tekst.intersected(druk));
    }
    painter.scale(skala, skala);
    // The painter's origin where the printer has it.
    painter.translate(g.origin);
    // The printer puts nothing outside its printable area; neither does the preview.
    painter.setClipRect(g.printable.translated(-g.origin));
    dokument.RysujStrone(StronaDla(g, &painter, numer, true));
    painter.end();
    return obraz;
}
