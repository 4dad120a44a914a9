#pragma once
// A drawing surface with the semantics of a Windows GDI canvas, over QPainter.
// The form drawing was designed in device pixels against GDI rules (top-of-cell
// text origin, exclusive right/bottom edges, 1-pixel minimum pens, font heights
// from the win metrics); this class keeps those rules so that one drawing routine
// serves a printer page, a PDF page, the preview and a QImage alike.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <QPointF>

class QFontMetricsF;
class QPainter;
class QTransform;
class QPaintDevice;

namespace platform {

// "Screen pixels per inch": fixed, so that scale, pens and barcode modules do not
// depend on the user's display.
constexpr int kScreenPpi = 96;

// Windows MulDiv: number * numerator / denominator with a 64-bit intermediate,
// rounded to the nearest integer, halves away from zero; -1 when the denominator
// is 0 or the result does not fit.
int mulDiv(int number, int numerator, int denominator);
// Millimetres to device pixels: MulDiv(mm, 5 * dpi, 127).
int mmToPixels(int mm, int dpi);
// Target pixels per screen pixel as a whole number, never below 1 (a device under
// 96 ppi would otherwise get zero-width pens and barcode modules).
int screenScale(int dpi);

// Colours are Windows COLORREF values, 0x00BBGGRR.
using ColorRef = quint32;
QColor toQColor(ColorRef color);
ColorRef toColorRef(const QColor &color);
constexpr ColorRef rgb(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}

// A GDI rectangle: right and bottom are outside it.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect &) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
    ColorRef color = 0;
    int width = 1;      // pixels; 0 draws as 1 pixel (GDI), never as a hairline
    PenStyle style = PenStyle::Solid;
};

struct Brush {
    ColorRef color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;   // text is drawn opaque only with a solid brush
};

struct Font {
    QString name = QStringLiteral("Tahoma");
    int height = -11;    // GDI height: negative = em height, positive = cell height (pixels)
    int width = 0;       // average character width in pixels, 0 = the font's own
    int escapement = 0;  // tenths of a degree, counter-clockwise
    ColorRef color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// GDI text metrics of a font at its size (pixels).
struct TextMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;          // cell height: ascent + descent
    int averageCharWidth = 0;
};

// DrawText flags (values of the Windows DT_ constants).
enum DrawTextFlag : unsigned {
    DtLeft = 0x0, DtCenter = 0x1, DtRight = 0x2,
    DtWordBreak = 0x10, DtNoClip = 0x100,
};

class Canvas {
public:
    // Paints on the device with a painter of its own; pixels per inch from the
    // device unless given.
    explicit Canvas(QPaintDevice *device, int dpiX = 0, int dpiY = 0);
    // Paints with a painter that someone else began (PDF pages, widgets).
    Canvas(QPainter *painter, int dpiX, int dpiY);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int dpiX() const { return FDpiX; }
    int dpiY() const { return FDpiY; }
    QPainter &painter() { return *FPainter; }

    Font &font() { return FFont; }
    const Font &font() const { return FFont; }
    void setFont(const Font &font) { FFont = font; }
    // Size in points; the font's em height becomes -MulDiv(points, dpiY, 72) pixels.
    void setFontSize(int points);
    int fontSize() const;
    Pen &pen() { return FPen; }
    Brush &brush() { return FBrush; }

    // Everything a helper must put back when it is done.
    struct State { Font font; Pen pen; Brush brush; };
    State state() const { return {FFont, FPen, FBrush}; }
    void setState(const State &state);

    TextMetrics textMetrics();
    QSize textExtent(const QString &text);
    int textWidth(const QString &text) { return textExtent(text).width(); }
    int textHeight(const QString &text) { return textExtent(text).height(); }
    // (x, y) is the top-left of the text cell (rotated with the escapement).
    // With a solid brush the cell is first filled with the brush colour.
    void textOut(int x, int y, const QString &text);
    // Text in a GDI rectangle (exclusive right/bottom): lines broken at blanks
    // with DtWordBreak and at line breaks, clipped unless DtNoClip. Returns the
    // height of the text.
    int drawText(int left, int top, int right, int bottom, const QString &text, unsigned flags);
    // Width of the widest line and height of the text as drawText would lay it
    // out in a box `boxWidth` wide.
    QSize measureText(int boxWidth, const QString &text, unsigned flags);

    void moveTo(int x, int y);
    // Line from the current position; the end point is not drawn (GDI).
    void lineTo(int x, int y);
    // Outline with the pen and fill with the brush, right and bottom excluded.
    // With a clear pen the filled area is one pixel smaller on the right and
    // bottom, as GDI does.
    void rectangle(int left, int top, int right, int bottom);
    // Fills with the brush colour (even a clear brush), right and bottom excluded.
    void fillRect(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    // Filled with the brush, outlined with the pen; every vertex is covered.
    void polygon(const QVector<QPoint> &points);
    // The image scaled into the rectangle (right and bottom excluded).
    void drawImage(int left, int top, int right, int bottom, const QImage &image, bool smooth);

    // Measuring instead of painting: while `extent` is set nothing is painted
    // and each drawing call adds the pixels it would cover (text by its cells)
    // to it, in the painter's device coordinates; nullptr paints again. Where a
    // drawing lies is found so without a picture, at any resolution.
    void measureInto(QRect *extent);
    // While measuring, also each word's box (the text cut at blanks; from the
    // face's ascent to its descent, and wherever the letters' ink reaches; as
    // far as the text's box shows it), in the same coordinates: where a
    // drawing's words lie, apart from its lines and boxes. nullptr collects none.
    void measureWordsInto(QVector<QRect> *words);
    bool measuring() const { return FMeasure != nullptr; }
    // Whether what is drawn from now on counts in the measure (it is painted
    // either way); lines that run past the drawing on purpose are left out.
    void setCounted(bool counted) { FCounted = counted; }
    // Adds pixels painted on the painter directly, not through the canvas.
    void addToMeasure(const QRect &area);

private:
    void preparePainter();
    QStringList layoutLines(int boxWidth, const QString &text, unsigned flags);
    void applyPen(bool lastPixel);
    void fillBand(const QRect &band, const QColor &colour);
    QRect outlined(const QRect &r) const;
    void addWordsToMeasure(const QTransform &cell, const QFontMetricsF &fm, const QString &text, int ascent,
                           const QRect *clip);

    std::unique_ptr<QPainter> FOwnPainter;
    QPainter *FPainter = nullptr;
    int FDpiX = kScreenPpi;
    int FDpiY = kScreenPpi;
    Font FFont;
    Pen FPen;
    Brush FBrush;
    QPoint FPosition;
    QRect *FMeasure = nullptr;
    QVector<QRect> *FWords = nullptr;
    std::optional<QPointF> FWordEnd;   // where the last word measured ends on its baseline
    qreal FWordRun = 0;                // and the direction its line runs in
    bool FCounted = true;
};

} // namespace platform
