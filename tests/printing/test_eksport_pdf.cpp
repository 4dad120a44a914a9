// The print job's PDF of forms, checked with the poppler tools and zbarimg.
#include "FormTestUtil.h"
#include "printing/Blankiet.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EksportPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
        gTytul1JakoBarCode = gTytul2JakoBarCode = false;
    }
    QString druk() const { return gKatalogDokumentow + QStringLiteral("druk.pdf"); }
    bool eksport(bool rastrowa = true, bool wektorowa = true)
    {
        return zadanie.EksportPDF(druk(), rastrowa, wektorowa);
    }
    // Page n rendered by pdftoppm.
    QImage render(int n, int dpi = 96)
    {
        const QString baza = dir.filePath(QStringLiteral("render%1_%2").arg(n).arg(dpi));
        testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                   QString::number(n), QStringLiteral("-l"), QString::number(n),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), druk(), baza});
        return QImage(baza + QStringLiteral(".png"));
    }
    // Pictures on each page, from pdfimages -list: (page, width, height, object number).
    QList<QList<int>> obrazy()
    {
        QList<QList<int>> l;
        const QStringList linie = testy::uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), druk()})
                                      .wyjscie.split(QLatin1Char('\n'));
        for (const QString &linia : linie.mid(2)) {
            const QStringList c = linia.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (c.size() > 4)
                l.append({c[0].toInt(), c[3].toInt(), c[4].toInt(), c.value(10).toInt()});
        }
        return l;
    }
    static int ile(const QImage &img, platform::ColorRef kolor)
    {
        const QRgb szukany = platform::toQColor(kolor).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == szukany;
        return n;
    }

    QTemporaryDir dir;
    TFormPrzelew zadanie;
    formtest::Ustawienia zachowane;
    testy::Otwarte otwarte;
    testy::Komunikaty komunikaty;
};

// One standard order with half-A4 on: a landscape page, the picture layer as one
// page-size image, captions and data as text in embedded fonts, two copies.
TEST_F(EksportPdf, PrzelewNaStroniePoziomej)
{
    gWP4PolA4 = true;
    zadanie.DodajPrzelew(testy::przelew(1), true);
    ASSERT_TRUE(eksport());
    EXPECT_TRUE(komunikaty.isEmpty());
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(QFileInfo(otwarte[0]).canonicalFilePath(), QFileInfo(druk()).canonicalFilePath());

    EXPECT_EQ(testy::liczbaStronPdf(druk()), 1);
    const QSizeF s = testy::rozmiarStronyPdf(druk());
    EXPECT_NEAR(s.width(), 842, 1);
    EXPECT_NEAR(s.height(), 595, 1);
    const auto l = obrazy();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mid(0, 3), (QList<int>{1, 1123, 794}));

    const QString t = testy::pdftotext(druk());
    for (const QString &podpis : {QStringLiteral("nazwa odbiorcy"), QStringLiteral("nr rachunku odbiorcy"),
                                  QStringLiteral("kwota"), QStringLiteral("Opłata")})
        EXPECT_TRUE(t.contains(podpis)) << podpis.toStdString();
    for (const QString &szukany : {QStringLiteral("Żółta Łąka Sp. z o.o. 1"),
                                   QStringLiteral("ul. Źródlana 5, 00-950 Gdańsk"), QStringLiteral("Jan Kowalski"),
                                   QStringLiteral("Faktura 1/2025 Gęś"), QStringLiteral("za usługi")})
        EXPECT_EQ(t.count(szukany), 2) << szukany.toStdString();   // once per copy

    const QString fonty = testy::uruchom(QStringLiteral("pdffonts"), {druk()}).wyjscie;
    EXPECT_TRUE(fonty.contains(QStringLiteral("Tahoma"))) << fonty.toStdString();
    for (const QString &linia : fonty.split(QLatin1Char('\n')).mid(2))
        if (!linia.trimmed().isEmpty())
            EXPECT_TRUE(linia.contains(QStringLiteral(" yes "))) << linia.toStdString();

    // First copy in its colour, the second in the paler one.
    const QImage img = render(1);
    ASSERT_FALSE(img.isNull());
    const int pierwsza = ile(img, 0xB7C8FC), druga = ile(img, 0xC1DCF7);
    EXPECT_GT(pierwsza, 5000);
    EXPECT_NEAR(double(druga) / pierwsza, 1.0, 0.2);
}

// A series: one page per order, every first copy in the first copy's colour.
TEST_F(EksportPdf, SeriaTrzechStron)
{
    for (int i = 1; i <= 3; ++i)
        zadanie.DodajPrzelew(testy::przelew(i), i == 1);
    ASSERT_TRUE(eksport());
    ASSERT_EQ(testy::liczbaStronPdf(druk()), 3);
    const QSizeF s = testy::rozmiarStronyPdf(druk());
    EXPECT_LT(s.width(), s.height());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(testy::pdftotext(druk(), i, i).contains(testy::przelew(i).odbiorca)) << i;
        EXPECT_GT(ile(render(i), 0xB7C8FC), 5000) << i;
    }
    // The same picture layer is stored once and shown on every page.
    const auto l = obrazy();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0][3], l[1][3]);
    EXPECT_EQ(l[0][3], l[2][3]);
}

struct Warstwy {
    const char *nazwa;
    bool rastrowa, wektorowa;
    bool obraz, podpisy, dane;
};
inline void PrintTo(const Warstwy &w, std::ostream *os) { *os << w.nazwa; }

class EksportWarstwy : public EksportPdf, public ::testing::WithParamInterface<Warstwy> {};

// The two layers and what the vector layer draws without the other.
TEST_P(EksportWarstwy, CoNaStronie)
{
    const Warstwy w = GetParam();
    zadanie.DodajPrzelew(testy::przelew(1), true);
    ASSERT_TRUE(eksport(w.rastrowa, w.wektorowa));
    EXPECT_EQ(!obrazy().isEmpty(), w.obraz);
    const QString t = testy::pdftotext(druk());
    EXPECT_EQ(t.contains(QStringLiteral("nazwa odbiorcy")), w.podpisy);
    EXPECT_EQ(t.contains(QStringLiteral("Żółta Łąka")), w.dane);
    EXPECT_EQ(ile(render(1), 0xB7C8FC) > 5000, w.obraz);
}

INSTANTIATE_TEST_SUITE_P(Przelew, EksportWarstwy,
                         ::testing::Values(Warstwy{"Obie", true, true, true, true, true},
                                           Warstwy{"TylkoRastrowa", true, false, true, true, false},
                                           Warstwy{"TylkoWektorowa", false, true, false, false, true},
                                           Warstwy{"Zadna", false, false, false, true, true}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// The short format: three copies on a portrait page, standing at the foot, at
// two thirds and at one third of the sheet.
TEST_F(EksportPdf, KrotkiTrzyKopie)
{
    gWP4PolA4 = true;   // does not turn a short-format page
    gWPSkrocony3Potwierdzenia = true;
    zadanie.DodajPrzelew(testy::przelew(1, 1), true);
    ASSERT_TRUE(eksport());
    const QSizeF s = testy::rozmiarStronyPdf(druk());
    EXPECT_LT(s.width(), s.height());
    EXPECT_EQ(testy::pdftotext(druk()).count(QStringLiteral("Żółta Łąka Sp. z o.o. 1")), 6); // form and stub, three times
    const QImage img = render(1);
    const int trzecia = img.height() / 3;
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(ile(img.copy(0, k * trzecia, img.width(), trzecia), 0xB7C8FC), 2000) << k;
}

TEST_F(EksportPdf, PodatkowyWarstwami)
{
    zadanie.DodajPrzelew(testy::podatkowy(), true);
    ASSERT_TRUE(eksport());
    // The tax form spaces its letters wider on a PDF page.
    const QString t = testy::pdftotext(druk()).remove(QLatin1Char(' '));
    EXPECT_EQ(t.count(QStringLiteral("UrządSkarbowyŁódź-Bałuty")), 2);
    EXPECT_GT(ile(render(1), 0xB1B5F5), 5000);
    // Without the vector layer the data (pass 3) is missing, the captions (pass 2) stay.
    ASSERT_TRUE(eksport(true, false));
    const QString bezDanych = testy::pdftotext(druk()).remove(QLatin1Char(' '));
    EXPECT_FALSE(bezDanych.contains(QStringLiteral("UrządSkarbowy")));
    EXPECT_TRUE(bezDanych.contains(QStringLiteral("nazwaorganupodatkowego")));
}

// A social-insurance order gets a blank page; an empty job an empty document. Both are opened.
TEST_F(EksportPdf, ZusIPusteZadanie)
{
    zadanie.DodajPrzelew(testy::przelew(1), true);
    zadanie.DodajPrzelew(testy::skladki(), false);
    ASSERT_TRUE(eksport());
    ASSERT_EQ(testy::liczbaStronPdf(druk()), 2);
    EXPECT_TRUE(testy::pdftotext(druk(), 2, 2).trimmed().isEmpty());
    const QImage img = render(2);
    EXPECT_EQ(ile(img, 0xFFFFFF), img.width() * img.height());

    zadanie.ListaPrzelewow.clear();
    otwarte.clear();
    ASSERT_TRUE(eksport());
    EXPECT_EQ(testy::liczbaStronPdf(druk()), 1);
    EXPECT_EQ(otwarte.size(), 1);
}

// Title as a barcode: the bars decode to the folded title, the line under them
// keeps the Polish letters.
TEST_F(EksportPdf, KodKreskowyTytuluCzytelny)
{
    gTytul1JakoBarCode = true;
    zadanie.DodajPrzelew(testy::przelew(1), true);
    ASSERT_TRUE(eksport());
    EXPECT_TRUE(testy::pdftotext(druk()).contains(QStringLiteral("Faktura 1/2025 Gęś")));
    const QString png = dir.filePath(QStringLiteral("kod"));
    testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), druk(), png});
    // The first copy only: zbarimg reads every symbol it finds.
    QImage strona(png + QStringLiteral(".png"));
    ASSERT_FALSE(strona.isNull());
    strona.copy(0, 0, strona.width(), strona.height() / 2).save(png + QStringLiteral("1.png"));
    const testy::Wynik w = testy::uruchom(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                     QStringLiteral("--nodbus"),
                                                                     png + QStringLiteral("1.png")});
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("Faktura 1/2025 Ges")) << w.bledy.toStdString();
    // The two copies show one barcode picture, stored once.
    QList<int> kody;
    for (const QList<int> &o : obrazy())
        if (o[2] < 200)
            kody << o[3];
    ASSERT_EQ(kody.size(), 2);
    EXPECT_EQ(kody[0], kody[1]);
}

// Long titles as barcodes: drawn smaller to fit the row, they still decode from
// a 300 dpi render, of the PDF page and of the printer page, and nothing dark
// reaches past the form's own right edge.
struct DlugiKod {
    int dlugosc;
    bool drukarka;
};
inline void PrintTo(const DlugiKod &k, std::ostream *os) { *os << k.dlugosc << (k.drukarka ? " printer" : " pdf"); }

class EksportPdfDlugiKod : public EksportPdf, public ::testing::WithParamInterface<DlugiKod> {
protected:
    // The top half (the first copy) of page 1 of the job at 300 dpi, in grey.
    QImage pierwszaKopia(const QString &nazwa, const _PrzelewDane &dane)
    {
        zadanie.DodajPrzelew(dane, true);
        const QString plik = dir.filePath(nazwa + QStringLiteral(".pdf"));
        if (GetParam().drukarka) {
            QPrinter &drukarka = platform::SharedPrinter();
            drukarka.setOutputFormat(QPrinter::PdfFormat);
            drukarka.setOutputFileName(plik);
            drukarka.setPageOrientation(QPageLayout::Portrait);
            zadanie.Pokaz(true);
        } else if (!zadanie.EksportPDF(plik, true, true)) {
            return {};
        }
        const QString png = dir.filePath(nazwa);
        testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), plik, png});
        const QImage strona(png + QStringLiteral(".png"));
        return strona.copy(0, 0, strona.width(), strona.height() / 2);
    }
    static int prawyCiemny(const QImage &obraz)
    {
        int prawy = -1;
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = obraz.width() - 1; x > prawy; --x)
                if (qGray(obraz.pixel(x, y)) < 100) {
                    prawy = x;
                    break;
                }
        return prawy;
    }
};

TEST_P(EksportPdfDlugiKod, DekodujeSieIZostajeNaFormularzu)
{
    gTytul1JakoBarCode = true;
    _PrzelewDane dane = testy::przelew(1);
    const QString poczatek = QStringLiteral("Faktura VAT 2025/");
    dane.bnk_tytulem = poczatek + QString(GetParam().dlugosc - poczatek.size(), QLatin1Char('7'));
    dane.bnk_tytulem_cd.clear();
    const QImage zKodem = pierwszaKopia(QStringLiteral("kod"), dane);
    ASSERT_FALSE(zKodem.isNull());
    const QString png = dir.filePath(QStringLiteral("kod1.png"));
    zKodem.save(png);
    const testy::Wynik w = testy::uruchom(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                     QStringLiteral("--nodbus"), png});
    EXPECT_EQ(w.wyjscie.trimmed(), dane.bnk_tytulem) << w.bledy.toStdString();

    // The same form with a short title written as text: the barcode adds nothing to the right of it.
    gTytul1JakoBarCode = false;
    dane.bnk_tytulem = QStringLiteral("T");
    const QImage bezKodu = pierwszaKopia(QStringLiteral("tekst"), dane);
    ASSERT_FALSE(bezKodu.isNull());
    EXPECT_LE(prawyCiemny(zKodem), prawyCiemny(bezKodu));
}

// Long names and titles written as text stay inside their rows: set smaller,
// then cut at the row's end, never past the form.
TEST_P(EksportPdfDlugiKod, DlugieNazwyZostajaWWierszach)
{
    _PrzelewDane dane = testy::przelew(1);
    const QString dlugi = QStringLiteral("Przedsiębiorstwo Wielobranżowe ").repeated(GetParam().dlugosc / 20);
    dane.odbiorca = dane.odbiorca_cd = dane.zlec = dane.bnk_tytulem = dane.bnk_tytulem_cd = dlugi;
    const QImage dlugie = pierwszaKopia(QStringLiteral("dlugie"), dane);
    ASSERT_FALSE(dlugie.isNull());
    dane = testy::przelew(1);
    const QImage krotkie = pierwszaKopia(QStringLiteral("krotkie"), dane);
    ASSERT_FALSE(krotkie.isNull());
    EXPECT_LE(prawyCiemny(dlugie), prawyCiemny(krotkie));
    // Still read whole where it fits after shrinking: the start of the name is there.
    if (!GetParam().drukarka)
        EXPECT_TRUE(testy::pdftotext(dir.filePath(QStringLiteral("dlugie.pdf"))).contains(QStringLiteral("Przedsiębiorstwo Wielobranżowe")));
}

INSTANTIATE_TEST_SUITE_P(Tytuly, EksportPdfDlugiKod,
                         ::testing::Values(DlugiKod{49, false}, DlugiKod{72, false}, DlugiKod{49, true},
                                           DlugiKod{72, true}),
                         [](const auto &i) {
                             return std::to_string(i.param.dlugosc) + (i.param.drukarka ? "Drukarka" : "Pdf");
                         });

// The receipt stub's amount in words is whole inside its box, however long.
TEST_F(EksportPdf, KwotaSlownieNaOdcinkuCala)
{
    _PrzelewDane d = testy::przelew(1, 1);
    d.kwota = -1777777777.99;
    zadanie.DodajPrzelew(d, true);
    ASSERT_TRUE(eksport());
    UkladPrzelewu::Parametry par;
    par.wariant = WariantPrzelewu::Pdf;
    par.krotki = true;
    par.dpi = 96;
    const Prostokat k = UkladPrzelewu(d, par).OdcinekKwota();
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), druk(), QStringLiteral("-")});
    static const QRegularExpression slowo(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int znalezione = 0;
    for (auto it = slowo.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(5).endsWith(QStringLiteral("99/100)")))
            continue;
        ++znalezione;
        EXPECT_LE(m.captured(4).toDouble() * 96 / 72, k.bottom + 1) << m.captured(0).toStdString();
        EXPECT_LE(m.captured(3).toDouble() * 96 / 72, k.right + 1) << m.captured(0).toStdString();
    }
    EXPECT_EQ(znalezione, 1) << w.wyjscie.toStdString();
}

// The barcode pictures of a job go to a private temporary folder, removed
// when the job ends; nothing is left in the documents folder.
TEST_F(EksportPdf, ObrazyKodowTylkoNaCzasZadania)
{
    gTytul1JakoBarCode = true;
    QTemporaryDir tmp;
    const QByteArray tmpPrzed = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    for (int i = 1; i <= 2; ++i)
        zadanie.DodajPrzelew(testy::przelew(i), i == 1);
    const bool zapisany = eksport();
    qputenv("TMPDIR", tmpPrzed);
    ASSERT_TRUE(zapisany);
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("druk.pdf")});
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A barcode picture that cannot be written: the titles still print as text and
// the user is told once for the whole job, not once per copy, in Polish.
TEST_F(EksportPdf, NiezapisywalnyKodZgloszonyRaz)
{
    gTytul1JakoBarCode = true;
    gTytul2JakoBarCode = true;
    const QByteArray tmpPrzed = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.filePath(QStringLiteral("brak")).toUtf8());
    for (int i = 1; i <= 3; ++i)
        zadanie.DodajPrzelew(testy::przelew(i), i == 1);
    const bool zapisany = eksport();
    qputenv("TMPDIR", tmpPrzed);
    ASSERT_TRUE(zapisany);
    EXPECT_EQ(testy::liczbaStronPdf(druk()), 3);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można utworzyć folderu tymczasowego kodu kreskowego")))
        << komunikaty[0].toStdString();
    EXPECT_TRUE(komunikaty[0].endsWith(QStringLiteral(": folder nie istnieje."))) << komunikaty[0].toStdString();
    EXPECT_TRUE(testy::pdftotext(druk()).contains(QStringLiteral("Faktura 3/2025")));
}

// A PDF that cannot be written is reported; the old file stays and nothing is opened.
TEST_F(EksportPdf, NiezapisywalnyPlikZgloszony)
{
    zadanie.DodajPrzelew(testy::przelew(1), true);
    EXPECT_FALSE(zadanie.EksportPDF(dir.filePath(QStringLiteral("brak/druk.pdf")), true, true));
    {
        QFile f(druk());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary");
    }
    QFile::setPermissions(druk(), QFileDevice::ReadOwner);
    EXPECT_FALSE(eksport());
    ASSERT_EQ(komunikaty.size(), 2);
    for (const QString &k : komunikaty)
        EXPECT_TRUE(k.startsWith(QStringLiteral("Wystąpił błąd z tworzeniem pliku PDF"))) << k.toStdString();
    EXPECT_TRUE(otwarte.isEmpty());
    QFile f(druk());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("stary"));
}

} // namespace
