#include "FormTestUtil.h"
#include "printing/Blankiet.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "printing/PreviewFrm.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Otwarte.h"
#include "tests/support/StronyPoziome.h"
#include "tests/support/Zlecenia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr platform::ColorRef Pierwsza = 0xB7C8FC, Dalsze = 0xC1DCF7, Podatkowy = 0xB1B5F5, DolnyZUS = 0xE1E2E3;

// Settings of the copies, put back after each test.
class ZadanieDruku : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
        zadanie.ListaRecept.clear();
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(wydruk());
        drukarka.setPageOrientation(QPageLayout::Portrait);
    }
    QString wydruk() const { return dir.filePath(QStringLiteral("wydruk.pdf")); }

    // Page n of the job as it is painted, on a whole A4 sheet at 150 dpi; the
    // sheet turned as the editors turn the printer for the job's last order.
    QImage strona(int n)
    {
        return strona(n, UkladCzteryLubPolA4() && !zadanie.ListaPrzelewow.empty()
                             && zadanie.ListaPrzelewow.back().skrocony == 0);
    }
    QImage strona(int n, bool poziomo)
    {
        const int dpi = 150;
        QImage img(A4Szerokosc(dpi, poziomo), A4Wysokosc(dpi, poziomo), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TStronaDruku s;
        s.painter = &p;
        s.numer = n;
        s.dpi = dpi;
        s.strona = s.obszarDruku = img.rect();
        zadanie.FormatujStrony(platform::SharedPrinter());
        zadanie.RysujStrone(s);
        return img;
    }
    static int ile(const QImage &img, platform::ColorRef kolor)
    {
        const QRgb szukany = platform::toQColor(kolor).rgb();
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb *linia = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                n += (linia[x] & 0xFFFFFF) == (szukany & 0xFFFFFF);
        }
        return n;
    }

    QTemporaryDir dir;
    TFormPrzelew zadanie;
    formtest::Ustawienia zachowane;
};

// Orientation of each page of a PDF from pdfinfo: true for landscape.
QList<bool> PoziomeStrony(const QString &plik)
{
    const int stron = testy::liczbaStronPdf(plik);
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                      QStringLiteral("-l"), QString::number(stron), plik});
    QList<bool> wynik;
    static const QRegularExpression re(QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([\\d.]+) x ([\\d.]+)"),
                                       QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        wynik << (m.captured(1).toDouble() > m.captured(2).toDouble());
    }
    return wynik;
}

// A job mixing short and standard forms: every page is turned for its own
// order, on the printer and in the PDF, and carries that order only.
TEST_F(ZadanieDruku, MieszaneZadanieKazdaStronaDlaSwojegoZlecenia)
{
    gWP4PolA4 = true;
    const int skrocone[] = {1, 0, 1};
    for (int i = 0; i < 3; ++i)
        zadanie.DodajPrzelew(testy::przelew(i + 1, skrocone[i]), i == 0);
    platform::SharedPrinter().setPageOrientation(QPageLayout::Portrait);
    zadanie.Pokaz(true);
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);   // put back
    const QString pdf = dir.filePath(QStringLiteral("eksport.pdf"));
    const platform::OpenHandler poprzedni = platform::setOpenHandler([](const QString &) { return true; });
    const bool zapisany = zadanie.EksportPDF(pdf, true, true);
    platform::setOpenHandler(poprzedni);
    ASSERT_TRUE(zapisany);
    for (const QString &plik : {wydruk(), pdf}) {
        EXPECT_EQ(PoziomeStrony(plik), (QList<bool>{false, true, false})) << plik.toStdString();
        for (int n = 1; n <= 3; ++n) {
            const QString tekst = testy::pdftotext(plik, n, n);
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(tekst.contains(testy::przelew(k).odbiorca), k == n) << plik.toStdString() << " page " << n;
        }
    }
    // The preview shows each page turned as it prints.
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&zadanie);
    for (int n = 1; n <= 3; ++n) {
        okno.FStrony->PrzejdzDo(n);
        const QImage obraz = okno.FStrony->ObrazBiezacejStrony();
        EXPECT_EQ(obraz.width() > obraz.height(), skrocone[n - 1] == 0) << n;
    }
}

// Three short forms a sheet: the date stays inside its small stamp box (and
// the stub's circle) on every copy.
TEST_F(ZadanieDruku, DataWPoluPieczeciTrzechKrotkich)
{
    gWPSkrocony3Potwierdzenia = true;
    _PrzelewDane d = testy::przelew(1, 1);
    d.PokazDateW = false;
    zadanie.DodajPrzelew(d, true);
    const QImage bez = strona(1, false);
    d.PokazDateW = true;
    zadanie.DodajPrzelew(d, true);
    const QImage z = strona(1, false);
    ASSERT_EQ(bez.size(), z.size());
    const int dpi = 150;
    UkladPrzelewu::Parametry par;
    par.kopia = 1;
    par.krotki = true;
    par.dpi = dpi;
    QVector<Prostokat> pola;
    // The copies as the page draws them: the full sheet, two thirds and one third high.
    for (const auto &[kopia, wysokosc] : {std::pair{1, z.height()}, {2, (z.height() / 3) * 2}, {3, z.height() / 3}}) {
        par.kopia = kopia;
        par.wysokosc = wysokosc;
        par.trzecia = (z.height() - platform::mulDiv(1, 5, 127)) / 3.0;
        const UkladPrzelewu g(d, par);
        pola << g.PolePieczeci() << g.OdcinekKolko();
    }
    int roznych = 0, poza = 0;
    for (int y = 0; y < z.height(); ++y)
        for (int x = 0; x < z.width(); ++x) {
            if (z.pixel(x, y) == bez.pixel(x, y))
                continue;
            ++roznych;
            bool wPolu = false;
            for (const Prostokat &p : pola)
                wPolu = wPolu || (x >= p.left && x < p.right && y >= p.top && y < p.bottom);
            poza += !wPolu;
        }
    EXPECT_GT(roznych, 100);
    EXPECT_EQ(poza, 0);
}

// Title barcodes on the printer page stay above the next row's caption and
// inside the frame.
TEST_F(ZadanieDruku, KodyTytuluNieWchodzaNaPodpisyIRamke)
{
    zadanie.DodajPrzelew(testy::przelew(1), true);
    const QImage tekst = strona(1, false);
    gTytul1JakoBarCode = true;
    const QImage kod1 = strona(1, false);
    gTytul1JakoBarCode = false;
    gTytul2JakoBarCode = true;
    const QImage kod2 = strona(1, false);
    gTytul2JakoBarCode = false;
    UkladPrzelewu::Parametry par;
    par.dpi = 150;
    const UkladPrzelewu g(testy::przelew(1), par);
    auto roznych = [&](const QImage &kody, int gora, int dol) {
        int n = 0;
        for (int y = gora; y < dol; ++y)
            for (int x = g.L; x < g.R; ++x)
                n += kody.pixel(x, y) != tekst.pixel(x, y);
        return n;
    };
    // The barcodes are there.
    EXPECT_GT(roznych(kod1, g.GoraWiersza(7) - g.m(3), g.GoraWiersza(8)), 1000);
    EXPECT_GT(roznych(kod2, g.GoraWiersza(8) - g.m(3), g.DolWiersza(8)), 1000);
    // Line 1's bars end above the caption of line 2; line 2's inside the frame.
    EXPECT_EQ(roznych(kod1, int(g.GoraWiersza(8) - g.m(3) / 2.0), g.Ramka().bottom + g.m(10)), 0);
    EXPECT_EQ(roznych(kod2, g.Ramka().bottom + 1, g.Ramka().bottom + g.m(10)), 0);
}

// A title barcode whose readable line is wider than its bars (a title of wide
// letters): the line stands within the form, whole, where it used to be
// centred on the bars and run off the form (at 300 dpi, where the bars are
// narrowest, it started left of the sheet); the bars still decode. Title line
// 1 and line 2 on the printer's page, at the printer's resolution.
struct NapisKodu {
    int wiersz;
    int dpi;
};
inline void PrintTo(const NapisKodu &n, std::ostream *os) { *os << "line " << n.wiersz - 6 << ", " << n.dpi << " dpi"; }
class SzerokiNapisKodu : public ZadanieDruku, public ::testing::WithParamInterface<NapisKodu> {};

TEST_P(SzerokiNapisKodu, ZostajeWFormularzu)
{
    const auto [wiersz, dpi] = GetParam();
    QPrinter &drukarka = platform::SharedPrinter();
    const QPageLayout ukladPrzed = drukarka.pageLayout();
    const int rozdzielczoscPrzed = drukarka.resolution();
    drukarka.setResolution(dpi);
    drukarka.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    _PrzelewDane d = testy::przelew(1);
    const QString tytul(80, QLatin1Char('W'));
    (wiersz == 7 ? d.bnk_tytulem : d.bnk_tytulem_cd) = tytul;
    (wiersz == 7 ? gTytul1JakoBarCode : gTytul2JakoBarCode) = true;
    zadanie.DodajPrzelew(d, true);
    zadanie.Pokaz(true);
    drukarka.setResolution(rozdzielczoscPrzed);
    drukarka.setPageLayout(ukladPrzed);

    // The form's coloured area across, in points (both copies share it).
    UkladPrzelewu::Parametry par;
    par.dpi = dpi;
    const UkladPrzelewu g(d, par);
    const double lewa = g.L * 72.0 / dpi, prawa = g.R * 72.0 / dpi;
    int napisow = 0;
    for (const testy::SlowoNaStronie &s : testy::SlowaWPunktach(wydruk()))
        if (s.tekst == tytul) {
            ++napisow;
            EXPECT_GE(s.r.left(), lewa - 0.25) << "starts left of the form";
            EXPECT_LE(s.r.right(), prawa + 0.25) << "ends right of the form";
        }
    EXPECT_EQ(napisow, 2) << "the readable line of each copy, whole";

    // The first copy's bars, rendered at twice the printer's resolution at
    // least (one-pixel modules at 300 dpi).
    const int k = dpi < 600 ? 2 : 1;
    const QString obraz = dir.filePath(QStringLiteral("kod"));
    const int gora = g.GoraWiersza(wiersz) - g.m(5);
    const testy::Wynik w = testy::uruchom(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(k * dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-x"), QString::number(k * g.X),
                                     QStringLiteral("-y"), QString::number(k * gora), QStringLiteral("-W"), QString::number(k * g.W),
                                     QStringLiteral("-H"), QString::number(k * g.m(14)), wydruk(), obraz});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QImage kod(obraz + QStringLiteral(".png"));
    ASSERT_FALSE(kod.isNull());
    EXPECT_EQ(formtest::zbar(kod, dir.path()), tytul);
}

INSTANTIATE_TEST_SUITE_P(Tytul, SzerokiNapisKodu, ::testing::Values(NapisKodu{7, 300}, NapisKodu{8, 600}, NapisKodu{7, 1200}, NapisKodu{8, 1200}),
                         [](const auto &i) { return "Wiersz" + std::to_string(i.param.wiersz) + "_" + std::to_string(i.param.dpi) + "dpi"; });

TEST_F(ZadanieDruku, DodajPrzelewCzysciNaPoczatkuBudowy)
{
    zadanie.DodajPrzelew(testy::przelew(1), true);
    zadanie.DodajPrzelew(testy::przelew(2), false);
    ASSERT_EQ(zadanie.ListaPrzelewow.size(), 2u);
    EXPECT_EQ(zadanie.ListaPrzelewow[1].odbiorca, testy::przelew(2).odbiorca);
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    ASSERT_EQ(zadanie.ListaPrzelewow.size(), 1u);
    EXPECT_EQ(zadanie.ListaPrzelewow[0].typ_dok, 3);
}

TEST_F(ZadanieDruku, PobierzReceptepozaListaDajePusta)
{
    EXPECT_TRUE(zadanie.PobierzRecepte(0).NumerRecepty.isEmpty());
    zadanie.ListaRecept.push_back({QStringLiteral("0001"), {}, {}, {}, {}, {}, QStringLiteral("Nowak"), {}, {}});
    zadanie.ListaRecept.push_back({QStringLiteral("0002"), {}, {}, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(zadanie.PobierzRecepte(1).NumerRecepty, QStringLiteral("0002"));
    EXPECT_EQ(zadanie.PobierzRecepte(0).NazwiskoLekarza, QStringLiteral("Nowak"));
    for (int i : {-1, 2, 100}) {
        const _DaneRecepty r = zadanie.PobierzRecepte(i);
        EXPECT_TRUE(r.NumerRecepty.isEmpty() && r.NazwiskoLekarza.isEmpty() && r.PeselLekarza.isEmpty()) << i;
    }
}

// Copies and colours of each kind of order, by the settings.
struct Kopie {
    const char *nazwa;
    int typ, skrocony;
    bool cztery, trzyKrotkie;
    // expected share of pixels: further copies against the first, for the transfer;
    // else the copies' colour counted against a page with the other setting.
    double dalszeDoPierwszej;
};
inline void PrintTo(const Kopie &k, std::ostream *os) { *os << k.nazwa; }

class ZadanieKopie : public ZadanieDruku, public ::testing::WithParamInterface<Kopie> {};

TEST_P(ZadanieKopie, KolorIKopieNaStronie)
{
    const Kopie k = GetParam();
    gWP4Potwierdzenia = k.cztery;
    gWPSkrocony3Potwierdzenia = k.trzyKrotkie;
    _PrzelewDane d = testy::przelew(1, k.skrocony);
    d.typ_dok = k.typ;
    zadanie.DodajPrzelew(d, true);
    const QImage img = strona(1);
    const double pierwsza = ile(img, Pierwsza);
    const double dalsze = ile(img, Dalsze);
    EXPECT_GT(pierwsza, 1000);
    EXPECT_NEAR(dalsze / pierwsza, k.dalszeDoPierwszej, 0.15 * std::max(1.0, k.dalszeDoPierwszej));
}

INSTANTIATE_TEST_SUITE_P(Przelew, ZadanieKopie,
                         ::testing::Values(Kopie{"DwieKopie", 1, 0, false, false, 1.0},
                                           Kopie{"CzteryKopie", 1, 0, true, false, 3.0},
                                           Kopie{"Krotki", 1, 1, true, false, 0.0},
                                           Kopie{"TrzyKrotkie", 1, 1, false, true, 0.0}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// The short format: one copy, or three in the first copy's colour.
TEST_F(ZadanieDruku, KrotkiTrzyKopieWKolorzePierwszej)
{
    zadanie.DodajPrzelew(testy::przelew(1, 1), true);
    const int jedna = ile(strona(1), Pierwsza);
    gWPSkrocony3Potwierdzenia = true;
    const int trzy = ile(strona(1), Pierwsza);
    // The three short forms are a little shorter than the single one.
    EXPECT_GT(double(trzy) / jedna, 2.5);
    EXPECT_LT(double(trzy) / jedna, 3.5);
}

TEST_F(ZadanieDruku, PodatkowyDwieLubCzteryKopie)
{
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    const QImage dwie = strona(1);
    EXPECT_EQ(ile(dwie, Pierwsza), 0);
    gWP4Potwierdzenia = true;
    const QImage cztery = strona(1);
    EXPECT_NEAR(double(ile(cztery, Podatkowy)) / ile(dwie, Podatkowy), 2.0, 0.2);
}

TEST_F(ZadanieDruku, ZusGornaIDolnaKopia)
{
    zadanie.DodajPrzelew(testy::skladki(), true);
    const QImage img = strona(1);
    const int gorna = ile(img, Pierwsza), dolna = ile(img, DolnyZUS);
    EXPECT_GT(gorna, 1000);
    EXPECT_NEAR(double(dolna) / gorna, 1.0, 0.15);
    // The lower copy's ground lies in the lower half of the sheet.
    EXPECT_EQ(ile(img.copy(0, 0, img.width(), img.height() / 2), DolnyZUS), 0);
}

// The social-insurance form stands its two copies one above the other: with
// the four-copies / half-A4 layout on, its page still stands and holds the
// lower copy whole (a turned sheet cut it off), on the printer and in the preview.
TEST_F(ZadanieDruku, ZusNaStojacejKartceTakzeWUkladziePoziomym)
{
    gWP4PolA4 = true;
    zadanie.DodajPrzelew(testy::skladki(), true);
    platform::SharedPrinter().setPageOrientation(QPageLayout::Landscape);   // as the editors set it
    ASSERT_EQ(zadanie.OrientacjaStrony(1), QPageLayout::Portrait);
    const QImage img = strona(1, false);
    const int gorna = ile(img, Pierwsza), dolna = ile(img, DolnyZUS);
    EXPECT_GT(gorna, 1000);
    EXPECT_NEAR(double(dolna) / gorna, 1.0, 0.15);
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&zadanie);
    const QImage obraz = okno.FStrony->ObrazBiezacejStrony();
    EXPECT_LT(obraz.width(), obraz.height());
    platform::SharedPrinter().setPageOrientation(QPageLayout::Portrait);
}

TEST_F(ZadanieDruku, InnyRodzajIStronaPozaZadaniemBezFormularza)
{
    _PrzelewDane d = testy::przelew();
    d.typ_dok = 7;
    zadanie.DodajPrzelew(d, true);
    const QImage pusta = strona(1);
    EXPECT_EQ(ile(pusta, 0xFFFFFF), pusta.width() * pusta.height());
    zadanie.DodajPrzelew(testy::przelew(), true);
    const QImage poza = strona(2);
    EXPECT_EQ(ile(poza, 0xFFFFFF), poza.width() * poza.height());
}

// Printing at once: every page, no preview and no range dialog.
TEST_F(ZadanieDruku, PokazDrukujOdRazuDrukujeWszystkieStrony)
{
    for (int i = 1; i <= 3; ++i)
        zadanie.DodajPrzelew(testy::przelew(i), i == 1);
    zadanie.Pokaz(true);
    EXPECT_FALSE(OknoPodgladu().isVisible());
    ASSERT_EQ(testy::liczbaStronPdf(wydruk()), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(testy::pdftotext(wydruk(), i, i).contains(testy::przelew(i).odbiorca)) << i;
}

TEST_F(ZadanieDruku, PusteZadanieNicNieRobi)
{
    bool pokazany = false;
    QTimer::singleShot(0, [&] {
        pokazany = OknoPodgladu().isVisible();
        OknoPodgladu().reject();
    });
    zadanie.Pokaz(false);
    zadanie.Pokaz(true);
    EXPECT_EQ(zadanie.LiczbaStron(), 0);
    EXPECT_FALSE(QFile::exists(wydruk()));
    QTest::qWait(10);
    EXPECT_FALSE(pokazany);
}

TEST_F(ZadanieDruku, PokazOtwieraPodgladOdPierwszejStrony)
{
    for (int i = 1; i <= 2; ++i)
        zadanie.DodajPrzelew(testy::przelew(i), i == 1);
    QString etykieta;
    QTimer::singleShot(0, [&] {
        etykieta = OknoPodgladu().FStronaLabel->text();
        OknoPodgladu().reject();
    });
    zadanie.PokazPrzelew();
    EXPECT_EQ(etykieta, QStringLiteral("1 z 2"));
    EXPECT_FALSE(QFile::exists(wydruk()));
}

// Prescription jobs: pages of 1 or 3 prescriptions and the receipt page.
struct Recepty {
    int ile, naStronie, stronRecept, stronPokwitowania;
};
inline void PrintTo(const Recepty &r, std::ostream *os) { *os << r.ile << " po " << r.naStronie; }

class ZadanieRecept : public ZadanieDruku, public ::testing::WithParamInterface<Recepty> {};

TEST_P(ZadanieRecept, StronyReceptIPokwitowanie)
{
    const Recepty p = GetParam();
    for (int i = 1; i <= p.ile; ++i)
        zadanie.ListaRecept.push_back({QStringLiteral("NR%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("0612345"),
                                       QStringLiteral("Przychodnia Źródło"), {}, {}, QStringLiteral("1234567"),
                                       QStringLiteral("Nowak-Łęcka"), QStringLiteral("Anna Maria"),
                                       QStringLiteral("80010112345")});
    zadanie.DrukujDaneLekarza = true;
    zadanie.DodajPrzelew(testy::podatkowy(), true);   // the prescription window's placeholder order
    int zoom = 0;
    QTimer::singleShot(0, [&] {
        zoom = OknoPodgladu().FStrony->Skala();
        OknoPodgladu().reject();
    });
    zadanie.PrzygotujRecepty(p.naStronie);
    EXPECT_EQ(zoom, 100);
    EXPECT_EQ(zadanie.ReceptNaStronie, p.naStronie);
    EXPECT_EQ(zadanie.LiczbaStronRecept, p.stronRecept);
    ASSERT_EQ(zadanie.LiczbaStron(), p.stronRecept + p.stronPokwitowania);
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    // A long job: only the receipt is printed.
    const int od = p.stronRecept > 10 ? p.stronRecept + 1 : 1;
    ASSERT_TRUE(DrukujStrony(zadanie, platform::SharedPrinter(), od, zadanie.LiczbaStron(), QStringLiteral("Wydruk")));
    const int przesuniecie = od - 1;
    for (int s = od; s <= p.stronRecept; ++s) {
        const QString t = testy::pdftotext(wydruk(), s, s);
        EXPECT_FALSE(t.contains(QStringLiteral("Pokwitowanie"))) << s;
        const int pierwsza = (s - 1) * p.naStronie + 1;
        EXPECT_TRUE(t.contains(QStringLiteral("NR%1").arg(pierwsza, 6, 10, QLatin1Char('0')))) << s;
    }
    // No page of a prescription job shows the tax-office form of the placeholder order.
    const QImage img = strona(1, true);
    EXPECT_EQ(ile(img, Podatkowy), 0);

    // The receipt: title and doctor first, the numbers, the closing line last.
    const int pierwszaPokw = p.stronRecept + 1 - przesuniecie, ostatniaPokw = zadanie.LiczbaStron() - przesuniecie;
    ASSERT_EQ(testy::liczbaStronPdf(wydruk()), ostatniaPokw);
    const QString poczatek = testy::pdftotext(wydruk(), pierwszaPokw, pierwszaPokw, true);
    const QString koniec = testy::pdftotext(wydruk(), ostatniaPokw, ostatniaPokw, true);
    EXPECT_TRUE(poczatek.contains(QStringLiteral("Pokwitowanie odbioru recept"))) << poczatek.toStdString();
    if (p.ile > 0) {
        EXPECT_TRUE(poczatek.contains(QStringLiteral("Nowak-Łęcka Anna Maria [ PESEL: 80010112345]")));
        EXPECT_TRUE(poczatek.contains(QStringLiteral("NR000001")));
        EXPECT_TRUE(koniec.contains(QStringLiteral("%1)").arg(p.ile)));
        EXPECT_TRUE(koniec.contains(QStringLiteral("NR%1").arg(p.ile, 6, 10, QLatin1Char('0'))));
    }
    EXPECT_TRUE(koniec.contains(QStringLiteral("Recepty od pozycji nr 1 do %1 otrzymał(e/a)m w dniu:").arg(p.ile)));
    if (p.stronPokwitowania > 1)
        EXPECT_FALSE(poczatek.contains(QStringLiteral("Recepty od pozycji")));

    // A form job after it draws forms again, one page per order.
    zadanie.Pokaz(true);
    EXPECT_EQ(zadanie.ReceptNaStronie, 0);
    EXPECT_EQ(zadanie.LiczbaStron(), 1);
    EXPECT_GT(ile(strona(1, true), Podatkowy), 1000);
}

INSTANTIATE_TEST_SUITE_P(Recepty, ZadanieRecept,
                         ::testing::Values(Recepty{7, 3, 3, 1}, Recepty{2, 1, 2, 1}, Recepty{0, 3, 0, 1},
                                           Recepty{300, 3, 100, 2}),
                         [](const auto &i) {
                             return std::to_string(i.param.ile) + "po" + std::to_string(i.param.naStronie);
                         });

// A long doctor's name after the receipt's title is set smaller and ends at a
// whole character inside the page: no word of the page reaches past its
// right edge, and the line is the beginning of the doctor's line.
TEST_F(ZadanieDruku, PokwitowanieDlugiegoLekarzaKonczySieWStronie)
{
    const QString nazwisko = QStringLiteral("Brzęczyszczykiewicz-Żółkiewska Wielkopolska Świętokrzyska ").repeated(3).left(160);
    const QString imiona = QStringLiteral("Anna Maria Józefina Łucja ").repeated(3).left(70);
    zadanie.ListaRecept.push_back({QStringLiteral("NR000001"), QStringLiteral("0612345"), QStringLiteral("Przychodnia"), {},
                                   {}, QStringLiteral("1234567"), nazwisko, imiona, QStringLiteral("80010112345")});
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    QTimer::singleShot(0, [] { OknoPodgladu().reject(); });
    zadanie.PrzygotujRecepty(1);
    ASSERT_EQ(zadanie.LiczbaStron(), 2);
    ASSERT_TRUE(DrukujStrony(zadanie, platform::SharedPrinter(), 2, 2, QStringLiteral("Wydruk")));
    const std::vector<formtest::SlowoPdf> slowa = formtest::slowaPdf(wydruk());
    ASSERT_FALSE(slowa.empty());
    const double prawa = 841.89 * 96 / 72;   // landscape A4
    for (const formtest::SlowoPdf &s : slowa)
        EXPECT_LE(s.xMax, prawa) << s.tekst.toStdString() << " ends at " << s.xMax * 72 / 96 << " pt";

    // The title's line, left to right.
    const auto tytul = std::find_if(slowa.begin(), slowa.end(),
                                    [](const formtest::SlowoPdf &s) { return s.tekst == QStringLiteral("Pokwitowanie"); });
    ASSERT_NE(tytul, slowa.end());
    std::vector<formtest::SlowoPdf> linia;
    for (const formtest::SlowoPdf &s : slowa)
        if (s.yMax > tytul->yMin && s.yMin < tytul->yMax && s.xMin > tytul->xMin)
            linia.push_back(s);
    std::sort(linia.begin(), linia.end(), [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
    const auto recept = std::find_if(linia.begin(), linia.end(),
                                     [](const formtest::SlowoPdf &s) { return s.tekst == QStringLiteral("recept"); });
    ASSERT_NE(recept, linia.end());
    QStringList lekarz;
    for (auto s = recept + 1; s != linia.end(); ++s) {
        lekarz << s->tekst;
        // Set smaller than the title.
        EXPECT_LT(s->yMax - s->yMin, tytul->yMax - tytul->yMin) << s->tekst.toStdString();
    }
    const QString pelny = nazwisko + QLatin1Char(' ') + imiona + QStringLiteral(" [ PESEL: 80010112345]");
    ASSERT_GE(lekarz.size(), 5);
    EXPECT_TRUE(pelny.simplified().startsWith(lekarz.join(QLatin1Char(' ')))) << lekarz.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(lekarz.join(QLatin1Char(' ')).size(), pelny.simplified().size());
}

// The receipt's numbers of 21 digits at the printer's resolution (the
// preview draws the same page): each shows all its digits whole, inside its
// column, and the page's text holds every digit.
class PokwitowanieWRozdzielczosci : public ZadanieDruku, public ::testing::WithParamInterface<int> {};

TEST_P(PokwitowanieWRozdzielczosci, NumerDwudziestuJedenCyfrCalyWKolumnie)
{
    QPrinter &drukarka = platform::SharedPrinter();
    const int bylo = drukarka.resolution();
    drukarka.setResolution(GetParam());
    QStringList numery;
    for (int i = 0; i < 7; ++i) {
        numery << QStringLiteral("88888888888888888888%1").arg(i);
        zadanie.ListaRecept.push_back({numery.last(), QStringLiteral("0612345"), QStringLiteral("Przychodnia"), {}, {},
                                       QStringLiteral("1234567"), QStringLiteral("Nowak"), QStringLiteral("Anna"),
                                       QStringLiteral("80010112345")});
    }
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    QTimer::singleShot(0, [] { OknoPodgladu().reject(); });
    zadanie.PrzygotujRecepty(3);
    ASSERT_EQ(zadanie.LiczbaStron(), 4);
    const bool wydrukowane = DrukujStrony(zadanie, drukarka, 4, 4, QStringLiteral("Wydruk"));
    const int rozdzielczosc = drukarka.resolution();
    drukarka.setResolution(bylo);
    ASSERT_TRUE(wydrukowane);
    ASSERT_EQ(rozdzielczosc, GetParam());
    // A copy to look at, in the folder KESTRINO_FORM_PNG names.
    if (const QString folder = qEnvironmentVariable("KESTRINO_FORM_PNG"); !folder.isEmpty()) {
        const QString kopia = QStringLiteral("%1/pokwitowanie_%2.pdf").arg(folder).arg(GetParam());
        QDir().mkpath(folder);
        QFile::remove(kopia);
        QFile::copy(wydruk(), kopia);
    }

    // Each pair: the position "n)" right-aligned 2 screen pixels before its
    // number's column, which is 150 screen pixels wide and starts 2 further on.
    const std::vector<formtest::SlowoPdf> slowa = formtest::slowaPdf(wydruk());
    for (int i = 0; i < numery.size(); ++i) {
        const auto pozycja = std::find_if(slowa.begin(), slowa.end(), [&](const formtest::SlowoPdf &s) {
            return s.tekst == QStringLiteral("%1)").arg(i + 1);
        });
        ASSERT_NE(pozycja, slowa.end()) << i;
        const auto numer = std::find_if(slowa.begin(), slowa.end(), [&](const formtest::SlowoPdf &s) {
            return s.srodekY() > pozycja->yMin && s.srodekY() < pozycja->yMax && s.xMin > pozycja->xMax;
        });
        ASSERT_NE(numer, slowa.end()) << i;
        EXPECT_EQ(numer->tekst, numery[i]);
        const int dpi = GetParam();
        const double prawa = pozycja->xMax
                             + double(platform::mulDiv(2, dpi, 96) + platform::mulDiv(150, dpi, 96)) * 96 / dpi;
        EXPECT_LE(numer->xMax, prawa + 0.5) << numer->tekst.toStdString() << " at " << dpi << " dpi";
    }
}

INSTANTIATE_TEST_SUITE_P(Rozdzielczosci, PokwitowanieWRozdzielczosci, ::testing::Values(96, 300, 600));

} // namespace

namespace {

// Accounts stored as invoices print them ("PL", with blanks or none, a blank
// before or after) on every form with account boxes, printed and written to
// PDF: the boxes hold all 26 digits of both accounts, never the letters; the
// short form's stub shows the recipient's account in its groups.
TEST_F(ZadanieDruku, StoredAccountsWithCountryPrefixFillTheBoxesWhole)
{
    const struct {
        const char *forma;
        _PrzelewDane zlecenie;
        bool eksport;   // a social-insurance form has no PDF of its own
    } formy[] = {
        {"przelew", testy::przelew(), true},
        {"skrócony", testy::przelew(1, 1), true},
        {"podatkowy", testy::podatkowy(), true},
        {"ZUS", testy::skladki(), false},
    };
    const struct {
        const char *odbiorcy, *zleceniodawcy;
    } konta[] = {
        {"PL61 1090 1014 0000 0712 1981 2874", "PL98 7654 3210 9876 5432 1098 7654 "},
        {" PL61109010140000071219812874", "pl98765432109876543210987654"},
    };
    const QString eksport = dir.filePath(QStringLiteral("eksport.pdf"));
    const testy::Otwarte otwarte;
    for (const auto &f : formy)
        for (const auto &k : konta) {
            const std::string opis = std::string(f.forma) + ": " + k.odbiorcy;
            _PrzelewDane d = f.zlecenie;
            d.odbiorca_konto = QString::fromUtf8(k.odbiorcy);
            d.zlec_konto = QString::fromUtf8(k.zleceniodawcy);
            zadanie.DodajPrzelew(d, true);
            platform::SharedPrinter().setPageOrientation(QPageLayout::Portrait);
            zadanie.Pokaz(true);
            QStringList pliki{wydruk()};
            if (f.eksport) {
                ASSERT_TRUE(zadanie.EksportPDF(eksport, true, true)) << opis;
                pliki << eksport;
            }
            for (const QString &plik : pliki) {
                const QString tekst = testy::pdftotext(plik);
                QString t = tekst;
                t.remove(QRegularExpression(QStringLiteral("\\s")));
                EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << opis << t.toStdString();
                EXPECT_TRUE(t.contains(QStringLiteral("98765432109876543210987654"))) << opis << t.toStdString();
                EXPECT_FALSE(t.contains(QStringLiteral("PL61"))) << opis;
                EXPECT_FALSE(t.contains(QStringLiteral("PL98"), Qt::CaseInsensitive)) << opis;
                if (d.skrocony == 1)
                    EXPECT_TRUE(tekst.contains(QStringLiteral("61 1090 1014 0000 0712 1981 2874"))) << opis << tekst.toStdString();
            }
        }
}

} // namespace

namespace {

// Where a page's drawing goes on a printer that reaches less than the sheet:
// the drawing's extent (frames and boxes), its words' boxes and the printable
// area, in pixels; what the placement must achieve.
struct Polozenie {
    const char *nazwa;
    QRect zasieg;
    QVector<QRect> slowa;
    QRect obszar;
    int slowWObszarze;   // words the shift must keep inside
    QPoint przesuniecie; // the shift: the smallest of those that keep them
};
inline void PrintTo(const Polozenie &p, std::ostream *os) { *os << p.nazwa; }

class PolozenieWObszarze : public ::testing::TestWithParam<Polozenie> {};

TEST_P(PolozenieWObszarze, SlowaDecyduja)
{
    const Polozenie p = GetParam();
    const QPoint d = PrzesuniecieWObszar(p.zasieg, p.slowa, p.obszar);
    int wewnatrz = 0;
    for (const QRect &s : p.slowa)
        wewnatrz += p.obszar.contains(s.translated(d));
    EXPECT_EQ(wewnatrz, p.slowWObszarze);
    EXPECT_EQ(d, p.przesuniecie);
}

INSTANTIATE_TEST_SUITE_P(
    Blankiet, PolozenieWObszarze,
    ::testing::Values(
        // A drawing that fits is moved in whole, its frame too.
        Polozenie{"MiesciSieCaly", QRect(0, 0, 50, 50), {QRect(20, 20, 10, 5)}, QRect(10, 10, 100, 100), 1, QPoint(10, 10)},
        // Wider than the area on both sides, its frame at the area's top: the
        // words move in (the second one sticks out right), the frame gives way.
        Polozenie{"SlowaWchodzaRamkaUstepuje", QRect(0, 10, 200, 80), {QRect(30, 20, 30, 10), QRect(100, 20, 30, 10)},
                  QRect(20, 10, 100, 100), 2, QPoint(-10, 0)},
        // Higher than the area: a number at the very top comes in, the frame
        // sticking out at the bottom instead; across the drawing fits and moves in whole.
        Polozenie{"NumerUGoryWchodzi", QRect(5, 0, 80, 300), {QRect(10, 2, 40, 10), QRect(10, 200, 40, 10)},
                  QRect(10, 30, 100, 250), 2, QPoint(5, 28)},
        // The words already inside stay where they are; only a frame overhangs.
        Polozenie{"SlowaJuzWewnatrz", QRect(0, 0, 200, 100), {QRect(40, 30, 20, 10), QRect(80, 30, 20, 10)},
                  QRect(20, 0, 100, 100), 2, QPoint(0, 0)},
        // No shift keeps every word: the one that keeps two of the three.
        Polozenie{"NajwiecejSlow", QRect(-50, 0, 185, 20), {QRect(-50, 5, 10, 5), QRect(120, 5, 10, 5), QRect(125, 5, 10, 5)},
                  QRect(0, 0, 100, 20), 2, QPoint(-35, 0)},
        // One word or the other: the smaller move wins.
        Polozenie{"RownoWygrywaMniejszyRuch", QRect(-30, 0, 150, 20), {QRect(-30, 5, 10, 5), QRect(110, 5, 10, 5)},
                  QRect(0, 0, 100, 20), 1, QPoint(-20, 0)},
        // A word larger than the area never counts: the other one decides.
        Polozenie{"SlowoWiekszeOdObszaru", QRect(0, 0, 300, 20), {QRect(0, 5, 150, 5), QRect(200, 5, 20, 5)},
                  QRect(0, 0, 100, 20), 1, QPoint(-120, 0)}),
    [](const auto &i) { return std::string(i.param.nazwa); });

} // namespace
