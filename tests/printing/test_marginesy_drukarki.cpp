// Printers leave margins they cannot print on. Every layout printed through a
// PDF-format printer laid out as a printer's page (margins set, full page off)
// is read back with pdftotext -bbox and compared with the same job on a page
// without margins, where the PDF puts it: where one shift of the whole page
// brings every word of the PDF inside the printable area, every word reaches
// it; otherwise at least as many as the best such shift keeps. A form that
// fits the printable area reaches it whole.
#include "FormTestUtil.h"

#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "store/Faktura.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/StronyPoziome.h"
#include "tests/support/Zlecenia.h"

#include <QImage>
#include <QMap>
#include <QtMath>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Rodzaj { Krotki, TrzyKrotkie, Zwykly2, Zwykly4, PolA4, Podatkowy, Zus, Recepta1, Recepty3, Lista };

struct Przypadek {
    const char *nazwa;
    Rodzaj rodzaj;
    QMarginsF mm;   // the printer's margins: left, top, right, bottom
    // Words that stand at the form's edges and must be printed as often as the
    // job without margins prints them (the layout fits the printable area);
    // "*" all the job's words.
    QStringList cale;
};
inline void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.nazwa; }

const QMarginsF kWszedzie42(4.2, 4.2, 4.2, 4.2);
const QMarginsF kGoraDol127(6.35, 12.7, 6.35, 12.7);
// Wide and unequal: a page larger than what the printer reaches on every side but one.
const QMarginsF kNierowne(20, 30, 5, 10);
// The short form's lowest parts: the fee boxes, the stamp box's date, the
// stub's fee and its "opłata" line, the fee caption.
const QStringList kDolKrotkiego = {QStringLiteral("12,5"), QStringLiteral("opłata"), QStringLiteral("Opłata"),
                                   QStringLiteral("14-03-2025"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("5")};

std::unique_ptr<TDokumentWydruku> dokument(Rodzaj r)
{
    gWPSkrocony3Potwierdzenia = r == Rodzaj::TrzyKrotkie;
    gWP4Potwierdzenia = r == Rodzaj::Zwykly4;
    gWP4PolA4 = r == Rodzaj::PolA4;
    if (r == Rodzaj::Lista)
        return testy::raportListy(QStringLiteral("Żółta Łąka"), 90);
    auto zadanie = std::make_unique<TFormPrzelew>();
    if (r == Rodzaj::Recepta1 || r == Rodzaj::Recepty3) {
        const int n = r == Rodzaj::Recepta1 ? 1 : 3;
        zadanie->RamkaRecepty = zadanie->DrukujDaneSwiadczeniodawcy = zadanie->DrukujDaneLekarza = true;
        for (int i = 1; i <= n; ++i)
            zadanie->ListaRecept.push_back(testy::recepta(i));
        zadanie->ReceptNaStronie = n;
        zadanie->LiczbaStronRecept = 1;
        zadanie->DodajPrzelew(testy::podatkowy(), true);
        return zadanie;
    }
    _PrzelewDane d = r == Rodzaj::Podatkowy ? testy::podatkowy()
                     : r == Rodzaj::Zus     ? testy::skladki()
                                            : testy::przelew(1, r == Rodzaj::Krotki || r == Rodzaj::TrzyKrotkie ? 1 : 0);
    d.oplata = QStringLiteral("12,5");
    d.PokazDateW = true;
    zadanie->DodajPrzelew(d, true);
    return zadanie;
}

// A printer's page with these margins, for the layout's job.
void ustaw(QPrinter &drukarka, Rodzaj r, const QMarginsF &mm)
{
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setPageSize(QPageSize(QPageSize::A4));
    // The margins are the standing sheet's, as a printer reports them.
    drukarka.setPageOrientation(QPageLayout::Portrait);
    drukarka.setFullPage(false);
    drukarka.setPageMargins(mm, QPageLayout::Millimeter);
    if (r == Rodzaj::Recepta1 || r == Rodzaj::Recepty3)
        drukarka.setPageOrientation(QPageLayout::Landscape);
}

// The job printed on a printer with these margins: its first page (the
// list report: all its pages).
QString drukuj(Rodzaj r, const QMarginsF &mm, const QString &plik)
{
    std::unique_ptr<TDokumentWydruku> dok = dokument(r);
    QPrinter drukarka(QPrinter::HighResolution);
    ustaw(drukarka, r, mm);
    drukarka.setOutputFileName(plik);
    const int stron = dok->FormatujStrony(drukarka);
    if (stron < 1 || !DrukujStrony(*dok, drukarka, 1, r == Rodzaj::Lista ? stron : 1, QStringLiteral("Wydruk")))
        return {};
    return plik;
}

// The page's printable area in pixels of 96 dpi (as formtest::slowaPdf gives
// the words), on the sheet of the word's page. The printer's margins are those
// of the standing sheet; a landscape page lies on it turned a quarter turn
// counter-clockwise, so its left margin is the sheet's bottom one, its top the
// sheet's left one and so on.
bool wObszarze(const formtest::SlowoPdf &s, const QMarginsF &mm, const QSizeF &arkusz, double zapas)
{
    const double k = 96 / 25.4;
    const QMarginsF m = arkusz.width() > arkusz.height() ? QMarginsF(mm.bottom(), mm.left(), mm.top(), mm.right()) : mm;
    return s.xMin >= m.left() * k - zapas && s.yMin >= m.top() * k - zapas
           && s.xMax <= arkusz.width() - m.right() * k + zapas && s.yMax <= arkusz.height() - m.bottom() * k + zapas;
}

// The page label of a report differs when the report takes more pages.
bool etykietaStrony(const QString &t)
{
    static const QRegularExpression wzor(QStringLiteral("^(--|Strona|z|\\d+)$"));
    return wzor.match(t).hasMatch();
}

class MarginesyDrukarki : public ::testing::TestWithParam<Przypadek> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir)); }
    QTemporaryDir dir;
    formtest::Ustawienia ustawienia;
};

TEST_P(MarginesyDrukarki, CoMiesciSieWObszarzeDrukuTrafiaNaPapier)
{
    const Przypadek p = GetParam();
    const QString wzor = drukuj(p.rodzaj, {}, dir.filePath(QStringLiteral("bez_marginesow.pdf")));
    const QString druk = drukuj(p.rodzaj, p.mm, dir.filePath(QStringLiteral("drukarka.pdf")));
    ASSERT_FALSE(wzor.isEmpty());
    ASSERT_FALSE(druk.isEmpty());
    const QSizeF arkusz = testy::rozmiarStronyPdf(druk) * (96.0 / 72.0);
    ASSERT_GT(arkusz.width(), 0);

    // Words (text and count) inside the printable area: strictly on the page
    // without margins, within a quarter millimetre on the printer's page.
    auto policz = [&](const QString &plik, bool wszystkie, double zapas) {
        QMap<QString, int> n;
        for (const formtest::SlowoPdf &s : formtest::slowaPdf(plik))
            if ((wszystkie || wObszarze(s, p.mm, arkusz, zapas)) && !(p.rodzaj == Rodzaj::Lista && etykietaStrony(s.tekst)))
                ++n[s.tekst];
        return n;
    };
    const QMap<QString, int> calyWzor = policz(wzor, true, 0);
    const QMap<QString, int> naPapierze = policz(druk, false, 1.0);
    ASSERT_GT(calyWzor.size(), 5) << "no text read from the page without margins";

    // The most words of the page without margins that one shift brings inside the printable area.
    const double k = 96 / 25.4;
    const QMarginsF m = arkusz.width() > arkusz.height() ? QMarginsF(p.mm.bottom(), p.mm.left(), p.mm.top(), p.mm.right()) : p.mm;
    const QRectF obszar(QPointF(m.left() * k, m.top() * k), QPointF(arkusz.width() - m.right() * k, arkusz.height() - m.bottom() * k));
    std::vector<QRectF> pola;
    int wszystkich = 0;
    for (const formtest::SlowoPdf &s : formtest::slowaPdf(wzor))
        if (!(p.rodzaj == Rodzaj::Lista && etykietaStrony(s.tekst))) {
            pola.push_back(QRectF(QPointF(s.xMin, s.yMin), QPointF(s.xMax, s.yMax)));
            ++wszystkich;
        }
    const int najwiecej = testy::NajwiecejPoPrzesunieciu(pola, obszar);
    int zWzoru = 0;
    for (auto it = naPapierze.cbegin(); it != naPapierze.cend(); ++it)
        zWzoru += qMin(it.value(), calyWzor.value(it.key()));
    if (najwiecej == wszystkich && p.rodzaj != Rodzaj::Lista) {
        for (auto it = calyWzor.cbegin(); it != calyWzor.cend(); ++it)
            EXPECT_EQ(naPapierze.value(it.key()), it.value()) << '"' << it.key().toStdString() << "\" not on paper";
    } else {
        EXPECT_GE(zWzoru, najwiecej) << "fewer words on paper than one shift of the page keeps";
    }
    const bool wszystko = p.cale == QStringList{QStringLiteral("*")};
    for (auto it = calyWzor.cbegin(); it != calyWzor.cend(); ++it)
        if (wszystko || p.cale.contains(it.key()))
            EXPECT_EQ(naPapierze.value(it.key()), it.value()) << '"' << it.key().toStdString() << "\" not printed whole";
}

// The preview shows the page as the printer prints it: the form where the
// printer puts it and nothing where the printer prints nothing.
TEST_P(MarginesyDrukarki, PodgladPokazujeToCoDrukarka)
{
    const Przypadek p = GetParam();
    std::unique_ptr<TDokumentWydruku> dok = dokument(p.rodzaj);
    QPrinter drukarka(QPrinter::HighResolution);
    ustaw(drukarka, p.rodzaj, p.mm);
    drukarka.setOutputFileName(dir.filePath(QStringLiteral("podglad.pdf")));
    ASSERT_GE(dok->FormatujStrony(drukarka), 1);
    const auto orientacja = dok->OrientacjaStrony(1);
    const platform::PageGeometry g =
        orientacja ? platform::pageGeometry(drukarka, *orientacja) : platform::pageGeometry(drukarka);
    const int szerokosc = 600;
    const QImage obraz = ObrazStrony(*dok, drukarka, 1, szerokosc).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(obraz.isNull());
    // The printable area in the picture, from the printer's margins (turned
    // with a landscape page); a pixel the area's edge crosses may show part of the page.
    const bool poziomo = g.paper.width() > g.paper.height();
    const QMarginsF m = poziomo ? QMarginsF(p.mm.bottom(), p.mm.left(), p.mm.top(), p.mm.right()) : p.mm;
    const double k = double(szerokosc) / (poziomo ? 297.0 : 210.0);
    const QRectF druk(QPointF(m.left() * k, m.top() * k),
                      QPointF(obraz.width() - m.right() * k, obraz.height() - m.bottom() * k));
    int poza = 0, wewnatrz = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if ((obraz.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++(druk.intersects(QRectF(x, y, 1, 1)) ? wewnatrz : poza);
    EXPECT_EQ(poza, 0) << "drawn where the printer prints nothing";
    EXPECT_GT(wewnatrz, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Uklady, MarginesyDrukarki,
    ::testing::Values(
        Przypadek{"Krotki42", Rodzaj::Krotki, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Krotki127", Rodzaj::Krotki, kGoraDol127, kDolKrotkiego},
        Przypadek{"TrzyKrotkie42", Rodzaj::TrzyKrotkie, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"TrzyKrotkie127", Rodzaj::TrzyKrotkie, kGoraDol127, {}},
        Przypadek{"Zwykly2Kopie42", Rodzaj::Zwykly2, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Zwykly2Kopie127", Rodzaj::Zwykly2, kGoraDol127, {QStringLiteral("*")}},
        Przypadek{"Zwykly4Kopie42", Rodzaj::Zwykly4, kWszedzie42, {}},
        Przypadek{"Zwykly4Kopie127", Rodzaj::Zwykly4, kGoraDol127, {}},
        Przypadek{"PolA4_42", Rodzaj::PolA4, kWszedzie42, {}},
        Przypadek{"PolA4_127", Rodzaj::PolA4, kGoraDol127, {}},
        Przypadek{"Podatkowy42", Rodzaj::Podatkowy, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Podatkowy127", Rodzaj::Podatkowy, kGoraDol127, {QStringLiteral("*")}},
        Przypadek{"Zus42", Rodzaj::Zus, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Zus127", Rodzaj::Zus, kGoraDol127, {QStringLiteral("*")}},
        Przypadek{"Recepta1_42", Rodzaj::Recepta1, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Recepta1_127", Rodzaj::Recepta1, kGoraDol127, {}},
        Przypadek{"Recepty3_42", Rodzaj::Recepty3, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Recepty3_127", Rodzaj::Recepty3, kGoraDol127, {}},
        Przypadek{"Lista42", Rodzaj::Lista, kWszedzie42, {QStringLiteral("*")}},
        Przypadek{"Lista127", Rodzaj::Lista, kGoraDol127, {QStringLiteral("*")}},
        Przypadek{"KrotkiNierowne", Rodzaj::Krotki, kNierowne, {}},
        Przypadek{"TrzyKrotkieNierowne", Rodzaj::TrzyKrotkie, kNierowne, {}},
        Przypadek{"Zwykly2KopieNierowne", Rodzaj::Zwykly2, kNierowne, {}},
        Przypadek{"Zwykly4KopieNierowne", Rodzaj::Zwykly4, kNierowne, {}},
        Przypadek{"PolA4Nierowne", Rodzaj::PolA4, kNierowne, {}},
        Przypadek{"PodatkowyNierowne", Rodzaj::Podatkowy, kNierowne, {}},
        Przypadek{"ZusNierowne", Rodzaj::Zus, kNierowne, {}},
        Przypadek{"Recepta1Nierowne", Rodzaj::Recepta1, kNierowne, {QStringLiteral("*")}},
        Przypadek{"Recepty3Nierowne", Rodzaj::Recepty3, kNierowne, {}},
        Przypadek{"ListaNierowne", Rodzaj::Lista, kNierowne, {QStringLiteral("*")}}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// The receipt of a long prescription job keeps its 10 mm from the sheet's
// edges, and on a printer that leaves more it keeps inside what the printer
// reaches: every prescription's number and the closing line are printed.
TEST(PokwitowanieRecept, CaleWObszarzeDrukarki)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
    QPrinter &drukarka = platform::SharedPrinter();
    formtest::DrukarkaPrzywracana przywroc{drukarka};
    const QString pdf = dir.filePath(QStringLiteral("pokwitowanie.pdf"));
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(pdf);
    drukarka.setFullPage(false);
    // 16 mm all round: well over the receipt's own 10 mm, whichever way the page is turned.
    drukarka.setPageMargins(QMarginsF(16, 16, 16, 16), QPageLayout::Millimeter);
    TFormPrzelew zadanie;
    const int ile = 300;
    for (int i = 1; i <= ile; ++i)
        zadanie.ListaRecept.push_back({QStringLiteral("NR%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("0612345"),
                                       QStringLiteral("Przychodnia"), {}, {}, QStringLiteral("1234567"),
                                       QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("80010112345")});
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    QTimer::singleShot(0, [] { OknoPodgladu().reject(); });
    zadanie.PrzygotujRecepty(3);
    ASSERT_TRUE(DrukujStrony(zadanie, drukarka, zadanie.LiczbaStronRecept + 1, zadanie.LiczbaStron(),
                             QStringLiteral("Wydruk")));
    // The standing sheet's margins (wObszarze turns them for the landscape page).
    const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Millimeter);
    const QSizeF arkusz = testy::rozmiarStronyPdf(pdf) * (96.0 / 72.0);
    QStringList numery;
    int zamkniecie = 0;
    for (const formtest::SlowoPdf &s : formtest::slowaPdf(pdf)) {
        if (!wObszarze(s, mm, arkusz, 1.0))
            continue;
        if (s.tekst.startsWith(QStringLiteral("NR")))
            numery << s.tekst;
        zamkniecie += s.tekst == QStringLiteral("otrzymał(e/a)m");
    }
    EXPECT_EQ(numery.size(), ile);
    EXPECT_TRUE(numery.contains(QStringLiteral("NR%1").arg(ile, 6, 10, QLatin1Char('0'))));
    EXPECT_EQ(zamkniecie, 1);
}

} // namespace
