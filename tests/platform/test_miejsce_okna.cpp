// Where the program's windows open on a screen whose work area (the screen
// less the desktop's panels) is small: the placement worked out from the work
// area and the window manager's frame, and windows shown offscreen on the
// laptop-sized screens of the test runner (tests/support/ekrany-offscreen.json).
#include "platform/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Returns the screen whose name matches exactly, or null when no such screen exists, so callers
// must check the result.
QScreen *Ekran(const QString &nazwa)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == nazwa)
            return s;
    return nullptr;
}

// Formats a rectangle as "x,y wxh" so a failed comparison prints both rectangles in a readable
// form.
std::string Tekst(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A frame as openbox draws it round a window of a fixed size (its title bar
// 19 pixels and a 1-pixel border, as _NET_FRAME_EXTENTS reports) and one as
// Windows does.
const QMargins kOpenbox(1, 20, 1, 1);
// Left, top, right and bottom frame widths; the top includes the title bar.
const QMargins kWindows(8, 31, 8, 8);

// One case for centring: the work area, the frame the window manager adds, the size the window was
// designed for, and the inside rectangle the window is expected to get.
struct Srodek {
    const char *opis;
    QRect obszar;
    QMargins ramka;
    QSize rozmiar;
    QRect wnetrze; // the inside the window gets
};

// Lets gtest name each case by its description instead of dumping its bytes.
void PrintTo(const Srodek &c, std::ostream *os) { *os << c.opis; }

class MiejsceWSrodku : public ::testing::TestWithParam<Srodek> {};

TEST_P(MiejsceWSrodku, DesignedSizeCentredWhereTheWorkAreaHoldsItElseTheWholeWorkArea)
{
    const Srodek &c = GetParam();
    // Centres the designed size first, then fits the result with a 400 x 300 minimum. For the
    // first case the framed size is 1196 x 759, so x = (1920 - 1196) / 2 + 8 = 370 and y = (1040 -
    // 759) / 2 + 31 = 171, rounded down.
    const QRect wnetrze = platform::fittedInWorkArea(
        c.obszar, c.ramka, platform::centredInWorkArea(c.obszar, c.ramka, c.rozmiar), QSize(400, 300));
    EXPECT_EQ(Tekst(wnetrze), Tekst(c.wnetrze)) << c.opis;
    // Whatever the size, the inside plus its frame must lie wholly within the work area.
    EXPECT_TRUE(c.obszar.contains(wnetrze.marginsAdded(c.ramka))) << c.opis;
}

INSTANTIATE_TEST_SUITE_P(
    Ekrany, MiejsceWSrodku,
    ::testing::Values(
        Srodek{"1920 x 1080, a 40-pixel panel", QRect(0, 0, 1920, 1040), kWindows, QSize(1180, 720),
               QRect(370, 171, 1180, 720)},
        Srodek{"1366 x 768, a 40-pixel panel",
               QRect(0, 0, 1366, 728), kOpenbox, QSize(1180, 720), QRect(93, 20, 1180, 707)},
        Srodek{"1280 x 720 (1920 x 1080 at 150 %), a 32-pixel panel", QRect(0, 0, 1280, 688), kWindows,
               QSize(1180, 720), QRect(50, 31, 1180, 649)},
        Srodek{"a panel at the top", QRect(0, 32, 1366, 736), kOpenbox, QSize(1180, 720),
               QRect(93, 52, 1180, 715)},
        Srodek{"a work area that just holds the frame", QRect(0, 0, 1366, 724), QMargins(2, 2, 2, 2),
               QSize(1180, 720), QRect(93, 2, 1180, 720)},
        Srodek{"a second screen to the right", QRect(1920, 0, 1280, 688), kOpenbox, QSize(1180, 720),
               QRect(1970, 20, 1180, 667)}));

struct Dopasowanie {
    const char *opis;
    QRect chciane;
    QSize najmniejszy;
    QRect wnetrze;
};

void PrintTo(const Dopasowanie &c, std::ostream *os) { *os << c.opis; }

class MiejsceDopasowane : public ::testing::TestWithParam<Dopasowanie> {};

TEST_P(MiejsceDopasowane, FrameMovedOntoTheWorkAreaAndShrunkNoFurtherThanTheContentsAllow)
{
    const Dopasowanie &c = GetParam();
    // A 1280 x 688 work area with a Windows frame, shared by every case below.
    const QRect obszar(0, 0, 1280, 688);
    EXPECT_EQ(Tekst(platform::fittedInWorkArea(obszar, kWindows, c.chciane, c.najmniejszy)), Tekst(c.wnetrze))
        << c.opis;
}

INSTANTIATE_TEST_SUITE_P(
    Okna, MiejsceDopasowane,
    ::testing::Values(
        Dopasowanie{"inside: left as it is", QRect(100, 200, 600, 400), QSize(600, 400), QRect(100, 200, 600, 400)},
        Dopasowanie{"the title bar above the top", QRect(100, 10, 600, 400), QSize(600, 400),
                    QRect(100, 31, 600, 400)},
        Dopasowanie{"past the bottom", QRect(100, 400, 600, 400), QSize(600, 400), QRect(100, 280, 600, 400)},
        Dopasowanie{"past the left and right", QRect(-50, 100, 1300, 400), QSize(600, 400),
                    QRect(8, 100, 1264, 400)},
        Dopasowanie{"taller than the work area", QRect(190, 0, 900, 700), QSize(400, 300), QRect(190, 31, 900, 649)},
        Dopasowanie{"taller even at its smallest: the title bar at the top", QRect(50, 50, 600, 800),
                    QSize(600, 700), QRect(50, 31, 600, 700)}));

// A dialog shown on the screen `ekran`, its inside's top left corner put at
// `gdzie` (on that screen) first: the frame the window system reports then.
QRect RamkaPokazanego(QDialog &okno, const QString &ekran, const QPoint &gdzie)
{
    QScreen *s = Ekran(ekran);
    if (!s)
        return QRect();
    okno.setScreen(s);
    // `gdzie` is relative to the chosen screen, so it is offset by that screen's top left corner.
    okno.setGeometry(QRect(s->geometry().topLeft() + gdzie, okno.size()));
    okno.show();
    // Yields an empty rectangle when the window never appears, so the caller's containment check
    // fails.
    if (!QTest::qWaitForWindowExposed(&okno))
        return QRect();
    // Lets any geometry changes queued by showing the window be handled before the frame is read.
    QApplication::processEvents();
    return okno.frameGeometry();
}

TEST(OknoNaEkranie, DialogTallerThanTheWorkAreaOpensWithItsFrameInsideIt)
{
    QScreen *laptop = Ekran(QStringLiteral("Laptop150"));
    ASSERT_TRUE(laptop) << "the test runner's laptop screen";
    QDialog okno;
    auto *v = new QVBoxLayout(&okno);
    auto *podpis = new QLabel(QStringLiteral("Podgląd wydruku"), &okno);
    v->addWidget(podpis);
    auto *tekst = new QPlainTextEdit(&okno);
    // Stretch 1 lets the editor absorb the height that is lost, which the last check relies on:
    // the label must keep at least its size hint.
    v->addWidget(tekst, 1);
    okno.resize(900, 700);
    const QRect ramka = RamkaPokazanego(okno, laptop->name(), QPoint(190, 0));
    EXPECT_TRUE(laptop->availableGeometry().contains(ramka))
        << Tekst(ramka) << " in " << Tekst(laptop->availableGeometry());
    // Only the height is too large for this screen, so the width must stay as set.
    EXPECT_EQ(okno.width(), 900);
    EXPECT_LT(okno.height(), 700);
    EXPECT_GE(podpis->height(), podpis->sizeHint().height());
}

TEST(OknoNaEkranie, FixedDialogPlacedAboveTheTopComesDownWithItsTitleBarOnTheScreen)
{
    QScreen *laptop = Ekran(QStringLiteral("Laptop150"));
    ASSERT_TRUE(laptop);
    QDialog okno;
    auto *v = new QVBoxLayout(&okno);
    auto *pole = new QLabel(QStringLiteral("Dane"), &okno);
    pole->setMinimumHeight(700);
    v->addWidget(pole);
    okno.setFixedSize(500, 720);
    // A top of -30 puts the title bar above the screen; the frame is expected to come down so that
    // its top edge meets the work area's top.
    const QRect ramka = RamkaPokazanego(okno, laptop->name(), QPoint(100, -30));
    const QRect obszar = laptop->availableGeometry();
    EXPECT_EQ(ramka.top(), obszar.top()) << Tekst(ramka);
    EXPECT_TRUE(obszar.contains(ramka.topLeft()) && obszar.contains(ramka.topRight())) << Tekst(ramka);
    // The fixed size must hold, so the label keeps its 700-pixel minimum.
    EXPECT_GE(pole->height(), 700);
}

} // namespace
