#include "platform/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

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
