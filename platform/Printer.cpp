#include "platform/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace platform {

QPrinter &SharedPrinter()
{
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setFullPage(false);
        // The printable area is what the printer cannot avoid; the program's
        // own margins are part of what it draws.
        p->setPageMargins(p->pageLayout().minimumMargins(), p->pageLayout().units());
        return p;
    }();
    return *printer;
}

bool noPrinterChosen(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().isEmpty()
                                                            : printer.outputFileName().isEmpty();
}

bool printerAvailable(const QPrinter &printer)
{
    if (noPrinterChosen(printer))
        return false;
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    // A queue removed since it was chosen, or one that refuses jobs, would
    // take the job and lose it.
    return !QPrinterInfo::printerInfo(printer.printerName()).isNull() && queueState(printer).acceptingJobs;
}

QueueState queueState(const QPrinter &printer)
{
    QueueState state;
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return state;
    // Qt names an instance of a queue "queue/instance".
    const QString name = printer.printerName();
    const int slash = int(name.indexOf(QLatin1Char('/')));
    const QByteArray queue = (slash < 0 ? name : name.left(slash)).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : name.mid(slash + 1).toUtf8();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests(&dests);
    if (const cups_dest_t *dest =
            cupsGetDest(queue.constData(), instance.isEmpty() ? nullptr : instance.constData(), count, dests)) {
        const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        state.acceptingJobs = !accepting || qstrcmp(accepting, "false") != 0;
        const char *reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
        for (const QString &reason : QString::fromUtf8(reasons ? reasons : "").split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (reason.trimmed() != QLatin1String("none"))
                state.reasons << reason.trimmed();
    }
    cupsFreeDests(count, dests);
    return state;
}

void releasePrinter(QPrinter &printer)
{
    if (printer.printerState() != QPrinter::Active)
        return;
    // The state belongs to the printer's engine: a new engine (which takes over
    // every setting of the old one) is idle. Qt makes one when the output
    // changes, so the output is changed and changed back.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QString name = printer.printerName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPrinterName(name);
    } else {
        const QPrinter::PdfVersion version = printer.pdfVersion();
        printer.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6 : QPrinter::PdfVersion_1_4);
        printer.setPdfVersion(version);
    }
}

namespace {
PageGeometry geometryOf(const QPageLayout &layout, int dpi)
{
    PageGeometry g;
    g.dpi = dpi;
    g.paper = layout.fullRectPixels(dpi);
    g.origin = layout.paintRectPixels(dpi).topLeft();
    QPageLayout standing = layout;
    standing.setOrientation(QPageLayout::Portrait);
    QRect area = standing.paintRectPixels(dpi);
    if (area.width() < 0 || area.height() < 0) {
        // Qt takes each margin as it comes, so margins that add up to more than
        // the sheet give a printable area of a negative size. Such a printer
        // prints nothing: its area is empty, at its left and top margins (or
        // the sheet's edge).
        const QRect sheet = standing.fullRectPixels(dpi);
        area = QRect(QPoint(qBound(sheet.left(), area.left(), sheet.right() + 1),
                            qBound(sheet.top(), area.top(), sheet.bottom() + 1)),
                     QSize(qMax(0, area.width()), qMax(0, area.height())));
    }
    if (layout.orientation() == QPageLayout::Landscape) {
        // The standing sheet's point (x, y) is the landscape page's (H - y, x), H the sheet's height.
        const int height = standing.fullRectPixels(dpi).height();
        g.printable = QRect(height - (area.bottom() + 1), area.left(), area.height(), area.width());
    } else {
        g.printable = area;
    }
    return g;
}
} // namespace

PageGeometry pageGeometry(const QPrinter &printer) { return geometryOf(printer.pageLayout(), printer.resolution()); }

PageGeometry pageGeometry(const QPrinter &printer, QPageLayout::Orientation orientation)
{
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    return geometryOf(layout, printer.resolution());
}

} // namespace platform
