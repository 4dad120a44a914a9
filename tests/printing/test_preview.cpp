/*
 * Tests the print preview window TfrmPreview against a five-page test document, with the shared
 * printer sent to a PDF in a temporary folder. SetUp swaps the platform answerer and open handler
 * for lambdas that record each message and each opened path, and TearDown puts the old ones back,
 * so no dialog or viewer ever appears and the tests check the recorded lists instead. The tests
 * click the paging buttons and enter zooms in several ways: typed text, real keys, focus leaving
 * the box and the preset entries. They answer the range dialog with a zero-delay timer that fires
 * inside its modal loop, save PDFs through EdytorPDF and check that scrolling is reset. Printed
 * output is checked by counting the PDF's pages and reading its text back.
 */
#include "printing/PreviewFrm.h"

#include "platform/Canvas.h"

#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "printing/ZakresWydruku.h"
#include "tests/support/DokumentTestowy.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/OknaModalne.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts with the window showing page 1 of the five-page document, the printer writing
// to wydruk(), and both platform hooks recording into this fixture's lists.
class Podglad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Fonts are loaded before any page is drawn; if loading fails, the test stops here.
        ASSERT_TRUE(platform::loadFonts());
        // Every message box gets the answer Ok at once, and the message is added to komunikaty so
        // the test can check its text, title and icon. The previous answerer is kept for TearDown.
        poprzedniAnswerer = platform::setAnswerer([this](const platform::Message &m) {
            komunikaty << m;
            return platform::Button::Ok;
        });
        // Nothing is opened. The path is recorded and reported as opened, so the code under test
        // goes on as if a viewer had started.
        poprzedniOpener = platform::setOpenHandler([this](const QString &t) {
            otwarte << t;
            return true;
        });
        QPrinter &drukarka = platform::SharedPrinter();
        // The printer is shared by every test, so its output file and orientation are set again
        // each time; PodgladPdf switches it to landscape.
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(wydruk());
        drukarka.setPageOrientation(QPageLayout::Portrait);
        // The document is set and the first page selected before any test runs, so the label tests
        // begin from "1 z 5".
        okno.FStrony->UstawDokument(&dokument);
        okno.PierwszaStrona();
    }
    // Both lambdas capture this, so leaving them installed after the fixture is destroyed would
    // make later messages write into freed lists.
    void TearDown() override
    {
        platform::setAnswerer(poprzedniAnswerer);
        platform::setOpenHandler(poprzedniOpener);
    }
    // Every call returns the same path, so the print tests and the PDF page counts look at the
    // same file.
    QString wydruk() const { return dir.filePath(QStringLiteral("wydruk.pdf")); }
    // Answers the range dialog once it is shown.
    void wybierzZakres(QRadioButton *TFormPostepWydruku::*radio, bool drukuj = true)
    {
        // A zero-delay timer fires only when an event loop runs, here the modal loop of the range
        // dialog. This must therefore be called before the click that opens the dialog. A failed
        // ASSERT inside the lambda ends only the lambda, not the test.
        QTimer::singleShot(0, [this, radio, drukuj] {
            TFormPostepWydruku *d = okno.FOknoZakresu;
            ASSERT_TRUE(d->isVisible());
            (d->*radio)->setChecked(true);
            (drukuj ? d->FDrukujButton : d->FAnulujButton)->click();
        });
    }

    QTemporaryDir dir;
    // The document records which page numbers were painted (rysowane) and the options of the last
    // paint (ostatnia).
    testy::DokumentTestowy dokument{5};
    // The window is declared after the document, so it is destroyed first and never outlives the
    // document it shows.
    TfrmPreview okno;
    QList<platform::Message> komunikaty;
    QStringList otwarte;
    platform::Answerer poprzedniAnswerer;
    platform::OpenHandler poprzedniOpener;
};

TEST_F(Podglad, EtykietaIStronyPoPrzyciskach)
{
    EXPECT_EQ(okno.FStronaLabel->text(), QStringLiteral("1 z 5"));
    // The steps run in order on one window, so each expected label follows from the steps before
    // it. Next on page 5 and Previous on page 1 leave the page unchanged.
    const struct {
        QPushButton *TfrmPreview::*przycisk;
        const char *etykieta;
    } kroki[] = {{&TfrmPreview::FNastepnaButton, "2 z 5"}, {&TfrmPreview::FNastepnaButton, "3 z 5"}, {&TfrmPreview::FPoprzedniaButton, "2 z 5"},
                 {&TfrmPreview::FOstatniaButton, "5 z 5"}, {&TfrmPreview::FNastepnaButton, "5 z 5"}, {&TfrmPreview::FPierwszaButton, "1 z 5"},
                 {&TfrmPreview::FPoprzedniaButton, "1 z 5"}};
    for (const auto &k : kroki) {
        (okno.*k.przycisk)->click();
        EXPECT_EQ(okno.FStronaLabel->text(), QString::fromLatin1(k.etykieta));
    }
    // The page shown is drawn by the document's page paint, as a preview.
    okno.FOstatniaButton->click();
    // The last page painted is the page the window shows after Ostatnia.
    EXPECT_EQ(dokument.rysowane.last(), 5);
    // podglad is set for a preview paint; the print test checks that it is false when printing.
    EXPECT_TRUE(dokument.ostatnia.podglad);
}

// Accepted entries show that the range is 10 to 500 inclusive and that blanks around the number
// and a trailing "%" are allowed. An empty entry, a bare "%", or an entry that is not a number is
// refused.
TEST_F(Podglad, SkalaWpisanaZEnterem)
{
    okno.show();
    const struct {
        const char *tekst;
        int skala; // 0: refused
    } przypadki[] = {{"75", 75}, {"150%", 150}, {" 10% ", 10}, {"500", 500}, {"5", 0},
                     {"600", 0}, {"abc", 0},   {"", 0},       {"%", 0}};
    for (const auto &p : przypadki) {
        // The zoom is reset to 100 before every case, so a refused case can check that the zoom
        // did not change.
        okno.FStrony->UstawSkale(100);
        komunikaty.clear();
        okno.FSkalaCombo->setEditText(QString::fromLatin1(p.tekst));
        QTest::keyClick(okno.FSkalaCombo->lineEdit(), Qt::Key_Return);
        if (p.skala) {
            EXPECT_TRUE(komunikaty.isEmpty()) << p.tekst;
            EXPECT_EQ(okno.FStrony->Skala(), p.skala) << p.tekst;
            // Accepted text is rewritten as "N%", so " 10% " ends up as "10%".
            EXPECT_EQ(okno.FSkalaCombo->currentText(), QStringLiteral("%1%").arg(p.skala));
        } else {
            // A refused entry gives exactly one error message titled "Skala". The zoom stays at
            // 100 and the typed text stays in the box for the user to correct.
            ASSERT_EQ(komunikaty.size(), 1) << p.tekst;
            EXPECT_EQ(komunikaty[0].text, QStringLiteral("Wpisz skale w zakresie od 10 do 500"));
            EXPECT_EQ(komunikaty[0].title, QStringLiteral("Skala"));
            EXPECT_EQ(komunikaty[0].icon, platform::Icon::Error);
            EXPECT_EQ(okno.FStrony->Skala(), 100) << p.tekst;
            EXPECT_EQ(okno.FSkalaCombo->currentText(), QString::fromLatin1(p.tekst));
        }
    }
    // The shown page follows the zoom: at 50 % an A4 sheet is about 397 pixels wide.
    okno.FStrony->UstawSkale(50);
    // 397 is half of the 794-pixel width of an A4 sheet at 96 dpi; the tolerance of 2 covers
    // rounding.
    EXPECT_NEAR(okno.FStrony->ObrazBiezacejStrony().width(), 397, 2);
}

// A page of one-pixel lines at the printer's resolution, as the forms' fee,
// stamp and signature boxes are drawn.
class DokumentLinii : public TDokumentWydruku {
public:
    // The document is one page whatever the printer is.
    int FormatujStrony(const QPrinter &) override { return 1; }
    int LiczbaStron() const override { return 1; }
    // Ten red vertical lines, one pixel wide, run from 1 to 3 inches down the page in printer
    // pixels.
    void RysujStrone(const TStronaDruku &s) override
    {
        platform::Canvas c(s.painter, s.dpi, s.dpi);
        c.pen() = platform::Pen{0xFF0000, 1, platform::PenStyle::Solid};
        for (int k = 0; k < 10; ++k) {
            c.moveTo(x(s.dpi, k), s.dpi);
            c.lineTo(x(s.dpi, k), 3 * s.dpi);
        }
    }
    // The lines are a third of an inch apart, starting half an inch in. At 600 dpi, k=0 gives
    // x=300 and k=9 gives 300+1800=2100.
    static int x(int dpi, int k) { return dpi / 2 + k * dpi / 3; }
};

// Every line shows in the preview at 50 %, 100 % and the whole page.
TEST_F(Podglad, CienkieLinieWidoczneWKazdejSkali)
{
    okno.resize(800, 900);
    okno.show();
    DokumentLinii linie;
    okno.FStrony->UstawDokument(&linie);
    const platform::PageGeometry g = platform::pageGeometry(platform::SharedPrinter());
    // A resolution above 300 dpi means a one-pixel line shrinks to well under one screen pixel at
    // these zooms, which is the case being tested.
    ASSERT_GT(g.dpi, 300);   // a high-resolution page scaled far down
    for (const char *skala : {"50%", "100%", "Cała strona"}) {
        okno.FSkalaCombo->setEditText(QString::fromUtf8(skala));
        okno.UstawSkale();
        const QImage obraz = okno.FStrony->ObrazBiezacejStrony();
        // s maps sheet pixels to preview pixels. Points drawn relative to the printable area are
        // shifted by g.origin to get sheet coordinates.
        const double s = double(obraz.width()) / g.paper.width();
        // The row 2 inches down lies halfway along every line.
        const int y = qRound((g.origin.y() + 2 * g.dpi) * s);
        for (int k = 0; k < 10; ++k) {
            const int x = qRound((g.origin.x() + DokumentLinii::x(g.dpi, k)) * s);
            bool widac = false;
            // The columns on either side are checked too, because rounding can shift a line by one
            // preview pixel. Pure red has qGray (255*11)/32 = 87, which is under the threshold of
            // 200.
            for (int dx = -1; dx <= 1; ++dx)
                widac = widac || qGray(obraz.pixel(qBound(0, x + dx, obraz.width() - 1), y)) < 200;
            EXPECT_TRUE(widac) << skala << " line " << k;
        }
    }
}

// The zoom typed as a person types it: the keys reach the window, which hands
// them to the box that has the focus; Enter or Tab applies the value, and a
// value out of range gives the message.
TEST_F(Podglad, SkalaWpisanaZKlawiatury)
{
    okno.show();
    okno.activateWindow();
    // Keys sent to the window reach only the focused widget once the window is active, so the test
    // waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    const struct {
        const char *klawisze;
        Qt::Key koniec;
        int skala;   // 0: refused
    } przypadki[] = {{"120", Qt::Key_Return, 120}, {"75", Qt::Key_Tab, 75}, {"5", Qt::Key_Return, 0},
                     {"600", Qt::Key_Tab, 0},     {"250%", Qt::Key_Enter, 250}, {"1", Qt::Key_Return, 0}};
    for (const auto &p : przypadki) {
        okno.FStrony->UstawSkale(100);
        komunikaty.clear();
        // The box is focused again for every case, because Tab in the previous case moved the
        // focus away.
        okno.FSkalaCombo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Ctrl+A followed by Backspace clears the box's text before the new keys are typed.
        QTest::keyClick(okno.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(okno.windowHandle(), Qt::Key_Backspace);
        for (const char *k = p.klawisze; *k; ++k)
            QTest::keyClick(okno.windowHandle(), *k);
        // Return, Tab and keypad Enter each apply the typed value. "1", "5" and "600" fall outside
        // 10 to 500 and are refused.
        QTest::keyClick(okno.windowHandle(), p.koniec);
        // Processing events lets the focus change caused by Tab, and the message it triggers,
        // happen before the checks.
        QApplication::processEvents();
        if (p.skala) {
            EXPECT_TRUE(komunikaty.isEmpty()) << p.klawisze;
            EXPECT_EQ(okno.FStrony->Skala(), p.skala) << p.klawisze;
            EXPECT_EQ(okno.FSkalaCombo->currentText(), QStringLiteral("%1%").arg(p.skala)) << p.klawisze;
        } else {
            ASSERT_EQ(komunikaty.size(), 1) << p.klawisze;
            EXPECT_EQ(komunikaty[0].text, QStringLiteral("Wpisz skale w zakresie od 10 do 500"));
            EXPECT_EQ(okno.FStrony->Skala(), 100) << p.klawisze;
        }
    }
}

// Leaving the zoom box applies the text; the window losing focus to a message
// box or the box's own list does not, so a refused zoom is reported once.
TEST_F(Podglad, SkalaPoOpuszczeniuPola)
{
    const struct {
        Qt::FocusReason powod;
        int komunikatow;
    } przypadki[] = {{Qt::TabFocusReason, 1}, {Qt::MouseFocusReason, 1}, {Qt::OtherFocusReason, 1},
                     {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0}};
    for (const auto &p : przypadki) {
        komunikaty.clear();
        okno.FSkalaCombo->setEditText(QStringLiteral("5"));
        QFocusEvent wyjscie(QEvent::FocusOut, p.powod);
        // The event goes straight to the line edit, so focus does not really move and each case
        // tests only the reason.
        QCoreApplication::sendEvent(okno.FSkalaCombo->lineEdit(), &wyjscie);
        EXPECT_EQ(komunikaty.size(), p.komunikatow) << int(p.powod);
    }
}

TEST_F(Podglad, SzerokoscStronyICalaStrona)
{
    okno.resize(800, 900);
    okno.show();
    // The viewport is measured only after the window is exposed, so the zoom presets are checked
    // against its real size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    const QSize miejsce = okno.FStrony->viewport()->size();
    // "Szerokość strony" fits the page's width into the viewport, within 30 pixels. The box then
    // shows the zoom that results as a percent.
    okno.FSkalaCombo->setCurrentIndex(okno.FSkalaCombo->findText(QStringLiteral("Szerokość strony")));
    okno.UstawSkale();
    QImage obraz = okno.FStrony->ObrazBiezacejStrony();
    EXPECT_LE(obraz.width(), miejsce.width());
    EXPECT_GE(obraz.width(), miejsce.width() - 30);
    EXPECT_EQ(okno.FSkalaCombo->currentText(), QStringLiteral("%1%").arg(okno.FStrony->Skala()));

    // "Cała strona" fits the whole page; its height is the side that must nearly fill the
    // viewport.
    okno.FSkalaCombo->setCurrentIndex(okno.FSkalaCombo->findText(QStringLiteral("Cała strona")));
    okno.UstawSkale();
    obraz = okno.FStrony->ObrazBiezacejStrony();
    EXPECT_LE(obraz.width(), miejsce.width());
    EXPECT_LE(obraz.height(), miejsce.height());
    EXPECT_GE(obraz.height(), miejsce.height() - 30);
}

// Pages printed when the range is chosen while page 3 of 5 is shown. zakres is the code the range
// dialog records for the chosen option.
struct Zakres {
    const char *nazwa;
    QRadioButton *TFormPostepWydruku::*radio;
    int zakres;
    QList<int> strony; // printed, on page 3 of 5
};
// googletest prints parameters with this function instead of dumping the bytes of a struct that
// holds member pointers.
inline void PrintTo(const Zakres &, std::ostream *os) { *os << "(case)"; }


// Reuses Podglad's SetUp and TearDown, with a range case as the parameter.
class PodgladZakres : public Podglad, public ::testing::WithParamInterface<Zakres> {};

TEST_P(PodgladZakres, DrukujeWybraneStrony)
{
    const Zakres z = GetParam();
    okno.NastepnaStrona();
    okno.NastepnaStrona();
    ASSERT_EQ(okno.FStrony->BiezacaStrona(), 3);
    // The record is cleared so that it holds only the pages painted by printing, not the preview's
    // own paints.
    dokument.rysowane.clear();
    // The answer is queued first, because the click blocks in the dialog's modal loop.
    wybierzZakres(z.radio);
    okno.FDrukujButton->click();
    EXPECT_EQ(okno.FOknoZakresu->Zakres, z.zakres);
    EXPECT_EQ(dokument.rysowane, z.strony);
    EXPECT_FALSE(dokument.ostatnia.podglad);
    // Each printed page becomes one PDF page, and pdftotext of page i must show the i-th printed
    // page's "Strona n".
    ASSERT_EQ(testy::liczbaStronPdf(wydruk()), z.strony.size());
    for (int i = 0; i < z.strony.size(); ++i)
        EXPECT_TRUE(testy::pdftotext(wydruk(), i + 1, i + 1).contains(QStringLiteral("Strona %1").arg(z.strony[i])));
    EXPECT_TRUE(komunikaty.isEmpty());
}

// Codes 1, 2 and 3 stand for all pages, the current page (page 3 only), and from the current page
// on (3 to 5).
INSTANTIATE_TEST_SUITE_P(Zakresy, PodgladZakres,
                         ::testing::Values(Zakres{"Wszystkie", &TFormPostepWydruku::FWszystkieRadio, 1, {1, 2, 3, 4, 5}},
                                           Zakres{"Biezaca", &TFormPostepWydruku::FBiezacaRadio, 2, {3}},
                                           Zakres{"OdBiezacej", &TFormPostepWydruku::FOdBiezacejRadio, 3, {3, 4, 5}}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

TEST_F(Podglad, AnulowanyZakresNicNieDrukujeAWyborZostaje)
{
    dokument.rysowane.clear();
    // Cancel is clicked instead of Print. Nothing is painted and the PDF file is never created.
    wybierzZakres(&TFormPostepWydruku::FBiezacaRadio, false);
    okno.FDrukujButton->click();
    EXPECT_TRUE(dokument.rysowane.isEmpty());
    EXPECT_FALSE(QFile::exists(wydruk()));
    // The dialog is made once: its choice is still there next time.
    EXPECT_TRUE(okno.FOknoZakresu->FBiezacaRadio->isChecked());
}

TEST_F(Podglad, DrukujBezNadawcyDrukujeWszystkoBezPytania)
{
    dokument.rysowane.clear();
    // With false, no range dialog is shown, since no timer here would answer it, and all five
    // pages are printed.
    okno.Drukuj(false);
    EXPECT_EQ(dokument.rysowane, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(testy::liczbaStronPdf(wydruk()), 5);
}

TEST_F(Podglad, PrzyciskPdfTylkoZDokumentemTekstowym)
{
    okno.show();
    // The PDF button is hidden until EdytorPDF is set. Its visibility is decided when the window
    // is shown, hence the hide and show.
    EXPECT_FALSE(okno.FZapiszPDFButton->isVisible());
    okno.hide();
    okno.EdytorPDF = &dokument;
    okno.show();
    EXPECT_TRUE(okno.FZapiszPDFButton->isVisible());
    // The file chooser is replaced, so the click saves straight to lista.pdf. The save then opens
    // the file once through the recording handler.
    okno.WybierzPlikPDF = [this](QWidget *) { return dir.filePath(QStringLiteral("lista.pdf")); };
    okno.FZapiszPDFButton->click();
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(testy::liczbaStronPdf(dir.filePath(QStringLiteral("lista.pdf"))), 5);
}

struct StronyPdf {
    int stron;
    bool poziomo;
};
// Gives googletest a fixed name to print for these parameters instead of their raw bytes.
inline void PrintTo(const StronyPdf &, std::ostream *os) { *os << "(case)"; }


class PodgladPdf : public Podglad, public ::testing::WithParamInterface<StronyPdf> {};

// The PDF's pages follow the shared printer's orientation; the text area is the
// page less the 20/10/5/10 mm margins; more than one page gets the page labels.
TEST_P(PodgladPdf, StronyEtykietyIObszar)
{
    const StronyPdf p = GetParam();
    testy::DokumentTestowy tekst(p.stron);
    okno.EdytorPDF = &tekst;
    platform::SharedPrinter().setPageOrientation(p.poziomo ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QString plik = dir.filePath(QStringLiteral("lista.pdf"));
    // The call returns the written path. With false, nothing is opened afterwards.
    EXPECT_EQ(okno.ZapiszPDF(plik, false), plik);
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(tekst.obszarDpi, 96);
    // The area is 793 by 1123 pixels at 96 dpi, less the margins. Across, 20 + 5 = 25 mm is
    // 25*96/25.4 = 94.5, which rounds to 95 pixels. Down, 10 + 10 = 20 mm is 75.6, which rounds to
    // 76. Landscape swaps the sheet's sides.
    EXPECT_EQ(tekst.obszar, p.poziomo ? QSize(1123 - 95, 793 - 76) : QSize(793 - 95, 1123 - 76));
    EXPECT_EQ(testy::liczbaStronPdf(plik), p.stron);
    const QSizeF s = testy::rozmiarStronyPdf(plik);
    EXPECT_EQ(s.width() > s.height(), p.poziomo);
    for (int n = 1; n <= p.stron; ++n) {
        const QString t = testy::pdftotext(plik, n, n);
        EXPECT_TRUE(t.contains(QStringLiteral("Tekst strony %1 zażółć").arg(n)));
        // Page labels "-- Strona n z N --" appear only when there is more than one page. The next
        // check makes sure a single page has none at all.
        EXPECT_EQ(t.contains(QStringLiteral("-- Strona %1 z %2 --").arg(n).arg(p.stron)), p.stron > 1);
        EXPECT_FALSE(t.contains(QStringLiteral("-- Strona")) && p.stron == 1);
    }
}

// The test names become "1Poziomo", "2Poziomo" and "3Pionowo".
INSTANTIATE_TEST_SUITE_P(Pdf, PodgladPdf,
                         ::testing::Values(StronyPdf{1, true}, StronyPdf{2, true}, StronyPdf{3, false}),
                         [](const auto &i) {
                             return std::to_string(i.param.stron) + (i.param.poziomo ? "Poziomo" : "Pionowo");
                         });

TEST_F(Podglad, PdfNieDoZapisaniaZgloszony)
{
    okno.EdytorPDF = &dokument;
    const QString plik = dir.filePath(QStringLiteral("brak/lista.pdf"));
    // The folder "brak" does not exist, so saving returns an empty path. Even with true, nothing
    // is opened, and exactly one message names the folder with native separators.
    EXPECT_TRUE(okno.ZapiszPDF(plik, true).isEmpty());
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(komunikaty[0].text, QStringLiteral("Wystąpił błąd z tworzeniem pliku PDF\nFolder %1 nie istnieje.")
                                      .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("brak")))));
    EXPECT_TRUE(otwarte.isEmpty());
}

// Every showing starts at the top left of the first page, however the one
// before was zoomed and scrolled; "Pierwsza" and a page change show the top
// of the page. (A one-page list after a scrolled preview looked empty.)
TEST_F(Podglad, KazdyPokazOdGornegoLewegoRoguPierwszejStrony)
{
    QScrollBar *poziomy = okno.FStrony->horizontalScrollBar();
    QScrollBar *pionowy = okno.FStrony->verticalScrollBar();
    struct Polozenie {
        // The value -1 marks a position that was never read, so a callback that did not run fails
        // the checks below.
        int x = -1, y = -1, maxX = -1, maxY = -1;
    };
    auto polozenie = [&] { return Polozenie{poziomy->value(), pionowy->value(), poziomy->maximum(), pionowy->maximum()}; };

    Polozenie poPrzewinieciu;
    // The lambda runs while PokazDokument on the next line shows the window. reject closes that
    // showing so PokazDokument returns.
    testy::przyOknie(&okno, [&] {
        okno.NastepnaStrona();
        okno.FSkalaCombo->setEditText(QStringLiteral("200%"));
        okno.UstawSkale();
        // Events are processed so the scroll bars take their 200 % ranges before they are moved to
        // the end.
        QApplication::processEvents();
        poziomy->setValue(poziomy->maximum());
        pionowy->setValue(pionowy->maximum());
        poPrzewinieciu = polozenie();
        okno.reject();
    });
    okno.PokazDokument(dokument);
    // Only a first showing that was really scrolled makes the later zero positions mean anything.
    ASSERT_GT(poPrzewinieciu.x, 0);
    ASSERT_GT(poPrzewinieciu.y, 0);

    testy::DokumentTestowy jednaStrona(1);
    Polozenie naPoczatku;
    QString etykieta;
    testy::przyOknie(&okno, [&] {
        QApplication::processEvents();
        naPoczatku = polozenie();
        etykieta = okno.FStronaLabel->text();
        okno.reject();
    });
    okno.PokazDokument(jednaStrona);
    EXPECT_EQ(etykieta, QStringLiteral("1 z 1"));
    // A vertical maximum above zero shows the 200 % zoom was kept, so y = 0 comes from a reset and
    // not from a page that fits the window.
    EXPECT_GT(naPoczatku.maxY, 0);   // still 200 %: the page is larger than the window
    EXPECT_EQ(naPoczatku.x, 0);
    EXPECT_EQ(naPoczatku.y, 0);

    // Paging in a shown preview, each time from the foot of the page.
    okno.FStrony->UstawDokument(&dokument);
    okno.PierwszaStrona();
    okno.show();
    QApplication::processEvents();
    const struct {
        QPushButton *TfrmPreview::*przycisk;
        const char *etykieta;
    } kroki[] = {{&TfrmPreview::FNastepnaButton, "2 z 5"}, {&TfrmPreview::FOstatniaButton, "5 z 5"},
                 {&TfrmPreview::FPoprzedniaButton, "4 z 5"}, {&TfrmPreview::FPierwszaButton, "1 z 5"},
                 {&TfrmPreview::FPierwszaButton, "1 z 5"}};
    for (const auto &k : kroki) {
        pionowy->setValue(pionowy->maximum());
        // Each step starts scrolled to the foot of the page. Pierwsza is clicked twice, so even
        // staying on page 1 must scroll back to the top.
        ASSERT_GT(pionowy->value(), 0) << k.etykieta;
        (okno.*k.przycisk)->click();
        EXPECT_EQ(okno.FStronaLabel->text(), QString::fromUtf8(k.etykieta));
        EXPECT_EQ(pionowy->value(), 0) << k.etykieta;
    }
    okno.hide();
}

// A document that goes away leaves the preview empty instead of dangling.
TEST(PodgladDokument, UsunietyDokumentZnikaZPodgladu)
{
    // The window is created outside the block, so it outlives the document made inside it.
    TfrmPreview okno;
    {
        testy::DokumentTestowy dokument(2);
        okno.FStrony->UstawDokument(&dokument);
        okno.PierwszaStrona();
        EXPECT_EQ(okno.FStronaLabel->text(), QStringLiteral("1 z 2"));
    }
    // After the document is destroyed, the view holds no document. Paging then leaves the label at
    // "1 z 0" and the page image empty.
    EXPECT_EQ(okno.FStrony->Dokument(), nullptr);
    okno.NastepnaStrona();
    EXPECT_EQ(okno.FStronaLabel->text(), QStringLiteral("1 z 0"));
    EXPECT_TRUE(okno.FStrony->ObrazBiezacejStrony().isNull());
}

} // namespace

namespace {

// The buttons of the bar stay where they are while the page label goes from
// "1 z N" to "N z N", and the label shows its whole text on every page.
TEST(PodgladPasek, PrzyciskiNieSkaczaPrzyZmianieStrony)
{
    // Going from page 1 to N, the page label gains one digit with 12 pages and two digits with 120
    // pages, so its text widens.
    for (const int stron : {12, 120}) {
        SCOPED_TRACE(stron);
        testy::DokumentTestowy dokument{stron};
        TfrmPreview okno;
        okno.FStrony->UstawDokument(&dokument);
        okno.PierwszaStrona();
        okno.show();
        QApplication::processEvents();
        // The x positions of these widgets on the first page are the reference for every later
        // page.
        const QList<QWidget *> pasek{okno.FSkalaCombo,     okno.FPierwszaButton, okno.FPoprzedniaButton,
                                     okno.FNastepnaButton, okno.FOstatniaButton, okno.FDrukujButton};
        auto polozenia = [&] {
            QList<int> x;
            for (QWidget *w : pasek)
                x << w->x();
            return x;
        };
        const QList<int> naPierwszej = polozenia();
        // Failing pages are collected instead of checked one by one, so a single failure lists
        // every page where the check failed.
        QStringList przesuniete, obciete; // pages where the buttons moved, where the label's text was cut
        for (int strona = 1; strona <= stron; ++strona) {
            ASSERT_EQ(okno.FStronaLabel->text(), QStringLiteral("%1 z %2").arg(strona).arg(stron));
            if (polozenia() != naPierwszej)
                przesuniete << okno.FStronaLabel->text();
            // The label's text is cut when it needs more horizontal advance in the label's font
            // than the label's content width.
            if (okno.FStronaLabel->contentsRect().width()
                < okno.FStronaLabel->fontMetrics().horizontalAdvance(okno.FStronaLabel->text()))
                obciete << okno.FStronaLabel->text();
            okno.FNastepnaButton->click();
            // Events are processed so the layout settles after the label changes, before the next
            // measurement.
            QApplication::processEvents();
        }
        EXPECT_EQ(przesuniete, QStringList()) << "x on the first page: " << ::testing::PrintToString(naPierwszej)
                                              << ", on the last: " << ::testing::PrintToString(polozenia());
        EXPECT_EQ(obciete, QStringList());
        // Each window is hidden before the loop creates the next one.
        okno.hide();
    }
}

} // namespace
