#pragma once
// The program's one printer. Its settings (above all the orientation) are
// shared: the editors set it before a preview, the list report turns it to
// landscape and back, and the list report's PDF follows it.
#include <QPageLayout>
#include <QRect>
#include <QStringList>

class QPrinter;

namespace platform {

// Created on first use: A4, the system's default printer, its resolution, the
// origin at the top-left of the printable area (as a Windows printer canvas).
QPrinter &SharedPrinter();

// Whether a job started now has somewhere to go: a print queue the system
// still offers and that takes jobs, or a file for the PDF writer. Without any
// printer set up Qt falls back to a PDF writer without a file.
bool printerAvailable(const QPrinter &printer);
// Whether no printer is set up at all (neither a queue nor a file).
bool noPrinterChosen(const QPrinter &printer);

// What the print system says of a printer's queue: whether it takes jobs now
// and the reasons it gives for its state (IPP keywords such as "paused" or
// "media-empty-error"; "none" is left out). A queue that exists but refuses
// jobs would take a job without a word and print nothing. A file (the PDF
// writer) and a queue the print system does not know count as accepting:
// the first always takes the job, the second is not this question's business.
struct QueueState {
    bool acceptingJobs = true;
    QStringList reasons;
};
QueueState queueState(const QPrinter &printer);
// A job that could not start leaves Qt's printer marked active, and an active
// printer refuses every later change (another printer in the printer setup, a
// file) until the program ends. Puts such a printer back to idle with all its
// settings; a printer that is not stuck is left alone.
void releasePrinter(QPrinter &printer);

// Where a page of a printer lies, in its device pixels (sheet coordinates):
// the whole sheet, the printable area within it, and the point where a
// painter on the printer has its origin.
//
// A printer's margins are those of the standing sheet, and Qt keeps them as
// they are when the page is turned. A print queue lays a landscape page onto
// the standing sheet a quarter turn counter-clockwise (the page's top along
// the sheet's left edge, its left side along the sheet's bottom), so the
// printable area of a landscape page is the standing sheet's area turned the
// same way: its left margin is the sheet's bottom one, its top the sheet's
// left one, its right the sheet's top one, its bottom the sheet's right one.
// Qt still puts a painter's origin at the unturned margins, which is why the
// origin is a point of its own. A printer whose margins add up to more than
// its paper has an empty printable area.
struct PageGeometry {
    int dpi = 96;
    QRect paper;
    QRect printable;
    QPoint origin;
};
PageGeometry pageGeometry(const QPrinter &printer);
// The same for the printer's page turned to another orientation.
PageGeometry pageGeometry(const QPrinter &printer, QPageLayout::Orientation orientation);

} // namespace platform
