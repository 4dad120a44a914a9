#include "platform/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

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
    // A queue removed since it was chosen would take the job and lose it.
    return printer.outputFormat() != QPrinter::NativeFormat || !QPrinterInfo::printerInfo(printer.printerName()).isNull();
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

PageGeometry pageGeometry(const QPrinter &printer)
{
    PageGeometry g;
    g.dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    g.paper = layout.fullRectPixels(g.dpi);
    g.printable = layout.paintRectPixels(g.dpi);
    return g;
}

PageGeometry pageGeometry(const QPrinter &printer, QPageLayout::Orientation orientation)
{
    PageGeometry g;
    g.dpi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    g.paper = layout.fullRectPixels(g.dpi);
    g.printable = layout.paintRectPixels(g.dpi);
    return g;
}

} // namespace platform
