#pragma once
// A label for the small markup the program's summary lines use: <B>, <I>,
// <BR> and <IND x="n"> (continue at n pixels from the left edge), with the
// entities &lt; &gt; &amp; &quot;. Unknown tags are dropped. Blanks are kept
// as written. Data put into the markup goes through escape().
#include <QList>
#include <QString>
#include <QWidget>

namespace platform {

struct HtmlRun {
    QString text;
    bool bold = false;
    bool italic = false;
    int line = 0;      // line number, from 0
    int indent = -1;   // >= 0: the run starts at this x position
};

// Parses the markup into runs of equal style.
QList<HtmlRun> parseHtmlMarkup(const QString &markup);
// The markup's text without tags, lines joined with "\n".
QString htmlPlainText(const QString &markup);
// Escapes <, >, & and " so data shows as written.
QString htmlEscape(const QString &text);

class HtmlLabel : public QWidget {
    Q_OBJECT
public:
    explicit HtmlLabel(QWidget *parent = nullptr);
    void setText(const QString &markup);
    QString text() const { return FMarkup; }
    QString plainText() const { return htmlPlainText(FMarkup); }
    QSize sizeHint() const override;
    // A label of a fixed width: a line longer than the label ends at its right
    // edge with "…" after the last whole character that fits (what follows on
    // that line is not drawn), instead of being cut through a letter.
    void setElideAtRightEdge(bool elide);
    // Where each run of the markup starts and ends on its line, in the
    // label's pixels, and the text drawn there, as painted.
    struct Placement {
        int left = 0;
        int right = 0;
        int line = 0;
        QString text;
    };
    QList<Placement> placements() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FMarkup;
    QList<HtmlRun> FRuns;
    bool FElide = false;
};

} // namespace platform
