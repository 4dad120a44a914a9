#pragma once
// Shared by the form drawing tests: a white A4 image to draw on, the settings
// the forms read (restored after each test), pixel probes and a comparison of
// the data's pixels with text drawn alone at the expected place.
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "printing/PrzelewBlankiet.h"
#include "store/Faktura.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace formtest {

// Data drawn in green so that its pixels can be told from captions (red),
// fills and frames.
constexpr platform::ColorRef kDane = 0x00A000;

inline platform::ColorRef piksel(const QImage &img, int x, int y)
{
    return platform::toColorRef(QColor(img.pixel(x, y)));
}

// Text edges may come out a few steps off the exact colour.
inline bool bliski(platform::ColorRef a, platform::ColorRef b)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 8)
            return false;
    return true;
}

// A white sheet at dpi, drawn on by `rysuj`; antialiasing stays off.
inline QImage arkusz(int dpi, bool poziomo, const std::function<void(platform::Canvas &)> &rysuj)
{
    QImage img(A4Szerokosc(dpi, poziomo), A4Wysokosc(dpi, poziomo), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::Canvas c(&img, dpi, dpi);
        c.painter().setRenderHint(QPainter::TextAntialiasing, false);
        rysuj(c);
    }
    return img;
}

// Pixels of one colour inside a rectangle.
inline int ilePikseli(const QImage &img, const QRect &r, platform::ColorRef kolor)
{
    int n = 0;
    const QRect rr = r.intersected(img.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x)
            if (piksel(img, x, y) == kolor)
                ++n;
    return n;
}

// Pixels of the data colour, counting the softened edges of small text that
// the raster engine draws with its glyph cache.
inline int ilePikseliDanych(const QImage &img, const QRect &r)
{
    int n = 0;
    const QRect rr = r.intersected(img.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x) {
            const QColor k(img.pixel(x, y));
            if (k.green() - std::max(k.red(), k.blue()) >= 0x40)
                ++n;
        }
    return n;
}

// The smallest rectangle holding every pixel of that colour inside r (null when none).
inline QRect obrys(const QImage &img, const QRect &r, platform::ColorRef kolor)
{
    QRect wynik;
    const QRect rr = r.intersected(img.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x)
            if (piksel(img, x, y) == kolor)
                wynik |= QRect(x, y, 1, 1);
    return wynik;
}

// The smallest rectangle holding every grey or black pixel inside r, soft
// glyph edges included (the rotated captions are grey).
inline QRect obrysSzarosci(const QImage &img, const QRect &r)
{
    QRect wynik;
    const QRect rr = r.intersected(img.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x) {
            const QColor k(img.pixel(x, y));
            if (std::abs(k.red() - k.green()) <= 12 && std::abs(k.green() - k.blue()) <= 12 && k.green() < 0xE8)
                wynik |= QRect(x, y, 1, 1);
        }
    return wynik;
}

// One text as the form should have drawn it.
struct Tekst {
    int x, y;
    QString tekst;
    int punkty = 11;        // size in points, or
    int wysokoscKomorki = 0; // a cell height in pixels when not 0
    QString kroj = QStringLiteral("Tahoma");
    bool pogrubiony = false;
};

// Draws the expected texts alone and compares the data-coloured pixels inside r
// with the form's: the same pixels mean the same texts, faces, sizes and places.
inline ::testing::AssertionResult tenSamTekst(const QImage &formularz, int dpi, const QRect &r,
                                              const std::vector<Tekst> &teksty)
{
    QImage wzor(formularz.size(), QImage::Format_RGB32);
    wzor.fill(Qt::white);
    {
        platform::Canvas c(&wzor, dpi, dpi);
        c.painter().setRenderHint(QPainter::TextAntialiasing, false);
        for (const Tekst &t : teksty) {
            c.font().name = t.kroj;
            c.font().bold = t.pogrubiony;
            c.font().color = kDane;
            if (t.wysokoscKomorki)
                c.font().height = t.wysokoscKomorki;
            else
                c.setFontSize(t.punkty);
            c.brush().style = platform::BrushStyle::Clear;
            c.textOut(t.x, t.y, t.tekst);
        }
    }
    const QRect rr = r.intersected(formularz.rect());
    int rozne = 0, wzorcowe = 0;
    QRect pierwszaRoznica;
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        for (int x = rr.left(); x <= rr.right(); ++x) {
            const bool a = bliski(piksel(formularz, x, y), kDane);
            const bool b = bliski(piksel(wzor, x, y), kDane);
            wzorcowe += b;
            if (a != b) {
                if (rozne < 10 && qEnvironmentVariableIsSet("KESTRINO_FORM_DEBUG"))
                    qWarning("diff at %d,%d form %06x wzor %06x", x, y, piksel(formularz, x, y), piksel(wzor, x, y));
                ++rozne;
                pierwszaRoznica |= QRect(x, y, 1, 1);
            }
        }
    if (rozne && qEnvironmentVariableIsSet("KESTRINO_FORM_DEBUG")) {
        formularz.copy(rr).save(QStringLiteral("/tmp/formpng/dbg_form.png"));
        wzor.copy(rr).save(QStringLiteral("/tmp/formpng/dbg_wzor.png"));
    }
    if (wzorcowe == 0)
        return ::testing::AssertionFailure() << "the expected text has no pixels in the region";
    // The raster engine sometimes draws a glyph's stem one pixel wider,
    // depending on what it drew before; a misplaced or missized text differs
    // along all its edges, far beyond this allowance.
    if (rozne > std::max(10, wzorcowe / 64))
        return ::testing::AssertionFailure() << rozne << " pixels differ (of " << wzorcowe << "), within x "
                                             << pierwszaRoznica.left() << ".." << pierwszaRoznica.right()
                                             << " y " << pierwszaRoznica.top() << ".." << pierwszaRoznica.bottom();
    return ::testing::AssertionSuccess();
}

// Every setting the forms read, put back after the test.
class Ustawienia {
public:
    Ustawienia()
        : wp4(gWP4Potwierdzenia), polA4(gWP4PolA4), skr3(gWPSkrocony3Potwierdzenia), zazn(gZaznaczWlasciwe),
          t1(gTytul1JakoBarCode), t2(gTytul2JakoBarCode), rx(gRamkaAX), ry(gRamkaAY), rw(gRamkaAW), ax(gReklamaX),
          ay(gReklamaY), aw(gReklamaW), ah(gReklamaH), plik(gReklamaFile), dok(gKatalogDokumentow),
          kolor(KolorTekstu())
    {
    }
    ~Ustawienia()
    {
        gWP4Potwierdzenia = wp4;
        gWP4PolA4 = polA4;
        gWPSkrocony3Potwierdzenia = skr3;
        gZaznaczWlasciwe = zazn;
        gTytul1JakoBarCode = t1;
        gTytul2JakoBarCode = t2;
        gRamkaAX = rx;
        gRamkaAY = ry;
        gRamkaAW = rw;
        gReklamaX = ax;
        gReklamaY = ay;
        gReklamaW = aw;
        gReklamaH = ah;
        gReklamaFile = plik;
        gKatalogDokumentow = dok;
        UstawKolorTekstu(kolor);
    }

private:
    bool wp4, polA4, skr3, zazn, t1, t2;
    int rx, ry, rw, ax, ay, aw, ah;
    QString plik, dok;
    int kolor;
};

// A print job of the plain layout (one copy of each form on its own page)
// whose PDF files go into `dir`; the fonts loaded. With the settings kept by
// an Ustawienia the test owns. Call it under ASSERT_NO_FATAL_FAILURE.
inline void drukDoKatalogu(const QTemporaryDir &dir)
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(platform::loadFonts());
    gWP4Potwierdzenia = gWPSkrocony3Potwierdzenia = gWP4PolA4 = false;
    gKatalogDokumentow = dir.path() + QLatin1Char('/');
}

// Gives the shared printer back as the test found it: output, file, page
// layout and resolution.
class DrukarkaPrzywracana {
public:
    explicit DrukarkaPrzywracana(QPrinter &d)
        : d(d), format(d.outputFormat()), plik(d.outputFileName()), uklad(d.pageLayout()), dpi(d.resolution())
    {
    }
    ~DrukarkaPrzywracana()
    {
        d.setOutputFormat(format);
        d.setOutputFileName(plik);
        d.setResolution(dpi);
        d.setPageLayout(uklad);
    }

private:
    QPrinter &d;
    QPrinter::OutputFormat format;
    QString plik;
    QPageLayout uklad;
    int dpi;
};

// Decodes the barcodes in a picture; "" when none is found.
inline QString zbar(const QImage &img, const QString &katalog)
{
    const QString plik = katalog + QStringLiteral("/kod.png");
    img.save(plik);
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus"), plik});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Saves the picture when KESTRINO_FORM_PNG names a folder (to look at the forms).
inline void zapiszDoObejrzenia(const QImage &img, const QString &nazwa)
{
    const QString katalog = qEnvironmentVariable("KESTRINO_FORM_PNG");
    if (!katalog.isEmpty()) {
        QDir().mkpath(katalog);
        img.save(katalog + QLatin1Char('/') + nazwa + QStringLiteral(".png"));
    }
}

} // namespace formtest

namespace formtest {

// One word of a PDF page as `pdftotext -bbox` reports it, in pixels at 96 dpi.
struct SlowoPdf {
    int strona = 0;   // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString tekst;
    double srodekX() const { return (xMin + xMax) / 2; }
    double srodekY() const { return (yMin + yMax) / 2; }
};

inline std::vector<SlowoPdf> slowaPdf(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), plik, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<SlowoPdf> wynik;
    int strona = 0;
    const double px = 96.0 / 72.0;
    static const QRegularExpression wzor(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = wzor.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++strona;
            continue;
        }
        SlowoPdf s;
        s.strona = strona;
        s.xMin = m.captured(1).toDouble() * px;
        s.yMin = m.captured(2).toDouble() * px;
        s.xMax = m.captured(3).toDouble() * px;
        s.yMax = m.captured(4).toDouble() * px;
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        s.tekst = t;
        wynik.push_back(s);
    }
    return wynik;
}

// The words in reading order: line by line from the top (words whose tops lie
// within a pixel of each other share a line), each line from the left.
inline std::vector<SlowoPdf> wKolejnosciCzytania(std::vector<SlowoPdf> slowa)
{
    std::sort(slowa.begin(), slowa.end(), [](const SlowoPdf &a, const SlowoPdf &b) {
        return a.strona != b.strona ? a.strona < b.strona : a.yMin < b.yMin;
    });
    for (size_t i = 0; i < slowa.size();) {
        size_t j = i + 1;
        while (j < slowa.size() && slowa[j].strona == slowa[i].strona && slowa[j].yMin - slowa[i].yMin < 1)
            ++j;
        std::sort(slowa.begin() + long(i), slowa.begin() + long(j),
                  [](const SlowoPdf &a, const SlowoPdf &b) { return a.xMin < b.xMin; });
        i = j;
    }
    return slowa;
}

} // namespace formtest
