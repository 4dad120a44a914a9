// Texts at the editors' limits on the PDF pages the program writes, read back
// with pdftotext -bbox: every text stays in the rows its form gives it, is
// left off at a whole character where it must be, and the page's text holds
// only what the page shows.
#include "FormTestUtil.h"

#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/RysujPodatkowy.h"
#include "printing/UkladPrzelewu.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

using namespace formtest;

namespace {

// A text of `n` characters made of a repeated phrase, ending in a word found
// nowhere else (so that a hidden rest shows in the page's text).
QString naLimit(const QString &fraza, int n, const QString &koniec = QStringLiteral("KONIEC"))
{
    QString t;
    while (t.size() < n - koniec.size())
        t += fraza;
    return t.left(n - koniec.size()) + koniec;
}

class DlugieTeksty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(drukDoKatalogu(dir));
        gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        gReklamaFile.clear();
    }
    // The order exported by the print job; the file's path.
    QString eksport(const _PrzelewDane &d, const QString &nazwa)
    {
        TFormPrzelew zadanie;
        zadanie.DodajPrzelew(d, true);
        const QString plik = dir.filePath(nazwa + QStringLiteral(".pdf"));
        EXPECT_TRUE(zadanie.EksportPDF(plik, true, true));
        doObejrzenia(plik, nazwa);
        return plik;
    }
    // The order printed on the printer into a PDF file; the file's path.
    QString wydruk(const _PrzelewDane &d, const QString &nazwa)
    {
        TFormPrzelew zadanie;
        zadanie.DodajPrzelew(d, true);
        const QString plik = dir.filePath(nazwa + QStringLiteral(".pdf"));
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(plik);
        drukarka.setPageOrientation(QPageLayout::Portrait);
        zadanie.Pokaz(true);
        doObejrzenia(plik, nazwa);
        return plik;
    }
    // A copy of the page in the folder KESTRINO_FORM_PNG names, for looking at.
    static void doObejrzenia(const QString &plik, const QString &nazwa)
    {
        const QString folder = qEnvironmentVariable("KESTRINO_FORM_PNG");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QFile::remove(folder + QLatin1Char('/') + nazwa + QStringLiteral(".pdf"));
        QFile::copy(plik, folder + QLatin1Char('/') + nazwa + QStringLiteral(".pdf"));
    }
    // The envelope window and the advert where the program puts them by
    // default; with `koperta` the order shows its mailing address, with
    // `reklama` an advert picture is printed.
    void kopertaIReklama(_PrzelewDane &d, bool koperta, bool reklama)
    {
        gRamkaAX = 125;
        gRamkaAY = 60;
        gRamkaAW = 80;
        gReklamaX = 10;
        gReklamaY = 10;
        gReklamaW = 95;
        gReklamaH = 130;
        if (koperta) {
            d.PokazAdresWysylki = true;
            d.adresat = QStringLiteral("Jan Kowalski\nul. Długa 1\n90-001 Łódź");
        }
        if (reklama) {
            QImage obraz(400, 100, QImage::Format_RGB32);
            obraz.fill(QColor(40, 120, 40));
            QPainter malarz(&obraz);
            malarz.fillRect(20, 20, 360, 60, Qt::white);
            malarz.end();
            gReklamaFile = dir.filePath(QStringLiteral("reklama.png"));
            ASSERT_TRUE(obraz.save(gReklamaFile));
        }
    }

    Ustawienia zachowane;
    QTemporaryDir dir;
    testy::Komunikaty komunikaty;
    testy::Otwarte otwarte;
};

// ---------------------------------------------------------------------------
// Transfer form, every layout

struct Uklad {
    const char *nazwa;
    bool polA4, cztery, krotki, trzy, koperta, reklama;
};
void PrintTo(const Uklad &u, std::ostream *os) { *os << u.nazwa; }

class DlugieTekstyPrzelewu : public DlugieTeksty, public ::testing::WithParamInterface<Uklad> {};

TEST_P(DlugieTekstyPrzelewu, WierszeKonczaSieNaCalymZnakuITylkoOnSaWTekscieStrony)
{
    const Uklad u = GetParam();
    gWP4PolA4 = u.polA4;
    gWP4Potwierdzenia = u.cztery;
    gWPSkrocony3Potwierdzenia = u.trzy;
    _PrzelewDane d = testy::przelew(1, u.krotki ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(kopertaIReklama(d, u.koperta, u.reklama));
    // The rows' texts at the editor's limit, each with its own words.
    const QString teksty[9] = {
        naLimit(QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ "), 200, QStringLiteral("KONIECA")),
        naLimit(QStringLiteral("Przedsiębiorstwo Wielobranżowe "), 200, QStringLiteral("KONIECB")),
        {}, {}, {},
        naLimit(QStringLiteral("Zleceniodawca Długi "), 200, QStringLiteral("KONIECC")),
        naLimit(QStringLiteral("Dalszy Wiersz "), 200, QStringLiteral("KONIECD")),
        naLimit(QStringLiteral("Tytułem Płatności "), 200, QStringLiteral("KONIECE")),
        naLimit(QStringLiteral("Za Usługi Księgowe "), 200, QStringLiteral("KONIECF")),
    };
    d.odbiorca = teksty[0];
    d.odbiorca_cd = teksty[1];
    d.zlec = teksty[5] + QStringLiteral("\r\n") + teksty[6];
    d.zlec_cd.clear();
    d.bnk_tytulem = teksty[7];
    d.bnk_tytulem_cd = teksty[8];
    const QString plik = eksport(d, QStringLiteral("przelew_") + QString::fromLatin1(u.nazwa));
    const std::vector<SlowoPdf> slowa = slowaPdf(plik);
    ASSERT_FALSE(slowa.empty());

    // Copies as the job lays them on the page.
    const int A4h = A4Wysokosc(96);
    std::vector<std::pair<int, int>> kopie{{1, 0}};
    if (!u.krotki) {
        kopie.push_back({2, 0});
        if (u.cztery) {
            kopie.push_back({3, 0});
            kopie.push_back({4, 0});
        }
    } else if (u.trzy) {
        kopie.push_back({2, A4h / 3});
        kopie.push_back({3, A4h * 2 / 3});
    }
    for (const auto &[kopia, wysokosc] : kopie) {
        UkladPrzelewu::Parametry par;
        par.wariant = WariantPrzelewu::Pdf;
        par.kopia = kopia;
        par.krotki = u.krotki;
        par.dpi = 96;
        par.wysokosc = wysokosc;
        const UkladPrzelewu g(d, par);
        for (int i : {0, 1, 5, 6, 7, 8}) {
            const Prostokat r = g.Wiersz(i);
            QStringList linia;
            for (const SlowoPdf &s : slowa) {
                if (s.srodekY() < r.top || s.srodekY() > r.bottom || s.xMin < g.L - 1 || s.xMin >= g.R)
                    continue;
                EXPECT_LE(s.xMax, r.right + 0.5) << u.nazwa << " copy " << kopia << " row " << i << ": "
                                                 << s.tekst.toStdString();
                linia << s.tekst;
            }
            const QString widoczne = linia.join(QLatin1Char(' '));
            // What the page's text holds is the start of the text, as much as a reader sees.
            EXPECT_TRUE(teksty[i].simplified().startsWith(widoczne))
                << u.nazwa << " copy " << kopia << " row " << i << ": " << widoczne.toStdString();
            EXPECT_GE(widoczne.size(), 60) << u.nazwa << " copy " << kopia << " row " << i;
        }
    }
    // The hidden rests are not in the page's text (the stub may show its own lines whole).
    const double stub = u.krotki ? UkladPrzelewu(d, UkladPrzelewu::Parametry{WariantPrzelewu::Pdf, 1, true, 96}).X : 0;
    for (const SlowoPdf &s : slowa)
        if (s.xMin >= stub)
            EXPECT_FALSE(s.tekst.startsWith(QStringLiteral("KONIEC"))) << u.nazwa << ": " << s.tekst.toStdString();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Uklady, DlugieTekstyPrzelewu,
    ::testing::Values(Uklad{"PolA4", true, false, false, false, false, false},
                      Uklad{"CzteryKopie", false, true, false, false, false, false},
                      Uklad{"SrodekArkusza", false, false, false, false, false, false},
                      Uklad{"Skrocony", false, false, true, false, false, false},
                      Uklad{"TrzyNaArkuszu", false, false, true, true, false, false},
                      Uklad{"OknoKoperty", false, false, true, false, true, false},
                      Uklad{"Reklama", false, false, true, false, false, true}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// ---------------------------------------------------------------------------
// The short form's receipt stub

// No word of the page lies off the sheet or over another word's box; with
// `odcinek` only the words of the stub, left of that x, are weighed against
// the others.
void SlowaOsobnoNaArkuszu(const std::vector<SlowoPdf> &slowa, const std::string &opis, double odcinek = 1e9)
{
    const double szerokosc = 595.28 * 96 / 72, wysokosc = 841.89 * 96 / 72;
    int poza = 0, nakladajace = 0;
    for (size_t i = 0; i < slowa.size(); ++i) {
        const SlowoPdf &a = slowa[i];
        if (a.xMin < 0 || a.yMin < 0 || a.xMax > szerokosc || a.yMax > wysokosc) {
            if (++poza <= 10)
                ADD_FAILURE() << opis << ": off the sheet: " << a.tekst.toStdString() << " at " << a.xMin << ","
                              << a.yMin;
        }
        for (size_t j = i + 1; j < slowa.size(); ++j) {
            const SlowoPdf &b = slowa[j];
            if (a.strona != b.strona || (a.xMax > odcinek && b.xMax > odcinek))
                continue;
            const double w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (w > 0.5 && h > 0.5 && ++nakladajace <= 10)
                ADD_FAILURE() << opis << ": " << a.tekst.toStdString() << " (" << a.xMin << "," << a.yMin << ") over "
                              << b.tekst.toStdString() << " (" << b.xMin << "," << b.yMin << ")";
        }
    }
    EXPECT_EQ(poza, 0) << opis;
    EXPECT_EQ(nakladajace, 0) << opis;
}

// The payer's block of each copy's stub: its words stand between the stub's
// captions " zleceniodawca " (above it) and "opłata" (below the stub), and
// they are the block's first words in reading order; no word of the block
// stands anywhere else left of the form. Returns the words of each copy.
std::vector<QStringList> BlokiZleceniodawcy(const std::vector<SlowoPdf> &slowa, double prawaOdcinka,
                                            const QStringList &wyrazyBloku, const std::string &opis)
{
    std::vector<SlowoPdf> odcinek;
    for (const SlowoPdf &s : wKolejnosciCzytania(slowa))
        if (s.xMax <= prawaOdcinka)
            odcinek.push_back(s);
    std::vector<QStringList> bloki;
    bool wBloku = false;
    for (const SlowoPdf &s : odcinek) {
        if (s.tekst == QStringLiteral("zleceniodawca")) {
            bloki.emplace_back();
            wBloku = true;
        } else if (s.tekst == QStringLiteral("opłata")) {
            wBloku = false;
        } else if (wyrazyBloku.contains(s.tekst)) {
            EXPECT_TRUE(wBloku) << opis << ": " << s.tekst.toStdString() << " outside its place at y " << s.yMin;
            if (wBloku)
                bloki.back() << s.tekst;
        }
    }
    for (const QStringList &b : bloki)
        EXPECT_EQ(b, wyrazyBloku.mid(0, b.size())) << opis << ": " << b.join(QLatin1Char(' ')).toStdString();
    return bloki;
}

class OdcinekDlugichTekstow : public DlugieTeksty, public ::testing::WithParamInterface<Uklad> {};

// A payer and a title at the editor's limits on the short form: on the PDF
// page and on the printer's page every line of the stub lies inside the
// stub, whole, above the fee line and the next copy, and the page's text
// holds only what is seen.
TEST_P(OdcinekDlugichTekstow, ZleceniodawcaITytulCaleWierszeWOdcinku)
{
    const Uklad u = GetParam();
    gWPSkrocony3Potwierdzenia = u.trzy;
    _PrzelewDane d = testy::przelew(1, 1);
    ASSERT_NO_FATAL_FAILURE(kopertaIReklama(d, u.koperta, u.reklama));
    d.zlec = naLimit(QStringLiteral("Gęślarz Spółka Jawna "), 99, QStringLiteral("Handlowa")) + QStringLiteral("\r\n")
             + naLimit(QStringLiteral("ulica Długa Łódź "), 99, QStringLiteral("Polska"));
    d.zlec_cd.clear();
    d.bnk_tytulem = naLimit(QStringLiteral("Tytułem Płatności "), 200, QStringLiteral("KONIECE"));
    d.bnk_tytulem_cd = naLimit(QStringLiteral("Za Usługi Księgowe "), 200, QStringLiteral("KONIECF"));
    const QString blok = d.zlec + QLatin1Char(' ') + d.bnk_tytulem + QLatin1Char(' ') + d.bnk_tytulem_cd;
    const QStringList wyrazy = blok.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const int kopii = u.trzy ? 3 : 1;

    // The PDF page.
    const std::vector<SlowoPdf> slowa = slowaPdf(eksport(d, QStringLiteral("odcinek_") + QString::fromLatin1(u.nazwa)));
    ASSERT_FALSE(slowa.empty());
    SlowaOsobnoNaArkuszu(slowa, std::string(u.nazwa) + " PDF");
    const int A4h = A4Wysokosc(96);
    const UkladPrzelewu pierwsza(d, UkladPrzelewu::Parametry{WariantPrzelewu::Pdf, 1, true, 96});
    const std::vector<QStringList> bloki = BlokiZleceniodawcy(slowa, pierwsza.Odcinek().right + 0.5, wyrazy,
                                                              std::string(u.nazwa) + " PDF");
    ASSERT_EQ(int(bloki.size()), kopii);
    for (int kopia = 1; kopia <= kopii; ++kopia) {
        UkladPrzelewu::Parametry par{WariantPrzelewu::Pdf, kopia, true, 96};
        par.wysokosc = kopia == 1 ? 0 : kopia == 2 ? A4h / 3 : A4h * 2 / 3;
        const UkladPrzelewu g(d, par);
        // Every line of the block lies inside the stub, its first lines first.
        EXPECT_GE(bloki[size_t(kopia - 1)].size(), 40) << u.nazwa << " copy " << kopia;
        for (const SlowoPdf &s : slowa)
            if (s.xMax <= g.Odcinek().right && wyrazy.contains(s.tekst) && s.srodekY() > g.OdcinekKwota().bottom
                && s.srodekY() < g.Odcinek().bottom + g.m(20))
                EXPECT_LE(s.yMax, g.Odcinek().bottom + 0.5) << u.nazwa << " copy " << kopia << ": " << s.tekst.toStdString();
    }
    // What does not fit is not in the page's text: the title's last words.
    for (const SlowoPdf &s : slowa)
        if (s.xMax <= pierwsza.Odcinek().right)
            EXPECT_NE(s.tekst, QStringLiteral("KONIECF")) << u.nazwa;

    // The printer's page.
    const std::vector<SlowoPdf> naDrukarce =
        slowaPdf(wydruk(d, QStringLiteral("odcinek_drukarka_") + QString::fromLatin1(u.nazwa)));
    ASSERT_FALSE(naDrukarce.empty());
    // The printer's page stands at the printable area, which may lie in from
    // the sheet's edge: the stub is what lies left of the form's first row
    // caption "nazwa odbiorcy".
    double formularz = 1e9;
    for (const SlowoPdf &s : naDrukarce)
        if (s.tekst == QStringLiteral("nazwa"))
            formularz = std::min(formularz, s.xMin);
    ASSERT_LT(formularz, 400);
    SlowaOsobnoNaArkuszu(naDrukarce, std::string(u.nazwa) + " printer", formularz);
    const std::vector<QStringList> naDrukarceBloki =
        BlokiZleceniodawcy(naDrukarce, formularz, wyrazy, std::string(u.nazwa) + " printer");
    ASSERT_EQ(int(naDrukarceBloki.size()), kopii);
    for (const QStringList &b : naDrukarceBloki)
        EXPECT_GE(b.size(), 40) << u.nazwa;
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Uklady, OdcinekDlugichTekstow,
    ::testing::Values(Uklad{"Skrocony", false, false, true, false, false, false},
                      Uklad{"TrzyNaArkuszu", false, false, true, true, false, false},
                      Uklad{"OknoKoperty", false, false, true, false, true, false},
                      Uklad{"Reklama", false, false, true, false, false, true}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// The printer's page (and the preview, which draws the same page) leaves the
// rest of a long name off at a whole character: its PDF holds the start of
// every row's text, and right of each row's last word no ink stands (a letter
// cut in half at the row's end would, missing from the page's text).
TEST_F(DlugieTeksty, StronaDrukarkiKonczyWierszeNaCalymZnaku)
{
    _PrzelewDane d = testy::przelew(1);
    d.odbiorca = naLimit(QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ "), 200);
    d.odbiorca_cd = naLimit(QStringLiteral("Przedsiębiorstwo Wielobranżowe "), 200);
    d.zlec = naLimit(QStringLiteral("Zleceniodawca Długi "), 200) + QStringLiteral("\r\n")
             + naLimit(QStringLiteral("Dalszy Wiersz "), 200);
    d.bnk_tytulem = naLimit(QStringLiteral("Tytułem Płatności "), 200);
    d.bnk_tytulem_cd = naLimit(QStringLiteral("Za Usługi Księgowe "), 200);
    const QString plik = wydruk(d, QStringLiteral("drukarka"));
    const QString tekst = testy::pdftotext(plik).simplified();
    ASSERT_FALSE(tekst.isEmpty());
    const QStringList poczatki = {QStringLiteral("ZAŻÓŁĆ"), QStringLiteral("Przedsiębiorstwo"), QStringLiteral("Zleceniodawca"),
                                  QStringLiteral("Dalszy"), QStringLiteral("Tytułem"), QStringLiteral("Za")};
    EXPECT_FALSE(tekst.contains(QStringLiteral("KONIEC"))) << tekst.toStdString();

    const int dpi = 300;
    testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), plik,
                                               dir.filePath(QStringLiteral("drukarka"))});
    const QImage strona(dir.filePath(QStringLiteral("drukarka.png")));
    ASSERT_FALSE(strona.isNull());
    const double k = dpi / 96.0;
    const std::vector<SlowoPdf> slowa = slowaPdf(plik);
    int wierszy = 0;
    for (const QString &poczatek : poczatki) {
        for (const SlowoPdf &pierwsze : slowa) {
            if (pierwsze.tekst != poczatek)
                continue;
            // The first word of its line only.
            if (std::any_of(slowa.begin(), slowa.end(), [&](const SlowoPdf &s) {
                    return std::abs(s.yMin - pierwsze.yMin) < 1 && std::abs(s.yMax - pierwsze.yMax) < 1
                           && s.xMin < pierwsze.xMin;
                }))
                continue;
            double koniec = pierwsze.xMax;
            for (const SlowoPdf &s : slowa)
                if (std::abs(s.yMin - pierwsze.yMin) < 1 && std::abs(s.yMax - pierwsze.yMax) < 1 && s.xMin > pierwsze.xMin)
                    koniec = std::max(koniec, s.xMax);
            ++wierszy;
            int ciemne = 0;
            const int y0 = int(pierwsze.yMin * k), y1 = int(pierwsze.yMax * k);
            for (int x = int(koniec * k) + 2; x <= int(koniec * k) + 10; ++x)
                for (int y = y0; y <= y1; ++y)
                    ciemne += qGray(strona.pixel(x, y)) < 128;
            EXPECT_EQ(ciemne, 0) << "ink right of the text of the row starting " << poczatek.toStdString() << " at y "
                                 << pierwsze.yMin;
        }
    }
    EXPECT_EQ(wierszy, 12);   // six rows on each of the two copies
}

// A line break stored in a one-line field prints as ", ", not glued.
TEST_F(DlugieTeksty, ZapisanyPodzialWierszaDrukujeSiePoPrzecinku)
{
    _PrzelewDane d = testy::przelew(1);
    d.odbiorca = QStringLiteral("Biuro Rachunkowe Wrzos");
    d.odbiorca_cd = QStringLiteral("Piotrkowska 1\r\nlok. 2");
    d.bnk_tytulem = QStringLiteral("Faktura 7/2025\nza marzec");
    const QString tekst = testy::pdftotext(eksport(d, QStringLiteral("podzial")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Piotrkowska 1, lok. 2"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Faktura 7/2025, za marzec"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("1lok"))) << tekst.toStdString();
}

// An older order keeps the payer's address in its own column; the form shows
// it in the payer's second row, as the editor shows it under the name, and an
// order saved without touching the payer prints the same.
TEST_F(DlugieTeksty, AdresPlatnikaWOsobnejKolumnieDrukujeSieWDrugimWierszu)
{
    _PrzelewDane d = testy::przelew(1);
    d.wplata = 2;
    d.zlec = QStringLiteral("Żółkiewska Łucja\r\nul. Polna 1");
    d.zlec_cd = QStringLiteral("00-001 Wąchock");
    const QString tekst = testy::pdftotext(eksport(d, QStringLiteral("zlec_cd")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("ul. Polna 1, 00-001 Wąchock"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Żółkiewska Łucja"))) << tekst.toStdString();
}

// ---------------------------------------------------------------------------
// Tax-office form

TEST_F(DlugieTeksty, PodatkowyTrzymaNazwyPozaWierszami03Do06)
{
    for (const bool gotowka : {false, true}) {
        _PrzelewDane d = testy::podatkowy();
        d.wplata = gotowka ? 1 : 2;
        d.odbiorca = naLimit(QStringLiteral("Naczelnik Urzędu Skarbowego "), 200);
        d.odbiorca_cd = naLimit(QStringLiteral("Łódź-Bałuty ul. Żeromskiego "), 200);
        d.zlec = naLimit(QStringLiteral("Jan Gęślarz\r\nul. Długa "), 200);
        d.zlec_cd = naLimit(QStringLiteral("Zakład Usług Różnych "), 200);
        d.zus_nip = naLimit(QStringLiteral("1234567890"), 100, QStringLiteral("9"));
        d.us_formularz = naLimit(QStringLiteral("PIT-XYZ "), 100);
        d.decyzja = naLimit(QStringLiteral("Decyzja nr 15/2026 "), 100);
        d.zus_deklaracja = QStringLiteral("24M03");
        d.kwota = 999999999.99;
        d.waluta = QStringLiteral("PLN");
        const QString nazwa = gotowka ? QStringLiteral("podatkowy_gotowka") : QStringLiteral("podatkowy");
        const std::vector<SlowoPdf> slowa = slowaPdf(eksport(d, nazwa));
        ASSERT_FALSE(slowa.empty());

        // The data's letters are as tall as a box; the captions over the boxes are small.
        static const QRegularExpression dozwolone03do06(QStringLiteral("^([0-9*,]+|[PLNW]{1,3})$"));
        for (int kopia : {1, 2}) {
            const UkladPodatkowy g(kopia, 96);
            auto wWierszu = [&](const SlowoPdf &s, int i) {
                return s.yMax - s.yMin >= g.h / 2 && s.srodekY() >= g.GoraWiersza(i) && s.srodekY() <= g.DolWiersza(i)
                       && s.xMin >= g.x0 && s.xMax <= g.x0 + g.W + 200;
            };
            for (const SlowoPdf &s : slowa) {
                const std::string opis = nazwa.toStdString() + " copy " + std::to_string(kopia) + ": "
                                         + s.tekst.toStdString();
                // Rows 03 to 06 hold the account, the amount and currency, and the
                // payer's account or the amount in words: no word of the names.
                for (int i : {2, 3}) {
                    if (wWierszu(s, i))
                        EXPECT_TRUE(dozwolone03do06.match(s.tekst).hasMatch()) << "row " << i << " " << opis;
                }
                if (wWierszu(s, 4)) {
                    if (gotowka)
                        EXPECT_FALSE(s.tekst.contains(QStringLiteral("Urz")) || s.tekst.contains(QStringLiteral("ul.")))
                            << opis;
                    else
                        EXPECT_TRUE(dozwolone03do06.match(s.tekst).hasMatch()) << "row 4 " << opis;
                }
                // Row 09: the identifier ends at its fourteenth box, clear of the type box.
                if (wWierszu(s, 7) && s.xMin < g.Komorka(14))
                    EXPECT_LE(s.xMax, g.Komorka(14) + 0.5) << opis;
                // Row 12/13: the symbol stays in its seven boxes, the decision inside the band.
                if (wWierszu(s, 8)) {
                    if (s.xMin < g.Komorka(7))
                        EXPECT_LE(s.xMax, g.Komorka(7) + 0.5) << opis;
                    EXPECT_LE(s.xMax, g.Komorka(27) + 0.5) << opis;
                }
                // Nothing of the names or the symbol below the band.
                if (s.srodekY() > g.DolWiersza(8) && s.srodekY() < g.y0 + g.H && s.xMin >= g.x0
                    && s.xMax <= g.x0 + g.W)
                    EXPECT_FALSE(s.tekst.contains(QStringLiteral("XYZ")) || s.tekst.contains(QStringLiteral("Decyzja")))
                        << opis;
            }
            // The names are there, in their own rows.
            int wNazwach = 0;
            for (const SlowoPdf &s : slowa)
                wNazwach += (wWierszu(s, 0) || wWierszu(s, 1) || wWierszu(s, 5) || wWierszu(s, 6));
            EXPECT_GT(wNazwach, 8) << nazwa.toStdString();
        }
        // The amount reads whole.
        QString wszystko;
        for (const SlowoPdf &s : slowa)
            wszystko += s.tekst;
        EXPECT_TRUE(wszystko.contains(QStringLiteral("**999999999,99"))) << nazwa.toStdString();
        // So does the largest amount in words of a cash payment, set small enough for its row.
        if (gotowka)
            EXPECT_TRUE(wszystko.contains(QStringLiteral("99/100"))) << wszystko.toStdString();
    }
}

} // namespace
