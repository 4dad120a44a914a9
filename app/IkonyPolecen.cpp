/*
 * Draws the ribbon's command icons in code instead of loading image files. Each drawing is a
 * function keyed by a command's object name and painted on a 32-unit grid. Obraz scales a drawing
 * to the requested pixel size on a transparent pixmap, and IkonaPolecenia packs four such sizes
 * into one QIcon. Shared helpers draw the sheet, circle and bold letter that several icons reuse.
 */
#include "app/IkonyPolecen.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Everything is drawn on a 32 x 32 grid and scaled to the size asked for.
using Rysunek = std::function<void(QPainter &)>;

const QColor kKontur(0x40, 0x40, 0x48);
const QColor kPapier(0xFF, 0xFF, 0xFF);
const QColor kNiebieski(0x2F, 0x6F, 0xC8);
const QColor kZielony(0x2E, 0x9B, 0x45);
const QColor kCzerwony(0xC8, 0x32, 0x2E);
const QColor kZloty(0xE8, 0xB4, 0x20);
const QColor kSzary(0x9A, 0xA0, 0xA8);

// Round caps and joins keep thin strokes smooth once scaled; the width is in grid units and
// defaults to 1.5.
QPen Pioro(const QColor &c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet with a folded corner and a few lines of text.
void Kartka(QPainter &p, const QRectF &r, int linie = 3)
{
    QPainterPath k;
    // The outline cuts the top-right corner 6 units in, and the two lines after the fill draw the
    // fold.
    k.moveTo(r.left(), r.top());
    k.lineTo(r.right() - 6, r.top());
    k.lineTo(r.right(), r.top() + 6);
    k.lineTo(r.right(), r.bottom());
    k.lineTo(r.left(), r.bottom());
    k.closeSubpath();
    p.setPen(Pioro(kKontur));
    p.setBrush(kPapier);
    p.drawPath(k);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
    p.setPen(Pioro(kSzary, 1.2));
    for (int i = 0; i < linie; ++i) {
        const qreal y = r.top() + 10 + i * 4;
        // Text lines start 10 units below the top and are spaced 4 units apart; a line within 2
        // units of the bottom is skipped. The printer's 12-unit sheet (top 2, bottom 14) puts its
        // first line at 12, which is not below 12, so it shows no line.
        if (y < r.bottom() - 2)
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 4, y));
    }
}

void Litera(QPainter &p, const QRectF &r, const QString &t, const QColor &c, int px)
{
    QFont f(QStringLiteral("Tahoma"));
    // The pixel size is in grid units, so the letter scales with the rest of the drawing.
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

void Kolo(QPainter &p, const QPointF &s, qreal r, const QColor &wypelnienie)
{
    // The outline is a darker shade (factor 140) of the fill colour.
    p.setPen(Pioro(wypelnienie.darker(140)));
    p.setBrush(wypelnienie);
    p.drawEllipse(s, r, r);
}

const QHash<QString, Rysunek> &Rysunki()
{
    // This function-local static table is built on the first call and shared afterwards. Its keys
    // are the commands' object names.
    static const QHash<QString, Rysunek> r{
        {QStringLiteral("nowyPlik"), [](QPainter &p) {
             Kartka(p, QRectF(5, 3, 19, 25));
             Kolo(p, QPointF(23, 23), 6.5, kZielony);
             // The 13-unit square starting at 16.5 is centred on the circle at 23, since 16.5 +
             // 6.5 = 23.
             Litera(p, QRectF(16.5, 16.5, 13, 13), QStringLiteral("+"), kPapier, 13);
         }},
        {QStringLiteral("otworz"), [](QPainter &p) {
             p.setPen(Pioro(kZloty.darker(150)));
             p.setBrush(kZloty.darker(115));
             // The folder's back and tab come first, and the flap is drawn last, in front of them.
             p.drawRect(QRectF(3, 8, 24, 18));
             p.drawRect(QRectF(3, 5, 10, 4));
             QPainterPath klapa;
             klapa.moveTo(7, 13);
             klapa.lineTo(30, 13);
             klapa.lineTo(26, 26);
             klapa.lineTo(3, 26);
             klapa.closeSubpath();
             p.setBrush(kZloty);
             p.drawPath(klapa);
         }},
        {QStringLiteral("ustawieniaProgramu"), [](QPainter &p) {
             p.setPen(Pioro(kKontur));
             p.setBrush(kSzary);
             QPainterPath kolo;
             for (int i = 0; i < 8; ++i) {
                 p.save();
                 p.translate(16, 16);
                 // Each of the eight teeth is a square 8 to 14 units above the centre, turned in
                 // steps of 45 degrees; save and restore undo each turn. The body circle then
                 // covers the teeth's inner ends.
                 p.rotate(i * 45);
                 p.drawRect(QRectF(-3, -14, 6, 6));
                 p.restore();
             }
             p.drawEllipse(QPointF(16, 16), 10, 10);
             p.setBrush(kPapier);
             p.drawEllipse(QPointF(16, 16), 4, 4);
         }},
        {QStringLiteral("drukarka"), [](QPainter &p) {
             Kartka(p, QRectF(9, 2, 14, 12), 1);
             p.setPen(Pioro(kKontur));
             p.setBrush(kSzary);
             p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
             p.setBrush(kPapier);
             // The paper slot is drawn over the printer body; the lamp is drawn last, with no
             // outline.
             p.drawRect(QRectF(8, 20, 16, 9));
             p.setBrush(kZielony);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
         }},
        {QStringLiteral("zamknij"), [](QPainter &p) {
             Kolo(p, QPointF(16, 16), 13, kCzerwony);
             p.setPen(Pioro(kPapier, 3.5));
             p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
             p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
         }},
        {QStringLiteral("nowyPrzelew"), [](QPainter &p) {
             Kartka(p, QRectF(4, 3, 19, 25));
             p.setPen(Pioro(kNiebieski, 3));
             // The shaft and the two strokes of the head meet at (28, 22).
             p.drawLine(QPointF(14, 22), QPointF(28, 22));
             p.drawLine(QPointF(23, 17), QPointF(28, 22));
             p.drawLine(QPointF(23, 27), QPointF(28, 22));
         }},
        {QStringLiteral("nowaWplata"), [](QPainter &p) {
             Kartka(p, QRectF(4, 3, 19, 25));
             for (int i = 0; i < 3; ++i) {
                 p.setPen(Pioro(kZloty.darker(150)));
                 p.setBrush(kZloty);
                 // The three coins rise 4 units each, and each one is drawn over the one before.
                 p.drawEllipse(QRectF(15, 24 - i * 4, 14, 6));
             }
         }},
        {QStringLiteral("nowyPodatkowy"), [](QPainter &p) {
             Kartka(p, QRectF(4, 3, 19, 25));
             Kolo(p, QPointF(22, 22), 8, kCzerwony);
             // The small 8-unit text lets two letters fit inside the 8-unit-radius circle.
             Litera(p, QRectF(14, 14, 16, 16), QStringLiteral("US"), kPapier, 8);
         }},
        {QStringLiteral("recepty"), [](QPainter &p) {
             Kartka(p, QRectF(4, 3, 19, 25));
             p.setPen(Qt::NoPen);
             p.setBrush(kZielony);
             p.drawRect(QRectF(19, 14, 5, 15));
             p.drawRect(QRectF(14, 19, 15, 5));
         }},
        {QStringLiteral("bazaOsobIFirm"), [](QPainter &p) {
             // The green figure is drawn first and the blue one in front of it. The chord from 0
             // to 180 degrees, in Qt's sixteenths of a degree, is the ellipse's upper half, which
             // forms the shoulders.
             for (const auto &[x, kolor] : {std::pair<qreal, QColor>{20, kZielony}, {11, kNiebieski}}) {
                 Kolo(p, QPointF(x, 10), 5, kolor.lighter(130));
                 p.setPen(Pioro(kolor.darker(140)));
                 p.setBrush(kolor);
                 p.drawChord(QRectF(x - 9, 17, 18, 20), 0, 180 * 16);
             }
         }},
        {QStringLiteral("daneFirmy"), [](QPainter &p) {
             p.setPen(Pioro(kKontur));
             p.setBrush(kSzary.lighter(115));
             p.drawRect(QRectF(6, 4, 20, 25));
             p.setPen(Qt::NoPen);
             p.setBrush(kNiebieski);
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 3; ++c)
                     p.drawRect(QRectF(9 + c * 6, 7 + r * 5, 3, 3));
             p.setBrush(kKontur);
             p.drawRect(QRectF(14, 25, 4, 4));
         }},
        {QStringLiteral("dokumentacja"), [](QPainter &p) {
             p.setPen(Pioro(kNiebieski.darker(140)));
             p.setBrush(kNiebieski);
             p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
             p.setBrush(kPapier);
             p.drawRect(QRectF(9, 24, 17, 3));
             Litera(p, QRectF(6, 2, 20, 22), QStringLiteral("?"), kPapier, 18);
         }},
        {QStringLiteral("oProgramie"), [](QPainter &p) {
             Kolo(p, QPointF(16, 16), 13, kNiebieski);
             Litera(p, QRectF(3, 3, 26, 26), QStringLiteral("i"), kPapier, 20);
         }},
        {QStringLiteral("sprawdzWersje"), [](QPainter &p) {
             p.setPen(Pioro(kZielony, 3.5));
             p.setBrush(Qt::NoBrush);
             // Two 150-degree arcs leave two 30-degree gaps, and an arrowhead is drawn at each
             // gap.
             p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
             p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(kZielony);
             p.drawPolygon(QPolygonF({QPointF(27, 5), QPointF(28, 14), QPointF(19, 12)}));
             p.drawPolygon(QPolygonF({QPointF(5, 27), QPointF(4, 18), QPointF(13, 20)}));
         }},
        {QStringLiteral("usunFiltr"), [](QPainter &p) {
             p.setPen(Pioro(kKontur));
             p.setBrush(kSzary.lighter(120));
             // The funnel's outline is drawn first, and the red cross over its lower right.
             p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(25, 4), QPointF(17, 15), QPointF(17, 26),
                                      QPointF(11, 29), QPointF(11, 15)}));
             p.setPen(Pioro(kCzerwony, 3.5));
             p.drawLine(QPointF(20, 19), QPointF(29, 28));
             p.drawLine(QPointF(29, 19), QPointF(20, 28));
         }},
    };
    return r;
}

QPixmap Obraz(const Rysunek &rysunek, int bok)
{
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The scaling fits the 32-unit drawing to the pixmap: a side of 16 gives a factor of 0.5, and
    // a side of 48 gives 1.5.
    p.scale(bok / 32.0, bok / 32.0);
    rysunek(p);
    return obraz;
}

} // namespace

QIcon IkonaPolecenia(const QString &nazwa)
{
    const auto it = Rysunki().constFind(nazwa);
    // An unknown name yields a null icon, so its button shows only text.
    if (it == Rysunki().constEnd())
        return QIcon();
    QIcon ikona;
    // Four prepared sizes let Qt pick the closest one for each use instead of rescaling a single
    // bitmap.
    for (int bok : {16, 24, 32, 48})
        ikona.addPixmap(Obraz(*it, bok));
    return ikona;
}
