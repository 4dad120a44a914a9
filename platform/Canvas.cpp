#include "platform/Canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform {

int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long a = std::llabs(product);
    const long long d = std::llabs(static_cast<long long>(denominator));
    const long long q = (a + d / 2) / d;
    const long long result = negative ? -q : q;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

int mmToPixels(int mm, int dpi)
{
    return mulDiv(mm, 5 * dpi, 127);
}

int screenScale(int dpi)
{
    return std::max(1, dpi / kScreenPpi);
}

QColor toQColor(ColorRef color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ColorRef toColorRef(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

namespace {

// What GDI takes from a face to size and place text: the em square and the
// OS/2 win metrics. Read once per face; Qt's own ascent follows the typo
// metrics for fonts with USE_TYPO_METRICS, which GDI ignores.
struct FaceMetrics {
    double unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    int averageCharWidth = 0;
    bool valid = false;
};

const FaceMetrics &faceMetrics(const Font &font)
{
    static QHash<QString, FaceMetrics> cache;
    const QString key = font.name.toLower() + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-');
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;

    FaceMetrics m;
    QFont probe(font.name);
    probe.setPixelSize(100);
    probe.setBold(font.bold);
    probe.setItalic(font.italic);
    const QRawFont raw = QRawFont::fromFont(probe);
    if (raw.isValid()) {
        const QByteArray os2 = raw.fontTable("OS/2");
        if (os2.size() >= 78 && raw.unitsPerEm() > 0) {
            const auto *d = reinterpret_cast<const uchar *>(os2.constData());
            m.unitsPerEm = raw.unitsPerEm();
            m.averageCharWidth = qFromBigEndian<qint16>(d + 2);
            m.winAscent = qFromBigEndian<quint16>(d + 74);
            m.winDescent = qFromBigEndian<quint16>(d + 76);
            m.valid = m.winAscent + m.winDescent > 0;
        }
    }
    if (!m.valid) {
        // No OS/2 table: fall back to what Qt reports for a 100 px em.
        const QFontMetricsF fm(probe);
        m.unitsPerEm = 100;
        m.winAscent = qRound(fm.ascent());
        m.winDescent = qRound(fm.descent());
        m.averageCharWidth = qRound(fm.averageCharWidth());
        m.valid = true;
    }
    return *cache.insert(key, m);
}

int emHeight(const Font &font, int dpiY)
{
    const FaceMetrics &m = faceMetrics(font);
    int height = font.height;
    if (height == 0)
        height = mulDiv(12, dpiY, 72);   // GDI's "reasonable default" size
    if (height < 0)
        return std::max(1, -height);
    return std::max(1, qRound(height * m.unitsPerEm / (m.winAscent + m.winDescent)));
}

TextMetrics metricsFor(const Font &font, int em)
{
    const FaceMetrics &m = faceMetrics(font);
    TextMetrics t;
    t.ascent = qRound(m.winAscent * em / m.unitsPerEm);
    t.descent = qRound(m.winDescent * em / m.unitsPerEm);
    t.height = t.ascent + t.descent;
    t.averageCharWidth = font.width > 0 ? font.width : qRound(m.averageCharWidth * em / m.unitsPerEm);
    return t;
}

QFont qtFont(const Font &font, int em)
{
    QFont f(font.name);
    f.setPixelSize(em);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // GDI's TextOut neither kerns nor lets hinting change the widths; the
    // picture and vector layers of a page must measure alike.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Forms print with crisp glyphs, as a printer draws them; grey
    // glyph edges would also blur the boxed digits on preview images.
    // No shaping: no ligature glyph stands in for "fi" or "fl", so a PDF's text
    // reads and searches as typed, and every letter has its own advance as in GDI.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    if (font.width > 0) {
        const FaceMetrics &m = faceMetrics(font);
        const double natural = m.averageCharWidth * em / m.unitsPerEm;
        if (natural > 0)
            f.setStretch(std::clamp(qRound(100.0 * font.width / natural), 1, 4000));
    }
    return f;
}

// Whether the face has no bold of its own, so that bold is made by thickening
// the regular outlines.
bool syntheticBold(const QString &family)
{
    static QHash<QString, bool> known;
    auto it = known.find(family);
    if (it == known.end()) {
        const QFont f(family);
        const QString resolved = QFontInfo(f).family();
        bool synthetic = true;
        for (const QString &style : QFontDatabase::styles(resolved))
            if (QFontDatabase::weight(resolved, style) >= QFont::DemiBold)
                synthetic = false;
        it = known.insert(family, synthetic);
    }
    return *it;
}

// Draws one run of text with its baseline at `origin`. Glyphs from 64 pixels
// up are drawn by the raster engine as outlines, and those lose the thickening
// that makes a synthetic bold: there the outline is filled and stroked with a
// pen of an em/24, the thickening the small sizes get.
void drawRun(QPainter &p, const QPointF &origin, const QFont &f, const Font &font, int em, const QString &text)
{
    const QColor colour = toQColor(font.color);
    if (font.bold && em >= 64 && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
        && syntheticBold(font.name)) {
        QFont regular = f;
        regular.setBold(false);
        QPainterPath path;
        path.addText(origin, regular, text);
        p.save();
        p.setBrush(colour);
        p.setPen(QPen(colour, em / 24.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(path);
        p.restore();
        return;
    }
    p.setFont(f);
    p.setPen(colour);
    p.drawText(origin, text);
}

} // namespace

Canvas::Canvas(QPaintDevice *device, int dpiX, int dpiY)
    : FOwnPainter(std::make_unique<QPainter>(device))
    , FPainter(FOwnPainter.get())
    , FDpiX(dpiX > 0 ? dpiX : device->logicalDpiX())
    , FDpiY(dpiY > 0 ? dpiY : device->logicalDpiY())
{
    preparePainter();
}

Canvas::Canvas(QPainter *painter, int dpiX, int dpiY)
    : FPainter(painter)
    , FDpiX(dpiX)
    , FDpiY(dpiY)
{
    preparePainter();
}

Canvas::~Canvas() = default;

void Canvas::preparePainter()
{
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FFont.height = -mulDiv(8, FDpiY, 72);
}

void Canvas::setFontSize(int points)
{
    FFont.height = -mulDiv(points, FDpiY, 72);
}

int Canvas::fontSize() const
{
    return -mulDiv(FFont.height, 72, FDpiY);
}

void Canvas::setState(const State &state)
{
    FFont = state.font;
    FPen = state.pen;
    FBrush = state.brush;
}

TextMetrics Canvas::textMetrics()
{
    return metricsFor(FFont, emHeight(FFont, FDpiY));
}

QSize Canvas::textExtent(const QString &text)
{
    const int em = emHeight(FFont, FDpiY);
    const QFontMetricsF fm(qtFont(FFont, em));
    return QSize(qRound(fm.horizontalAdvance(text)), metricsFor(FFont, em).height);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const int em = emHeight(FFont, FDpiY);
    const QFont f = qtFont(FFont, em);
    const TextMetrics tm = metricsFor(FFont, em);
    QPainter &p = *FPainter;
    if (FMeasure) {
        QTransform cell;
        cell.translate(x, y);
        if (FFont.escapement != 0)
            cell.rotate(-FFont.escapement / 10.0);
        const QFontMetricsF fm(f);
        addToMeasure(cell.mapRect(QRect(0, 0, qRound(fm.horizontalAdvance(text)), tm.height)));
        addWordsToMeasure(cell, fm, text, tm.ascent, nullptr);
        return;
    }
    p.save();
    p.translate(x, y);
    if (FFont.escapement != 0)
        p.rotate(-FFont.escapement / 10.0);
    if (FBrush.style == BrushStyle::Solid) {
        const int w = qRound(QFontMetricsF(f).horizontalAdvance(text));
        p.fillRect(QRect(0, 0, w, tm.height), toQColor(FBrush.color));
    }
    drawRun(p, QPointF(0, tm.ascent), f, FFont, em, text);
    p.restore();
}

QStringList Canvas::layoutLines(int boxWidth, const QString &text, unsigned flags)
{
    const QFontMetricsF fm(qtFont(FFont, emHeight(FFont, FDpiY)));
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
        if (!(flags & DtWordBreak)) {
            lines << paragraph;
            continue;
        }
        // Break at blanks; a word wider than the box stays whole (and is clipped).
        QString line;
        bool started = false;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = started ? line + QLatin1Char(' ') + word : word;
            if (started && !line.isEmpty() && qRound(fm.horizontalAdvance(candidate)) > boxWidth) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
            started = true;
        }
        lines << line;
    }
    return lines;
}

QSize Canvas::measureText(int boxWidth, const QString &text, unsigned flags)
{
    const QFontMetricsF fm(qtFont(FFont, emHeight(FFont, FDpiY)));
    const QStringList lines = layoutLines(boxWidth, text, flags);
    int widest = 0;
    for (const QString &l : lines)
        widest = std::max(widest, qRound(fm.horizontalAdvance(l)));
    return QSize(widest, int(lines.size()) * textMetrics().height);
}

int Canvas::drawText(int left, int top, int right, int bottom, const QString &text, unsigned flags)
{
    const int em = emHeight(FFont, FDpiY);
    const QFont f = qtFont(FFont, em);
    const QFontMetricsF fm(f);
    const TextMetrics tm = metricsFor(FFont, em);
    const int boxWidth = right - left;
    const QStringList lines = layoutLines(boxWidth, text, flags);

    QPainter &p = *FPainter;
    const QRect box(left, top, right - left, bottom - top);
    if (!FMeasure) {
        p.save();
        if (!(flags & DtNoClip))
            p.setClipRect(box, Qt::IntersectClip);
        p.setFont(f);
    }
    int y = top;
    for (const QString &line : lines) {
        const int w = qRound(fm.horizontalAdvance(line));
        int x = left;
        if (flags & DtCenter)
            x = left + (boxWidth - w) / 2;
        else if (flags & DtRight)
            x = right - w;
        if (FMeasure) {
            const QRect cell(x, y, w, tm.height);
            if (!line.isEmpty()) {
                addToMeasure(flags & DtNoClip ? cell : cell.intersected(box));
                addWordsToMeasure(QTransform::fromTranslate(x, y), fm, line, tm.ascent,
                                  flags & DtNoClip ? nullptr : &box);
            }
            y += tm.height;
            continue;
        }
        if (FBrush.style == BrushStyle::Solid && !line.isEmpty())
            p.fillRect(QRect(x, y, w, tm.height), toQColor(FBrush.color));
        drawRun(p, QPointF(x, y + tm.ascent), f, FFont, em, line);
        y += tm.height;
    }
    if (!FMeasure)
        p.restore();
    return int(lines.size()) * tm.height;
}

void Canvas::moveTo(int x, int y)
{
    FPosition = QPoint(x, y);
}

void Canvas::applyPen(bool lastPixel)
{
    if (FPen.style == PenStyle::Clear) {
        FPainter->setPen(Qt::NoPen);
        return;
    }
    const int w = std::max(1, FPen.width);
    QPen pen(toQColor(FPen.color));
    pen.setWidth(w);
    pen.setJoinStyle(Qt::MiterJoin);
    // GDI: a 1-pixel (cosmetic) line leaves out its last pixel, wider lines have
    // round ends; styled pens wider than one pixel draw solid.
    pen.setCapStyle(w > 1 ? Qt::RoundCap : (lastPixel ? Qt::SquareCap : Qt::FlatCap));
    // Drawn scaled down (the preview of a high-resolution page) a line may come
    // out under one pixel wide and vanish: it is then drawn one pixel wide.
    const qreal scaled = std::sqrt(std::abs(FPainter->combinedTransform().determinant()));
    const bool cosmetic = scaled > 0 && w * scaled < 1;
    if (cosmetic) {
        pen.setWidth(1);
        pen.setCosmetic(true);
    }
    if (w == 1 && FPen.style != PenStyle::Solid) {
        const qreal s = screenScale(FDpiX) * (cosmetic ? scaled : 1.0);
        QVector<qreal> pattern;
        switch (FPen.style) {
        case PenStyle::Dash: pattern = {18, 6}; break;
        case PenStyle::Dot: pattern = {3, 3}; break;
        case PenStyle::DashDot: pattern = {9, 6, 3, 6}; break;
        case PenStyle::DashDotDot: pattern = {9, 3, 3, 3, 3, 3}; break;
        default: break;
        }
        for (qreal &v : pattern)
            v *= s;
        pen.setDashPattern(pattern);
    }
    FPainter->setPen(pen);
}

// A line drawn as a band. Drawn scaled down (the preview of a high-resolution
// page) a band thinner than one pixel of the target would vanish: it is then
// made one target pixel thick.
void Canvas::fillBand(const QRect &band, const QColor &colour)
{
    if (FMeasure) {
        addToMeasure(band);
        return;
    }
    const qreal scaled = std::sqrt(std::abs(FPainter->combinedTransform().determinant()));
    if (scaled <= 0 || scaled >= 1 || (band.width() * scaled >= 1 && band.height() * scaled >= 1)) {
        FPainter->fillRect(band, colour);
        return;
    }
    const qreal least = 1.0 / scaled;
    QRectF r(band);
    if (r.width() < least)
        r.setWidth(least);
    if (r.height() < least)
        r.setHeight(least);
    FPainter->fillRect(r, colour);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = FPosition;
    FPosition = QPoint(x, y);
    if (FPen.style == PenStyle::Clear || from == FPosition)
        return;
    const int w = std::max(1, FPen.width);
    const bool solid = FPen.style == PenStyle::Solid || w > 1;
    const QColor colour = toQColor(FPen.color);
    QPainter &p = *FPainter;
    // Straight solid lines as filled bands: exact pixels on every device.
    if (solid && from.y() == y) {
        const int a = std::min(from.x(), x), b = std::max(from.x(), x);
        if (w == 1) {
            const int l = x > from.x() ? from.x() : x + 1;
            fillBand(QRect(l, y, b - a, 1), colour);
        } else {
            fillBand(QRect(a - w / 2, y - w / 2, b - a + w, w), colour);
        }
        return;
    }
    if (solid && from.x() == x) {
        const int a = std::min(from.y(), y), b = std::max(from.y(), y);
        if (w == 1) {
            const int t = y > from.y() ? from.y() : y + 1;
            fillBand(QRect(x, t, 1, b - a), colour);
        } else {
            fillBand(QRect(x - w / 2, a - w / 2, w, b - a + w), colour);
        }
        return;
    }
    if (FMeasure) {
        addToMeasure(outlined(QRect(from, FPosition).normalized()));
        return;
    }
    applyPen(false);
    p.drawLine(from, FPosition);
}

void Canvas::fillRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (FMeasure) {
        addToMeasure(QRect(left, top, right - left, bottom - top));
        return;
    }
    FPainter->fillRect(QRect(left, top, right - left, bottom - top), toQColor(FBrush.color));
}

void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    QPainter &p = *FPainter;
    if (FPen.style == PenStyle::Clear) {
        if (FBrush.style == BrushStyle::Solid)
            fillRect(left, top, right - 1, bottom - 1);
        return;
    }
    if (FBrush.style == BrushStyle::Solid)
        fillRect(left, top, right, bottom);
    const int w = std::max(1, FPen.width);
    if (FPen.style == PenStyle::Solid || w > 1) {
        // The pen is centred on the 1-pixel outline of the rectangle.
        const QColor c = toQColor(FPen.color);
        const int o = w / 2;
        const int l = left - o, t = top - o, r = right - 1 - o, b = bottom - 1 - o;
        const int spanW = r - l + w, spanH = b - t + w;
        fillBand(QRect(l, t, spanW, w), c);
        fillBand(QRect(l, b, spanW, w), c);
        fillBand(QRect(l, t, w, spanH), c);
        fillBand(QRect(r, t, w, spanH), c);
        return;
    }
    if (FMeasure) {
        addToMeasure(QRect(left, top, right - left, bottom - top));
        return;
    }
    applyPen(true);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

namespace {

void applyBrush(QPainter &p, const Brush &brush)
{
    if (brush.style == BrushStyle::Solid)
        p.setBrush(toQColor(brush.color));
    else
        p.setBrush(Qt::NoBrush);
}

} // namespace

// The pixels the pen covers, centred on the 1-pixel outline of `r` (or on a line
// between its corners).
QRect Canvas::outlined(const QRect &r) const
{
    const int w = FPen.style == PenStyle::Clear ? 1 : std::max(1, FPen.width);
    return r.adjusted(-(w / 2), -(w / 2), w - 1 - w / 2, w - 1 - w / 2);
}

void Canvas::ellipse(int left, int top, int right, int bottom)
{
    if (FMeasure) {
        addToMeasure(outlined(QRect(left, top, right - left, bottom - top)));
        return;
    }
    applyPen(true);
    applyBrush(*FPainter, FBrush);
    FPainter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Canvas::polygon(const QVector<QPoint> &points)
{
    if (FMeasure) {
        addToMeasure(outlined(QPolygon(points).boundingRect()));
        return;
    }
    applyPen(true);
    applyBrush(*FPainter, FBrush);
    FPainter->drawPolygon(points.constData(), int(points.size()));
}

void Canvas::drawImage(int left, int top, int right, int bottom, const QImage &image, bool smooth)
{
    if (image.isNull() || right <= left || bottom <= top)
        return;
    if (FMeasure) {
        addToMeasure(QRect(left, top, right - left, bottom - top));
        return;
    }
    QPainter &p = *FPainter;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.drawImage(QRect(left, top, right - left, bottom - top), image);
    p.restore();
}

void Canvas::measureInto(QRect *extent) { FMeasure = extent; }

void Canvas::measureWordsInto(QVector<QRect> *words)
{
    FWords = words;
    FWordEnd.reset();
}

void Canvas::addWordsToMeasure(const QTransform &cell, const QFontMetricsF &fm, const QString &text, int ascent,
                               const QRect *clip)
{
    if (!FWords || !FCounted)
        return;
    // A word's box runs across from the advance of the text before it to the
    // advance of the text up to its end, so that kerning and the blanks'
    // widths put it where the whole run puts it; down from the face's ascent
    // to its descent about the baseline (where a PDF's text layer puts the
    // word, without the cell's leading above), and further where the ink of
    // its letters reaches further (an accent over a capital: the letters of
    // plain ASCII stay within the face's ascent and descent, and are not
    // looked at one by one).
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank) {
            if (start < 0)
                start = i;
            continue;
        }
        if (start < 0)
            continue;
        const qreal x0 = start == 0 ? 0 : fm.horizontalAdvance(text.left(start));
        const qreal x1 = fm.horizontalAdvance(text.left(i));
        const QStringView word = QStringView(text).mid(start, i - start);
        start = -1;
        QRectF pole(QPointF(x0, ascent - fm.ascent()), QPointF(x1, ascent + fm.descent()));
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() > 0x7E; }))
            pole |= fm.boundingRect(word.toString()).translated(x0, ascent);
        QRect r = cell.mapRect(pole).toAlignedRect();
        if (clip) {
            // What the text's box clips off is not drawn.
            r = r.intersected(*clip);
            if (r.isEmpty())
                continue;
        }
        r = FPainter->combinedTransform().mapRect(r);
        // Letters set one by one, each in a box of its own right beside the
        // last (an amount in its boxes), read as one word, as a PDF's text
        // layer reads them: a word that starts on the last one's baseline
        // less than a tenth of the face's height from where it ended
        // continues it. Words of one run stand a blank apart and stay apart.
        const QTransform device = cell * FPainter->combinedTransform();
        const QPointF od = device.map(QPointF(x0, ascent)), doo = device.map(QPointF(x1, ascent));
        const QPointF w = device.map(QPointF(0, fm.ascent() + fm.descent())) - device.map(QPointF(0, 0));
        const qreal tolerancja = 0.1 * std::hypot(w.x(), w.y());
        if (FWordEnd && !FWords->isEmpty() && std::hypot(od.x() - FWordEnd->x(), od.y() - FWordEnd->y()) < tolerancja
            && FWordRun == cell.map(QLineF(0, 0, 1, 0)).angle()) {
            FWords->last() |= r;
        } else {
            FWords->append(r);
        }
        FWordEnd = doo;
        FWordRun = cell.map(QLineF(0, 0, 1, 0)).angle();
    }
}

void Canvas::addToMeasure(const QRect &area)
{
    if (FMeasure && FCounted && !area.isEmpty())
        *FMeasure |= FPainter->combinedTransform().mapRect(area);
}

} // namespace platform
