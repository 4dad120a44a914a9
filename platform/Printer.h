#pragma once
// The program's one printer. Its settings (above all the orientation) are
// shared: the editors set it before a preview, the list report turns it to
// landscape and back, and the list report's PDF follows it.
#include <QPageLayout>
#include <QRect>

class QPrinter;

namespace platform {

// Created on first use: A4, the system's default printer, its resolution, the
// origin at the top-left of the printable area (as a Windows printer canvas).
QPrinter &SharedPrinter();

// Where a page of a printer lies, in its device pixels: the whole sheet and
// the printable area within it (sheet coordinates).
struct PageGeometry {
    int dpi = 96;
    QRect paper;
    QRect printable;
};
PageGeometry pageGeometry(const QPrinter &printer);
// The same for the printer's page turned to another orientation.
PageGeometry pageGeometry(const QPrinter &printer, QPageLayout::Orientation orientation);

} // namespace platform
