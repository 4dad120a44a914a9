// What the windows' face shows of Polish text: the accents over the capitals
// in labels (plain, selectable, rich) and in the real message box, measured
// against the same text drawn by QPainter on a free image; and a message
// quoting what the user typed shows it character for character.
#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "tests/support/OknaModalne.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kWersaliki = QStringLiteral("ŻŚÓĆŹŃ");

// The rows and columns of an image that hold ink: pixels darker than the
// background by more than a faint antialiasing shade.
struct Tusz {
    int gora = -1, dol = -1, lewo = -1, prawo = -1;
    int wysokosc() const { return gora < 0 ? 0 : dol - gora + 1; }
    int szerokosc() const { return lewo < 0 ? 0 : prawo - lewo + 1; }
};

Tusz Zmierz(const QImage &obraz, const QColor &tlo)
{
    Tusz t;
    const int jasnoscTla = qGray(tlo.rgb());
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (jasnoscTla - qGray(obraz.pixel(x, y)) > 60) {
                if (t.gora < 0)
                    t.gora = y;
                t.dol = y;
                t.lewo = t.lewo < 0 ? x : qMin(t.lewo, x);
                t.prawo = qMax(t.prawo, x);
            }
    return t;
}

// The text drawn with QPainter on an image with room all around: nothing cut.
Tusz Wzorzec(const QString &tekst, const QFont &font, const QColor &tlo, const QColor &pioro)
{
    QImage obraz(400, 120, QImage::Format_RGB32);
    obraz.fill(tlo);
    {
        QPainter p(&obraz);
        p.setFont(font);
        p.setPen(pioro);
        p.drawText(20, 70, tekst);
    }
    return Zmierz(obraz, tlo);
}

// A widget as the screen shows it.
Tusz Pokazany(QWidget *w)
{
    return Zmierz(w->grab().toImage(), w->palette().color(QPalette::Window));
}

QFont Czcionka(int piksele, bool gruba)
{
    QFont f = platform::windowFont();
    f.setPixelSize(piksele);
    f.setBold(gruba);
    return f;
}

// Shows `tekst` in the program's real message box (no answerer) and hands
// its text label to `zbadaj` before the box is closed with its button.
void WRamceKomunikatu(const QString &tekst, const std::function<void(QLabel *)> &zbadaj)
{
    const platform::Answerer poprzedni = platform::setAnswerer({});
    bool zbadany = false;
    testy::przyOknie("QMessageBox", [&](QWidget *w) {
        auto *box = static_cast<QMessageBox *>(w);
        if (auto *etykieta = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            zbadaj(etykieta);
            zbadany = true;
        }
        box->buttons().value(0)->click();
    });
    platform::showMessage(tekst);
    platform::setAnswerer(poprzedni);
    EXPECT_TRUE(zbadany);
}

TEST(CzcionkaOkien, IsTheProgramsCopyOfTahomaAndTheFormsKeepTheOriginal)
{
    // The build puts the face beside the program (and its tests): the real
    // thing is checked here, not the fallback.
    EXPECT_EQ(platform::windowFontFamily(), QStringLiteral("Kestrino Tahoma"));
    EXPECT_EQ(QFontInfo(platform::windowFont()).family(), QStringLiteral("Kestrino Tahoma"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Kestrino Tahoma"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    // Same outlines and advances: the windows' texts keep their widths.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(platform::kWindowFontPixels);
    const QString zdanie = QStringLiteral("Źdźisława Żółkiewska, ul. Świętego Łukasza 12");
    EXPECT_EQ(QFontMetrics(platform::windowFont()).horizontalAdvance(zdanie), QFontMetrics(tahoma).horizontalAdvance(zdanie));
}

// Every size and weight the windows use: the ascent Qt reports holds the
// accents as they are drawn.
TEST(CzcionkaOkien, AscentHoldsTheAccentsAtTheSizesTheWindowsUse)
{
    for (int piksele : {11, 12, 13, 14, 15, 16}) {
        for (bool gruba : {false, true}) {
            SCOPED_TRACE(std::to_string(piksele) + (gruba ? " px bold" : " px"));
            const QFont f = Czcionka(piksele, gruba);
            QImage obraz(400, 120, QImage::Format_RGB32);
            obraz.fill(Qt::white);
            {
                QPainter p(&obraz);
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(20, 70, kWersaliki);
            }
            const Tusz t = Zmierz(obraz, Qt::white);
            EXPECT_LE(70 - t.gora, QFontMetrics(f).ascent());
        }
    }
}

struct Etykieta {
    const char *nazwa;
    int piksele;
    bool gruba;
    Qt::TextFormat format;
    bool doZaznaczania;
};

class EtykietaOkna : public ::testing::TestWithParam<Etykieta> {};

TEST_P(EtykietaOkna, ShowsTheAccentsOverTheCapitals)
{
    const Etykieta e = GetParam();
    QWidget okno;
    platform::useWindowFont(&okno);
    auto *l = new QLabel(&okno);
    l->setFont(Czcionka(e.piksele, false));
    l->setTextFormat(e.format);
    l->setText(e.format == Qt::RichText && e.gruba ? QStringLiteral("<b>") + kWersaliki + QStringLiteral("</b>")
                                                   : kWersaliki);
    if (e.gruba && e.format != Qt::RichText)
        l->setFont(Czcionka(e.piksele, true));
    if (e.doZaznaczania)
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As a layout gives it: exactly the room the label asks for.
    l->resize(l->sizeHint());
    okno.resize(300, 60);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));

    const QPalette paleta = l->palette();
    const Tusz wzorzec = Wzorzec(kWersaliki, Czcionka(e.piksele, e.gruba), paleta.color(QPalette::Window),
                                 paleta.color(QPalette::WindowText));
    const Tusz wersalikBezZnaku = Wzorzec(QStringLiteral("H"), Czcionka(e.piksele, e.gruba),
                                          paleta.color(QPalette::Window), paleta.color(QPalette::WindowText));
    // The accents stand above the capitals, as drawn with room around.
    ASSERT_GE(wzorzec.wysokosc() - wersalikBezZnaku.wysokosc(), 2);
    const Tusz pokazany = Pokazany(l);
    EXPECT_EQ(pokazany.wysokosc(), wzorzec.wysokosc()) << "rows of the accents cut off";
}

INSTANTIATE_TEST_SUITE_P(
    Rodzaje, EtykietaOkna,
    ::testing::Values(Etykieta{"Zwykla", platform::kWindowFontPixels, false, Qt::PlainText, false},
                      Etykieta{"DoZaznaczania", platform::kWindowFontPixels, false, Qt::PlainText, true},
                      Etykieta{"Sformatowana", platform::kWindowFontPixels, false, Qt::RichText, false},
                      Etykieta{"SformatowanaPogrubiona", platform::kWindowFontPixels, true, Qt::RichText, false},
                      Etykieta{"Pogrubiona", platform::kWindowFontPixels, true, Qt::PlainText, false},
                      // The prescription window's title panel.
                      Etykieta{"TytulPogrubiony13", 13, true, Qt::RichText, false}),
    [](const ::testing::TestParamInfo<Etykieta> &i) { return std::string(i.param.nazwa); });

TEST(KomunikatOkna, ShowsTheAccentsOverTheCapitals)
{
    Tusz pokazany, wzorzec;
    WRamceKomunikatu(kWersaliki, [&](QLabel *l) {
        const QPalette paleta = l->palette();
        wzorzec = Wzorzec(kWersaliki, l->font(), paleta.color(QPalette::Window), paleta.color(QPalette::WindowText));
        pokazany = Pokazany(l);
    });
    EXPECT_GT(wzorzec.wysokosc(), 0);
    EXPECT_EQ(pokazany.wysokosc(), wzorzec.wysokosc()) << "rows of the accents cut off";
}

TEST(KomunikatOkna, ShowsWhatTheUserTypedCharacterForCharacter)
{
    for (const QString &tekst : {QStringLiteral("Brak pliku z danymi: [<b>x</b>]"),
                                 QStringLiteral("<b>BOLD<img src=x> dane.kes"),
                                 QStringLiteral("Kwota &lt;12&gt; &amp; <i>tak</i>")}) {
        SCOPED_TRACE(tekst.toStdString());
        WRamceKomunikatu(tekst, [&](QLabel *l) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            EXPECT_EQ(l->text(), tekst);
            // The label's ink spans the whole text as written, markup and all.
            const Tusz pokazany = Pokazany(l);
            const int szerokosc = QFontMetrics(l->font()).horizontalAdvance(tekst);
            EXPECT_LE(pokazany.szerokosc(), szerokosc + 2);
            EXPECT_GE(pokazany.szerokosc(), szerokosc - 4);
        });
    }
}

} // namespace
