/*
 * Turns the small markup into styled runs and lays them out on a widget. parseHtmlMarkup walks the
 * tags in order, carrying a current style and emitting a run for each stretch of text between
 * tags, with entities resolved by decodeEntities. setText stores the runs; placements computes
 * each run's x range and possibly elided text, and paintEvent draws exactly those.
 */
#include "platform/HtmlLabel.h"

#include <QPainter>
#include <QRegularExpression>

namespace platform {
namespace {

QString decodeEntities(const QString &t)
{
    QString out;
    out.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('&')) {
            static const struct { const char *name; QChar ch; } entities[] = {
                {"&lt;", QLatin1Char('<')}, {"&gt;", QLatin1Char('>')},
                {"&amp;", QLatin1Char('&')}, {"&quot;", QLatin1Char('"')}, {"&nbsp;", QLatin1Char(' ')}};
            bool matched = false;
            for (const auto &e : entities) {
                const QLatin1String name(e.name);
                // Compared case-insensitively against the text from i in a single pass, so
                // "&amp;lt;" becomes "&lt;" and is not decoded again, and an unknown "&x" stays as
                // written.
                if (t.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    out += e.ch;
                    i += name.size() - 1;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        out += t.at(i);
    }
    return out;
}

} // namespace

QList<HtmlRun> parseHtmlMarkup(const QString &markup)
{
    static const QRegularExpression tagRe(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)([^>]*)>"));
    static const QRegularExpression xRe(QStringLiteral("x\\s*=\\s*\"?(\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<HtmlRun> runs;
    HtmlRun style;
    int pos = 0;
    auto addText = [&](const QString &raw) {
        if (raw.isEmpty())
            return;
        HtmlRun r = style;
        r.text = decodeEntities(raw);
        runs.append(r);
        style.indent = -1; // an indent applies to the run that follows it only
    };
    auto it = tagRe.globalMatch(markup);
    while (it.hasNext()) {
        const auto m = it.next();
        // Text between the previous tag and this one takes the style in force before this tag. For
        // "<B>Sum:</B><IND x=\"120\">5" this gives "Sum:" bold with indent -1, then "5" plain with
        // indent 120.
        addText(markup.mid(pos, m.capturedStart() - pos));
        pos = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toUpper();
        // Any other tag, and a closing IND, matches the pattern but changes nothing, so it is
        // dropped.
        if (tag == QLatin1String("B"))
            style.bold = !closing;
        else if (tag == QLatin1String("I"))
            style.italic = !closing;
        else if (tag == QLatin1String("BR")) {
            ++style.line;
            // A new line starts back at the left margin, so a pending indent is dropped.
            style.indent = -1;
        } else if (tag == QLatin1String("IND") && !closing) {
            const auto x = xRe.match(m.captured(3));
            if (x.hasMatch())
                style.indent = x.captured(1).toInt();
        }
    }
    addText(markup.mid(pos));
    return runs;
}

QString htmlPlainText(const QString &markup)
{
    QString out;
    int line = 0;
    for (const HtmlRun &r : parseHtmlMarkup(markup)) {
        // Runs only carry line numbers, so empty lines in between, as from "<BR><BR>", are filled
        // here; a trailing <BR> with no text after it adds nothing.
        while (line < r.line) {
            out += QLatin1Char('\n');
            ++line;
        }
        out += r.text;
    }
    return out;
}

QString htmlEscape(const QString &text) { return text.toHtmlEscaped(); }

HtmlLabel::HtmlLabel(QWidget *parent) : QWidget(parent) {}

void HtmlLabel::setText(const QString &markup)
{
    FMarkup = markup;
    FRuns = parseHtmlMarkup(markup);
    updateGeometry();
    update();
}

QSize HtmlLabel::sizeHint() const
{
    int lines = 1;
    for (const HtmlRun &r : FRuns)
        lines = qMax(lines, r.line + 1);
    // The height covers the highest line number any run has; the width is fixed at 400.
    return QSize(400, lines * fontMetrics().height() + 4);
}

void HtmlLabel::setElideAtRightEdge(bool elide)
{
    FElide = elide;
    update();
}

QList<HtmlLabel::Placement> HtmlLabel::placements() const
{
    QList<Placement> out;
    int x = 2;
    int currentLine = 0;
    bool lineFull = false;
    const int edge = width() - 2;   // the same margin as on the left
    for (const HtmlRun &r : FRuns) {
        if (r.line != currentLine) {
            currentLine = r.line;
            x = 2;
            lineFull = false;
        }
        QFont f = font();
        f.setBold(r.bold);
        f.setItalic(r.italic);
        const QFontMetrics fm(f);
        // Text already past the indent goes on where it is, one blank further,
        // so that a long figure never runs into the next caption.
        if (r.indent >= 0)
            x = qMax(x + (x > 2 ? fm.horizontalAdvance(QLatin1Char(' ')) : 0), r.indent);
        QString text = r.text;
        int w = fm.horizontalAdvance(text);
        // Once one run overflows, it is cut to fit with an ellipsis and every later run on that
        // line gets empty text, so nothing is drawn past the edge.
        if (FElide && (lineFull || x + w > edge)) {
            text = lineFull || x >= edge ? QString() : fm.elidedText(text, Qt::ElideRight, edge - x);
            w = fm.horizontalAdvance(text);
            lineFull = true;
        }
        // Widths are measured in the run's own bold and italic font, the same one paintEvent sets.
        out.append({x, x + w, currentLine, text});
        x += w;
    }
    return out;
}

void HtmlLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().height();
    const QList<Placement> where = placements();
    for (int i = 0; i < FRuns.size(); ++i) {
        const HtmlRun &r = FRuns.at(i);
        QFont f = font();
        f.setBold(r.bold);
        f.setItalic(r.italic);
        p.setFont(f);
        // Lines are spaced by the label's plain font height; each run sits on its line via its own
        // font's ascent.
        const int y = 2 + r.line * lineHeight + QFontMetrics(f).ascent();
        p.drawText(where.at(i).left, y, where.at(i).text);
    }
}

} // namespace platform
