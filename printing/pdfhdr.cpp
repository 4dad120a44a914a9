/*
 * Writes a PDF through QPdfWriter into a SafeFile. BeginDoc checks the target and opens the
 * writer, the painter and a 96-dpi Canvas on the first page; NewPage adds pages. EndDoc closes
 * them, optionally rewrites the finished bytes through libqpdf to add the collected outline
 * entries, and then commits the file. AbortDoc tears down the same objects and cancels the file;
 * BeginDoc and the destructor both call it, so an unfinished document is cancelled rather than
 * written. The page size is kept in points until a writer exists; after that, the writer's pixel
 * size is reported.
 */
#include "printing/pdfhdr.h"

#include "platform/Canvas.h"
#include "platform/Opener.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
// libqpdf without its old PointerHolder type: this file uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>
#include <exception>
#include <utility>


TRolePDF::TRolePDF(QObject *owner) : QObject(owner)
{
    SetPageSize(psA4);
}

TRolePDF::~TRolePDF()
{
    AbortDoc();
}

void TRolePDF::SetPageSize(TPageSize size)
{
    FPageSize = size;
    switch (size) {
    // Sizes are in points (1/72 inch); A4 is 595 x 842.
    case psA4: FPageWidth = 595; FPageHeight = 842; break;
    case psLetter: FPageWidth = 612; FPageHeight = 792; break;
    case psLegal: FPageWidth = 612; FPageHeight = 1008; break;
    // A custom size keeps whatever SetPageWidth and SetPageHeight set.
    case psCustom: break;
    }
}

void TRolePDF::SetOrientation(TPageOrientation orientation)
{
    FOrientation = orientation;
    // Width and height are swapped only when they disagree with the orientation, so a repeated
    // call changes nothing.
    if ((orientation == poPortrait && FPageWidth > FPageHeight)
        || (orientation == poLandscape && FPageWidth < FPageHeight))
        std::swap(FPageWidth, FPageHeight);
    // Within a document: the pages from the next one on are turned.
    if (FWriter)
        FWriter->setPageOrientation(FPageWidth > FPageHeight ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TRolePDF::GetPageWidth() const
{
    if (FWriter)
        return FWriter->width();
    // Converts points to pixels at 96 per inch: 595 × 96 / 72 gives 793 for the A4 width.
    return platform::mulDiv(FPageWidth, DeviceCaps(), 72);
}

int TRolePDF::GetPageHeight() const
{
    if (FWriter)
        return FWriter->height();
    return platform::mulDiv(FPageHeight, DeviceCaps(), 72);
}

int TRolePDF::AddOutline(const QString &tekst, int poziom, int strona, int y)
{
    // Outside a document the entry is dropped.
    if (!FPainter)
        return 0;
    // A level may go one deeper than the entry before it, no more.
    const int najglebszy = FZakladki.empty() ? 0 : FZakladki.back().poziom + 1;
    // Example: after an entry at level 0, a request for level 3 is stored at level 1. A page of 0
    // or less becomes the current page, and a negative y becomes 0.
    FZakladki.push_back({tekst, qBound(0, poziom, najglebszy), strona > 0 ? strona : FPageCount, qMax(0, y)});
    return int(FZakladki.size());
}

namespace {

// Writes the outline into the finished PDF file `plik`; the new file's bytes
// go to `wynik`. Done by libqpdf, since the PDF writer has no outlines.
template <typename Zakladki>
bool DodajZakladki(const QString &plik, const Zakladki &zakladki, int dpi, QByteArray &wynik, QString &powod)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(plik).constData());
        const std::vector<QPDFPageObjectHelper> strony = QPDFPageDocumentHelper(pdf).getAllPages();
        if (strony.empty()) {
            powod = QStringLiteral("dokument nie ma stron");
            return false;
        }
        // The outline root stays at rodzice[0], so an entry at level n finds its parent at index
        // n.
        QPDFObjectHandle korzen = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        korzen.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        // The last entry of each level so far: the parents of the entries below them.
        std::vector<QPDFObjectHandle> rodzice{korzen};
        std::vector<int> potomkow{0};   // entries under each open parent, for /Count
        // Pops parents until only doPoziomu are left. Each popped parent gets a /Count of all the
        // entries under it, if it has any, and that total is added to its own parent's count.
        auto zamknij = [&](size_t doPoziomu) {
            while (rodzice.size() > doPoziomu) {
                const int n = potomkow.back();
                if (n > 0)
                    rodzice.back().replaceKey("/Count", QPDFObjectHandle::newInteger(n));
                rodzice.pop_back();
                potomkow.pop_back();
                if (!potomkow.empty())
                    potomkow.back() += n;
            }
        };
        for (const auto &z : zakladki) {
            // Keeps the root and the n ancestors of an entry at level n; the clamping in
            // AddOutline keeps the stack at least that deep.
            zamknij(size_t(z.poziom) + 1);
            QPDFObjectHandle rodzic = rodzice.back();
            QPDFObjectHandle wpis = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            wpis.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(z.tekst.toStdString()));
            wpis.replaceKey("/Parent", rodzic);
            // A page number past the end leads to the last page.
            QPDFPageObjectHelper strona = strony[size_t(qBound(1, z.strona, int(strony.size())) - 1)];
            const QPDFObjectHandle::Rectangle ramka = strona.getMediaBox().getArrayAsRectangle();
            // Pixels from the page top become points from the media box top: at 96 dpi, y = 96
            // lands 72 points below the top edge.
            const double gora = ramka.ury - z.y * 72.0 / dpi;
            QPDFObjectHandle cel = QPDFObjectHandle::newArray();
            cel.appendItem(strona.getObjectHandle());
            cel.appendItem(QPDFObjectHandle::newName("/XYZ"));
            // Null left and zoom values in the /XYZ destination keep the reader's current ones.
            cel.appendItem(QPDFObjectHandle::newNull());
            cel.appendItem(QPDFObjectHandle::newReal(gora, 2));
            cel.appendItem(QPDFObjectHandle::newNull());
            wpis.replaceKey("/Dest", cel);
            // Siblings form a doubly linked list through /Prev and /Next, with the parent's /First
            // and /Last at its ends.
            if (rodzic.hasKey("/Last")) {
                QPDFObjectHandle poprzedni = rodzic.getKey("/Last");
                poprzedni.replaceKey("/Next", wpis);
                wpis.replaceKey("/Prev", poprzedni);
            } else {
                rodzic.replaceKey("/First", wpis);
            }
            rodzic.replaceKey("/Last", wpis);
            ++potomkow.back();
            // The new entry becomes the open parent for any deeper entry that follows.
            rodzice.push_back(wpis);
            potomkow.push_back(0);
        }
        // Closes every entry and leaves only the root, whose count is then the total number of
        // entries.
        zamknij(1);
        korzen.replaceKey("/Count", QPDFObjectHandle::newInteger(potomkow.front()));
        pdf.getRoot().replaceKey("/Outlines", korzen);
        // Makes a reader open the file with its outline panel shown.
        pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        QPDFWriter zapis(pdf);
        zapis.setOutputMemory();
        zapis.write();
        const std::shared_ptr<Buffer> bufor = zapis.getBufferSharedPointer();
        // The whole new file is held in memory and copied into wynik.
        wynik = QByteArray(reinterpret_cast<const char *>(bufor->getBuffer()), qsizetype(bufor->getSize()));
        return true;
    } catch (const std::exception &) {
        powod = QStringLiteral("nie udało się zapisać spisu treści dokumentu");
        return false;
    }
}

} // namespace

bool TRolePDF::BeginDoc()
{
    // An unfinished earlier document is cancelled, not written.
    AbortDoc();
    FZakladki.clear();
    FBlad.clear();
    FPageCount = 0;
    const QFileInfo info(FileName);
    if (FileName.trimmed().isEmpty()) {
        FBlad = QStringLiteral("Nie podano nazwy pliku PDF.");
        return false;
    }
    if (!info.absoluteDir().exists()) {
        FBlad = QStringLiteral("Folder %1 nie istnieje.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // The owner's write bit decides, so that a file marked read-only stays
    // untouched even for a user whom the system would let write it.
    if (info.exists()
        && (!info.isFile() || !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))) {
        FBlad = QStringLiteral("Nie można zapisać pliku %1: plik jest tylko do odczytu lub zablokowany.")
                    .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    FPlik = std::make_unique<platform::SafeFile>(info.absoluteFilePath());
    if (!FPlik->open()) {
        FBlad = FPlik->errorText();
        FPlik.reset();
        return false;
    }
    FWriter = std::make_unique<QPdfWriter>(FPlik.get());
    // The writer works at 96 dpi, so the painter's coordinates are screen pixels.
    FWriter->setResolution(DeviceCaps());
    FWriter->setTitle(Title);
    FWriter->setCreator(Creator);
    // The page is given in its portrait size; the layout turns it.
    const QSize portret(qMin(FPageWidth, FPageHeight), qMax(FPageWidth, FPageHeight));
    QPageLayout uklad(QPageSize(portret, QString(), QPageSize::FuzzyMatch),
                      FPageWidth > FPageHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                      QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full-page mode with zero margins lets drawing start at the sheet's corner.
    uklad.setMode(QPageLayout::FullPageMode);
    FWriter->setPageLayout(uklad);
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get())) {
        FBlad = QStringLiteral("Nie można utworzyć pliku %1.").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        // AbortDoc ends the painter and cancels the file, so nothing is left behind.
        AbortDoc();
        return false;
    }
    FCanvas = std::make_unique<platform::Canvas>(FPainter.get(), DeviceCaps(), DeviceCaps());
    // The writer's first page exists as soon as the painter begins; NewPage adds the second page
    // onward.
    FPageCount = 1;
    return true;
}

bool TRolePDF::NewPage()
{
    if (!FPainter)
        return false;
    // On failure the page count stays unchanged.
    if (!FWriter->newPage())
        return false;
    ++FPageCount;
    return true;
}

bool TRolePDF::EndDoc()
{
    if (!FPainter)
        return false;
    // The canvas is dropped before the painter ends, and the painter ends before the writer goes,
    // because ending the painter finishes the PDF on the writer's device.
    FCanvas.reset();
    FPainter->end();
    FPainter.reset();
    FWriter.reset();
    if (!FZakladki.empty()) {
        // The outline is added to the finished file, and the result written in its place.
        QByteArray zZakladkami;
        QString powod;
        // The buffered bytes must reach the temporary file before libqpdf reads that file by name.
        if (!FPlik->flushBuffered()) {
            FPlik->commit();   // fails and names the cause
            FBlad = FPlik->errorText();
            FPlik.reset();
            return false;
        }
        if (!DodajZakladki(FPlik->tempFileName(), FZakladki, DeviceCaps(), zZakladkami, powod)) {
            FBlad = QStringLiteral("Nie można zapisać pliku %1: %2.")
                        .arg(QDir::toNativeSeparators(FPlik->target()), powod);
            FPlik.reset();
            return false;
        }
        const QString cel = FPlik->target();
        // A new SafeFile for the same target receives the rewritten bytes; a short write counts as
        // a failure.
        FPlik = std::make_unique<platform::SafeFile>(cel);
        if (!FPlik->open() || FPlik->write(zZakladkami) != zZakladkami.size()) {
            FPlik->commit();
            FBlad = FPlik->errorText();
            FPlik.reset();
            return false;
        }
    }
    // Every write, the flush to the disk and the close are checked: a full
    // disk or a size limit may show only at the end.
    const bool zapisany = FPlik->commit();
    if (!zapisany)
        FBlad = FPlik->errorText();
    FPlik.reset();
    FZakladki.clear();
    if (zapisany && AutoLaunch)
        platform::openExternal(FileName);
    return zapisany;
}

void TRolePDF::AbortDoc()
{
    FCanvas.reset();
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
    FWriter.reset();
    if (FPlik) {
        // Drops the temporary file; the target is not touched.
        FPlik->cancel();
        FPlik.reset();
    }
}
