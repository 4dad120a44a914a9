#include "printing/pdfhdr.h"

#include "platform/Canvas.h"
#include "platform/Opener.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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
    case psA4: FPageWidth = 595; FPageHeight = 842; break;
    case psLetter: FPageWidth = 612; FPageHeight = 792; break;
    case psLegal: FPageWidth = 612; FPageHeight = 1008; break;
    case psCustom: break;
    }
}

void TRolePDF::SetOrientation(TPageOrientation orientation)
{
    FOrientation = orientation;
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
    return platform::mulDiv(FPageWidth, DeviceCaps(), 72);
}

int TRolePDF::GetPageHeight() const
{
    if (FWriter)
        return FWriter->height();
    return platform::mulDiv(FPageHeight, DeviceCaps(), 72);
}

bool TRolePDF::BeginDoc()
{
    AbortDoc();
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
    FWriter->setResolution(DeviceCaps());
    FWriter->setTitle(Title);
    FWriter->setCreator(Creator);
    // The page is given in its portrait size; the layout turns it.
    const QSize portret(qMin(FPageWidth, FPageHeight), qMax(FPageWidth, FPageHeight));
    QPageLayout uklad(QPageSize(portret, QString(), QPageSize::FuzzyMatch),
                      FPageWidth > FPageHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                      QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    uklad.setMode(QPageLayout::FullPageMode);
    FWriter->setPageLayout(uklad);
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get())) {
        FBlad = QStringLiteral("Nie można utworzyć pliku %1.").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        AbortDoc();
        return false;
    }
    FCanvas = std::make_unique<platform::Canvas>(FPainter.get(), DeviceCaps(), DeviceCaps());
    FPageCount = 1;
    return true;
}

bool TRolePDF::NewPage()
{
    if (!FPainter)
        return false;
    if (!FWriter->newPage())
        return false;
    ++FPageCount;
    return true;
}

bool TRolePDF::EndDoc()
{
    if (!FPainter)
        return false;
    FCanvas.reset();
    FPainter->end();
    FPainter.reset();
    FWriter.reset();
    // Every write, the flush to the disk and the close are checked: a full
    // disk or a size limit may show only at the end.
    const bool zapisany = FPlik->commit();
    if (!zapisany)
        FBlad = FPlik->errorText();
    FPlik.reset();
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
        FPlik->cancel();
        FPlik.reset();
    }
}
