/*
 * Builds the modal about box: a painted picture of a payment form on the left, a rich-text
 * description with the maker's page as a link, and a close button. ObrazekProgramu draws the
 * picture at 96×72. The link's target comes from StronaProducenta and its visible text from
 * gHostProducenta, both HTML-escaped. The label does not open links itself: linkActivated goes to
 * OtworzLink, which passes on only the address equal to StronaProducenta(). Formoprogramie returns
 * one instance made on first use.
 */
#include "dialogs/oprogramie.h"
#include "platform/Appearance.h"

#include "dialogs/Okna.h"
#include "platform/Opener.h"
#include "store/Producent.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

QPixmap ObrazekProgramu(int szerokosc, int wysokosc)
{
    QPixmap obraz(szerokosc, wysokosc);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    const QColor tlo(252, 200, 183);   // the ground of a transfer form
    const QColor linia(255, 0, 0);     // and its red lines
    // The sheet leaves a 2-pixel white border. For 96×72 it is 91×67 at (2,2), and its 1-pixel
    // outline stays inside the pixmap.
    const QRect kartka(2, 2, szerokosc - 5, wysokosc - 5);
    p.fillRect(kartka, tlo);
    p.setPen(QPen(linia, 1));
    p.drawRect(kartka);
    const int wiersze = 6;
    // Six rows share the sheet's height less 8 pixels, by integer division. For 96×72, h = (67 −
    // 8) / 6 = 9, so each white box is 9 − 4 = 5 pixels high and 91 − 12 = 79 wide.
    const int h = (kartka.height() - 8) / wiersze;
    for (int i = 0; i < wiersze; ++i) {
        // Each box gets 2-pixel ticks along its bottom edge every 6 pixels, stopping before its
        // right edge.
        const QRect pole(kartka.left() + 6, kartka.top() + 5 + i * h, kartka.width() - 12, h - 4);
        p.fillRect(pole, Qt::white);
        p.drawRect(pole);
        // Boxes for letters, as on the form.
        for (int x = pole.left() + 6; x < pole.right(); x += 6)
            p.drawLine(x, pole.bottom() - 2, x, pole.bottom());
    }
    return obraz;
}

TFormoprogramie::TFormoprogramie(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formoprogramie"));
    setWindowTitle(QStringLiteral("O programie"));
    setModal(true);
    platform::useWindowFont(this);

    FObrazekLabel = new QLabel(this);
    FObrazekLabel->setObjectName(QStringLiteral("FObrazekLabel"));
    FObrazekLabel->setPixmap(ObrazekProgramu(96, 72));
    FObrazekLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString strona = StronaProducenta();
    FOpisLabel = new QLabel(this);
    FOpisLabel->setObjectName(QStringLiteral("FOpisLabel"));
    FOpisLabel->setTextFormat(Qt::RichText);
    FOpisLabel->setWordWrap(true);
    FOpisLabel->setText(QStringLiteral("Program przeznaczony do drukowania przelewu oraz wpłaty gotówkowej.<br><br>"
                                       "Strona programu: <a href=\"%1\">%2</a>")
                            .arg(strona.toHtmlEscaped(), QString(gHostProducenta).toHtmlEscaped()));
    FOpisLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external opening off, a click only emits linkActivated, so every link goes through
    // OtworzLink's check.
    FOpisLabel->setOpenExternalLinks(false);

    FZamknijButton = new QPushButton(QStringLiteral("Zamknij"), this);
    FZamknijButton->setObjectName(QStringLiteral("FZamknijButton"));
    FZamknijButton->setDefault(true);

    auto *g = new QGridLayout(this);
    g->addWidget(FObrazekLabel, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(FOpisLabel, 0, 1, Qt::AlignTop);
    g->addWidget(FZamknijButton, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    g->setColumnStretch(1, 1);
    setFixedSize(380, 150);

    connect(FOpisLabel, &QLabel::linkActivated, this, &TFormoprogramie::OtworzLink);
    connect(FZamknijButton, &QPushButton::clicked, this, &QDialog::reject); // Escape does the same
}

void TFormoprogramie::OtworzLink(const QString &adres)
{
    // Any address other than the current StronaProducenta() is ignored.
    if (adres == StronaProducenta())
        platform::openExternal(adres);
}

TFormoprogramie &Formoprogramie()
{
    // Made with no parent on the first call; every later call returns the same dialog.
    static TFormoprogramie *okno = new TFormoprogramie;
    return *okno;
}
