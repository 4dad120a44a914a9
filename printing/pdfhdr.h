#pragma once
// TRolePDF: the one way the program writes a PDF file. It holds the file name,
// page size and orientation, hands out a painter for the current page in
// screen pixels (96 per inch, no margins) and, when asked, opens the finished
// file with its associated program.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
namespace platform { class Canvas; }
class QPdfWriter;
namespace platform { class SafeFile; }

enum TPageSize : std::uint8_t { psCustom, psA4, psLetter, psLegal };
enum TPageOrientation : std::uint8_t { poPortrait, poLandscape };

class TRolePDF : public QObject {
    Q_OBJECT
public:
    explicit TRolePDF(QObject *owner = nullptr);
    ~TRolePDF() override;

    QString FileName;
    QString Author;
    QString Title;
    QString Subject;
    QString Keywords;
    QString Creator;
    bool AutoLaunch = false;

    TPageSize PageSize() const { return FPageSize; }
    void SetPageSize(TPageSize size);
    TPageOrientation Orientation() const { return FOrientation; }
    // Between BeginDoc and EndDoc it turns the pages that NewPage starts from then on.
    void SetOrientation(TPageOrientation orientation);

    // Written in points, read in device pixels of the page canvas.
    void SetPageWidth(int points) { FPageWidth = points; }
    void SetPageHeight(int points) { FPageHeight = points; }
    int PageWidthPoints() const { return FPageWidth; }
    int PageHeightPoints() const { return FPageHeight; }
    int GetPageWidth() const;
    int GetPageHeight() const;
    int GetPageCount() const { return FPageCount; }

    // The document is written to a temporary file beside FileName and put in
    // its place only by a successful EndDoc, so a failed export never leaves a
    // half-written file or replaces a good one. BeginDoc and EndDoc return
    // false (and EndDoc opens nothing) when the file cannot be written; Blad()
    // then says why, in Polish.
    bool BeginDoc();
    bool NewPage();
    bool EndDoc();
    // An entry of the document's outline (the bookmarks a PDF reader lists):
    // its text, its level (0 at the top; an entry goes under the last one a
    // level above), the page it leads to (from 1; 0 the current page) and the
    // place on that page, in pixels from its top. The entries are written
    // when the document ends. Returns the entry's number from 1, or 0 outside
    // a document.
    int AddOutline(const QString &tekst, int poziom, int strona, int y);
    // Abandons the document being written; nothing is written or opened.
    void AbortDoc();
    bool Otwarty() const { return FPainter != nullptr; }
    QString Blad() const { return FBlad; }

    // Canvas of the current page, in screen pixels; always the same object,
    // null outside a document.
    platform::Canvas *GetCanvas() const { return FCanvas.get(); }
    QPainter *GetPainter() const { return FPainter.get(); }

    // Screen pixels per inch: fixed, so that the page is 793 x 1123 on A4.
    static int DeviceCaps() { return 96; }

private:
    TPageSize FPageSize = psA4;
    TPageOrientation FOrientation = poPortrait;
    int FPageWidth = 595;
    int FPageHeight = 842;
    int FPageCount = 0;
    QString FBlad;
    struct Zakladka {
        QString tekst;
        int poziom, strona, y;
    };
    std::vector<Zakladka> FZakladki;
    std::unique_ptr<platform::SafeFile> FPlik;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<platform::Canvas> FCanvas;
};
