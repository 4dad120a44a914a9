/*
 * Draws the shared pieces of the payment forms: A4 sizes, text in boxes, rotated text, paired
 * rules, ASCII-only text for barcodes, pictures and barcode pictures. KodKreskowyDoJPG draws a
 * Code 128 B barcode on a white image and encodes it as JPEG through libjpeg. It keeps the last
 * JPEG and writes it to the folder of the innermost live ZbiorBledowKodu, or else to one folder
 * for the whole run. ZbiorBledowKodu objects form a stack through a file-level pointer, so they
 * must end in reverse order of creation. Pictures are read through a cache of the four most
 * recently decoded files, keyed by their bytes.
 */
#include "printing/PrzelewBlankiet.h"

#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "printing/Hbarcode.h"
#include "store/Faktura.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <jpeglib.h>

using platform::Canvas;

namespace {
// The data text colour for the whole drawing unit; 0 (black) until UstawKolorTekstu changes it.
int gKolorTekstu = 0;
}

void UstawKolorTekstu(int kolor)
{
    gKolorTekstu = kolor;
}

int KolorTekstu()
{
    return gKolorTekstu;
}

int A4Szerokosc(int dpi, bool poziomo)
{
    // Inches times dpi, rounded: at 300 dpi portrait this gives 2480 wide, and A4Wysokosc gives
    // 3508 high.
    return int(std::lround((poziomo ? 11.6929 : 8.2677) * dpi));
}

int A4Wysokosc(int dpi, bool poziomo)
{
    return int(std::lround((poziomo ? 8.2677 : 11.6929) * dpi));
}

void TekstWKratkach(Canvas &canvas, int x, int y, double podzialka, int pierwszy, int ileKratek,
                    const QString &tekst, bool calyTekst)
{
    if (tekst.isEmpty())
        return;
    if (calyTekst) {
        canvas.textOut(int(x + podzialka / 4), y, tekst);
        return;
    }
    // `pierwszy` is 1-based. For "ABC" with pierwszy 2 and 5 boxes, 'B' goes in box 0 and 'C' in
    // box 1, then 4 > 3 stops the loop. With pierwszy 0, box 0 stays empty.
    for (int i = 0; i < ileKratek && pierwszy + i <= tekst.size(); ++i) {
        if (pierwszy + i < 1)
            continue;
        canvas.textOut(int(x + i * podzialka + podzialka / 4), y, tekst.at(pierwszy + i - 1));
    }
}

bool TekstObrocony(Canvas &canvas, const QString &tekst, int x, int y, double kat, double skala)
{
    // A copy taken before the font is changed through the reference below, so setFont can put it
    // back.
    const platform::Font poprzednia = canvas.font();
    platform::Font &f = canvas.font();
    // Escapement is in tenths of a degree, so 90 degrees becomes 900.
    f.escapement = int(kat * 10);
    f.height = int(12 * skala);
    f.width = int(6 * skala);
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.strikeOut = false;
    f.name = QStringLiteral("Tahoma");
    canvas.textOut(x, y, tekst);
    // The rotated font lives only for this text.
    canvas.setFont(poprzednia);
    return true;
}

void DwieLinie(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y1);
    canvas.moveTo(x1, y2);
    canvas.lineTo(x2, y2);
}

QString BezPolskichZnakow(const QString &tekst)
{
    // Both strings have the same length and order, so index k in `z` picks its plain letter in
    // `na`.
    static const QString z = QStringLiteral("ąęóśłćńźżĄĘÓŚŁĆŃŹŻ");
    static const QString na = QStringLiteral("aeoslcnzzAEOSLCNZZ");
    QString wynik;
    wynik.reserve(tekst.size());
    for (int i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        const int k = int(z.indexOf(c));
        if (k >= 0)
            wynik.append(na.at(k));
        else if (c.unicode() >= 32 && c.unicode() <= 126)
            wynik.append(c);
        else {
            // One blank per character keeps the result the same length as the input.
            wynik.append(QLatin1Char(' '));
            // A character outside the 16-bit range is one character of the text.
            if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return wynik;
}

namespace {

// `mgr` must stay the first member, because jpegBladWyjscie casts cinfo->err back to JpegBlad.
struct JpegBlad {
    jpeg_error_mgr mgr;
    std::jmp_buf skok;
};

void jpegBladWyjscie(j_common_ptr cinfo)
{
    // libjpeg's error_exit must not return, so control jumps back to the setjmp in zakodujJpeg.
    std::longjmp(reinterpret_cast<JpegBlad *>(cinfo->err)->skok, 1);
}

// Baseline JPEG of an RGB32 image in memory; false when libjpeg fails.
bool zakodujJpeg(const QImage &obraz, int jakosc, QByteArray &wynik)
{
    // Three bytes per pixel, matching input_components 3 and JCS_RGB below.
    const QImage rgb = obraz.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    JpegBlad blad;
    unsigned char *bufor = nullptr;
    unsigned long rozmiar = 0;
    cinfo.err = jpeg_std_error(&blad.mgr);
    blad.mgr.error_exit = jpegBladWyjscie;
    // setjmp returns nonzero only after a libjpeg error. The memory buffer that jpeg_mem_dest may
    // have allocated is freed here.
    if (setjmp(blad.skok)) {
        jpeg_destroy_compress(&cinfo);
        std::free(bufor);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &bufor, &rozmiar);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, jakosc, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One scanline per call, taken straight from the converted image's rows.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW wiersz = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &wiersz, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    wynik = QByteArray(reinterpret_cast<const char *>(bufor), qsizetype(rozmiar));
    std::free(bufor);
    return true;
}

} // namespace

namespace {
// The innermost live job. Each job keeps the one before it in FPoprzedni.
ZbiorBledowKodu *aktywnyZbior = nullptr;

// A private folder (mode 0700) in the system's temporary folder; empty path
// and the cause in `powod` when it cannot be made.
std::unique_ptr<QTemporaryDir> NowyFolderKodow(QString &powod)
{
    // A temporary folder that does not exist comes back as an empty path,
    // which would put the folder at the root.
    const QString tmp = QDir::tempPath();
    const QString nazwa = tmp.isEmpty() ? qEnvironmentVariable("TMPDIR") : tmp;
    int blad = ENOENT;
    if (!tmp.isEmpty() && QFileInfo(tmp).isDir()) {
        auto folder = std::make_unique<QTemporaryDir>(tmp + QStringLiteral("/kestrino-kody-XXXXXX"));
        if (folder->isValid())
            return folder;
        blad = errno ? errno : EIO;
    }
    powod = QStringLiteral("Nie można utworzyć folderu tymczasowego kodu kreskowego w %1: %2.")
                .arg(QDir::toNativeSeparators(nazwa), platform::writeErrorCause(blad));
    return nullptr;
}
} // namespace

ZbiorBledowKodu::ZbiorBledowKodu() : FPoprzedni(aktywnyZbior) { aktywnyZbior = this; }

ZbiorBledowKodu::~ZbiorBledowKodu()
{
    // Restores the outer job. The folder is removed before the message is shown.
    aktywnyZbior = FPoprzedni;
    FFolder.reset();   // the pictures of the job go with it
    if (!FPierwszy.isEmpty())
        platform::showMessage(FPierwszy, platform::Icon::Warning);
}

void ZbiorBledowKodu::Zglos(const QString &powod)
{
    // Only the first reason is kept; later ones are dropped.
    if (FPierwszy.isEmpty())
        FPierwszy = powod;
}

QString ZbiorBledowKodu::Folder(QString &powod)
{
    // Made on first use. On failure FFolder stays empty, so the next call tries again.
    if (!FFolder)
        FFolder = NowyFolderKodow(powod);
    return FFolder ? FFolder->path() : QString();
}

QString KodKreskowyDoJPG(const QString &tekst, int dpi, QString *blad)
{
    // The copies of one form ask for the same barcode in turn: its JPEG is made once.
    static QString ostatniTekst;
    static int ostatnieDpi = 0;
    static QByteArray ostatniJpeg;

    QString powod;
    // The JPEG is rebuilt only when the text or dpi changes, or when the last encoding failed and
    // left the cache empty.
    if (ostatniJpeg.isEmpty() || tekst != ostatniTekst || dpi != ostatnieDpi) {
        const int modul = 4;
        const int w = H_GetBarWidth(bcCode128B, tekst, modul, 2.0, csNone);
        // A 1 mm margin and a 32 mm height at the target dpi, about 12 and 378 pixels at 300 dpi.
        // The bar width itself does not depend on dpi.
        const int m = MmNaPiksele(1, dpi);
        const int h = MmNaPiksele(32, dpi);

        QImage obraz(w + 2 * m, h + 2 * m, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        {
            // Drawn at screen resolution, so the font size of 10 does not grow with dpi.
            Canvas canvas(&obraz, platform::kScreenPpi, platform::kScreenPpi);
            canvas.setFontSize(10);
            // Bars take 90 % of the height, leaving the rest below them for the text.
            H_DrawBar(canvas, bcCode128B, tekst, modul, 2.0, csNone, m, m, int(0.9 * h), canvas.font(), tsNone,
                      tpBottomCenter, 0x000000, 0xFFFFFF, 0xFFFFFF, 0);
        }
        // Emptied before encoding, so a failure leaves no stale JPEG for the next call's cache
        // check.
        ostatniJpeg.clear();
        if (zakodujJpeg(obraz, 90, ostatniJpeg)) {
            // The cache key is set only on success, together with a valid JPEG.
            ostatniTekst = tekst;
            ostatnieDpi = dpi;
        } else {
            ostatniJpeg.clear();
            powod = QStringLiteral("Nie można utworzyć obrazu kodu kreskowego.");
        }
    }
    // The picture lives in a private folder of the job, removed when the job
    // ends; without a job, in one of the program's run.
    QString folder;
    if (powod.isEmpty()) {
        if (aktywnyZbior) {
            folder = aktywnyZbior->Folder(powod);
        } else {
            // Kept for the rest of the run, and made on first use like a job's folder.
            static std::unique_ptr<QTemporaryDir> folderProgramu;
            if (!folderProgramu)
                folderProgramu = NowyFolderKodow(powod);
            if (folderProgramu)
                folder = folderProgramu->path();
        }
    }
    // Every call in a folder writes the same name, so a returned path shows only the latest
    // barcode until the next call.
    const QString plik = folder + QStringLiteral("/tempfile.jpg");
    if (powod.isEmpty()) {
        // A scratch file read back at once: checked write and close, no sync to the disk.
        // The old picture goes first: a rename over an existing file makes the
        // file system write the new one out at once, which a long job would wait for.
        QFile::remove(plik);
        platform::SafeFile zapis(plik, false);
        zapis.setFileMode(0600);
        // A short write counts as a failure, the same as a failed open or commit.
        if (!zapis.open() || zapis.write(ostatniJpeg) != ostatniJpeg.size() || !zapis.commit())
            powod = QStringLiteral("Nie można zapisać pliku tymczasowego kodu kreskowego: %1.")
                        .arg(platform::writeErrorCause(zapis.errorNumber()));
    }
    if (powod.isEmpty())
        return plik;
    // The reason goes to the caller if it asked for it, otherwise to the live job to show once,
    // otherwise straight to the user.
    if (blad)
        *blad = powod;
    else if (aktywnyZbior)
        aktywnyZbior->Zglos(powod);
    else
        platform::showMessage(powod, platform::Icon::Warning);
    return QString();
}

namespace {

// Pictures are read from their files every time; one whose bytes were read
// recently is not decoded again but drawn from the same image, which a PDF
// page then refers to instead of storing the picture once more.
QImage wczytajObraz(const QString &plik)
{
    struct Wczytany {
        QByteArray bajty;
        QImage obraz;
    };
    // Most recently used first, at most four entries.
    static std::vector<Wczytany> ostatnie;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bajty = f.readAll();
    for (size_t i = 0; i < ostatnie.size(); ++i)
        if (ostatnie[i].bajty == bajty) {
            // Moves the hit to the front, keeping entries in order of use.
            std::rotate(ostatnie.begin(), ostatnie.begin() + std::ptrdiff_t(i), ostatnie.begin() + std::ptrdiff_t(i) + 1);
            return ostatnie.front().obraz;
        }
    QBuffer bufor;
    bufor.setData(bajty);
    // The format comes from the lower-cased file suffix. Auto-transform is off, so orientation
    // tags in the file are ignored.
    QImageReader czytnik(&bufor, QFileInfo(plik).suffix().toLower().toLatin1());
    czytnik.setAutoTransform(false);
    const QImage obraz = czytnik.read();
    if (obraz.isNull())
        return {};
    // The least recently used entry makes room for the new one.
    if (ostatnie.size() >= 4)
        ostatnie.pop_back();
    ostatnie.insert(ostatnie.begin(), {bajty, obraz});
    return obraz;
}

} // namespace

void RysujObraz(Canvas &canvas, int x, int y, double skala, const QString &plik, platform::Rect &wyjscie,
                int maksWysokosc)
{
    // An empty rectangle at (x, y) stays in place when the picture cannot be read.
    wyjscie = {x, y, x, y};
    const QImage obraz = wczytajObraz(plik);
    if (obraz.isNull())
        return;
    const int prawa = int(x + skala * obraz.width());
    int dol = int(y + skala * obraz.height());
    // With skala 2 and a 100-pixel-high picture, dol is y + 200. A limit of 150 cuts it to y + 150
    // while the width stays, so the picture is squashed.
    if (maksWysokosc > 0)
        dol = std::min(dol, y + maksWysokosc);
    canvas.drawImage(x, y, prawa, dol, obraz, true);
    wyjscie = {x, y, prawa, dol};
}

bool RysujObrazWProstokacie(Canvas &canvas, const platform::Rect &pole, int margines, const QString &plik,
                            double &skala, int &przesuniecieX)
{
    const QImage obraz = wczytajObraz(plik);
    const int w = obraz.isNull() ? 0 : obraz.width();
    const int h = obraz.isNull() ? 0 : obraz.height();
    const int W = pole.width() - 2 * margines;
    const int H = pole.height() - 2 * margines;
    if (w == 0 || h == 0) {
        // While measuring, only the placeholder's area is recorded.
        if (canvas.measuring()) {
            canvas.addToMeasure(QRect(pole.left - 4, pole.top - 4, W + 8, H + 8));
            return false;
        }
        QPainter &p = canvas.painter();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        // A translucent grey border 1 pixel wider than the white box drawn over it.
        p.fillRect(QRect(pole.left - 4, pole.top - 4, W + 8, H + 8), QColor(178, 178, 178, 128));
        const QRect biale(pole.left - 3, pole.top - 3, W + 6, H + 6);
        p.fillRect(biale, Qt::white);
        p.setPen(QPen(QColor(178, 178, 178), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(biale);
        p.restore();
        return false;
    }
    // Example: box 200 x 100 and picture 100 x 100 give sx 2 and sy 1. Since sy < sx, skala is 1
    // and dx is (200 - 100) / 2 = 50.
    const double sx = double(W) / w;
    const double sy = double(H) / h;
    int dx = 0;
    if (sy < sx) {
        skala = sy;
        dx = int((W - w * skala) / 2);
    } else {
        skala = sx;
    }
    const int l = pole.left + dx;
    canvas.drawImage(l, pole.top, l + int(w * skala), pole.top + int(h * skala), obraz, true);
    // przesuniecieX and skala are written only when a picture was drawn.
    przesuniecieX = dx;
    return true;
}
