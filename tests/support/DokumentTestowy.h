#pragma once
// A document of numbered pages for the preview and printing tests: each page
// says "Strona n" in large letters and every paint is recorded.
#include "printing/DokumentWydruku.h"

#include <QFont>
#include <QList>
#include <QPainter>

namespace testy {

class DokumentTestowy : public TDokumentWydruku, public TDokumentTekstowy {
public:
    explicit DokumentTestowy(int stron) : FStron(stron) {}
    int FormatujStrony(const QPrinter &) override { return FStron; }
    int LiczbaStron() const override { return FStron; }
    void RysujStrone(const TStronaDruku &s) override
    {
        rysowane << s.numer;
        ostatnia = s;
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(s.dpi / 3);
        s.painter->setFont(f);
        s.painter->setPen(Qt::black);
        s.painter->drawText(s.dpi, s.dpi, QStringLiteral("Strona %1").arg(s.numer));
        // A black band across the top of the printable area, to see where it lies.
        s.painter->fillRect(QRect(s.obszarDruku.topLeft(), QSize(s.obszarDruku.width(), s.dpi / 4)), Qt::black);
    }
    int FormatujObszar(int szerokosc, int wysokosc, int dpi) override
    {
        obszar = QSize(szerokosc, wysokosc);
        obszarDpi = dpi;
        return FStron;
    }
    void RysujObszar(int numer, QPainter &p, int dpi) override
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(dpi / 6);
        p.setFont(f);
        p.drawText(0, dpi / 6, QStringLiteral("Tekst strony %1 zażółć").arg(numer));
    }

    QList<int> rysowane;
    TStronaDruku ostatnia;
    QSize obszar;
    int obszarDpi = 0;

private:
    int FStron;
};

} // namespace testy
