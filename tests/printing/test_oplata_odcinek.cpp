// The fee boxes and the receipt stub of the transfer form on PDF pages the
// program writes, read back with pdftotext -bbox and pdftoppm: a fee stays in
// its four boxes, the stub's recipient block shows whole lines only.
#include "FormTestUtil.h"
#include "printing/Blankiet.h"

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
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A word of pdftotext -bbox, in pixels of the 96 dpi page the export draws on.
struct Slowo {
    QRectF r;
    QString tekst;
};

std::vector<Slowo> slowa(const QString &pdf, int strona = 1)
{
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(strona),
                                           QStringLiteral("-l"), QString::number(strona), pdf, QStringLiteral("-")});
    static const QRegularExpression slowo(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Slowo> wynik;
    const double k = 96.0 / 72.0;
    for (auto it = slowo.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        wynik.push_back({QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k)),
                         m.captured(5)});
    }
    return wynik;
}

QRectF rect(const Prostokat &p) { return QRectF(QPointF(p.left, p.top), QPointF(p.right, p.bottom)); }

class FormularzPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
    }
    QString druk() const { return gKatalogDokumentow + QStringLiteral("druk.pdf"); }
    bool eksport(const _PrzelewDane &d)
    {
        zadanie.DodajPrzelew(d, true);
        const bool ok = zadanie.EksportPDF(druk(), true, true);
        // KESTRINO_FORM_PNG names a folder to keep the pages in (to look at them).
        const QString doObejrzenia = qEnvironmentVariable("KESTRINO_FORM_PNG");
        if (ok && !doObejrzenia.isEmpty()) {
            QDir().mkpath(doObejrzenia);
            const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString cel = doObejrzenia + QLatin1Char('/') + QString::fromLatin1(test->name()).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".pdf");
            QFile::remove(cel);
            QFile::copy(druk(), cel);
        }
        return ok;
    }
    // Page 1 rendered by pdftoppm at 96 dpi: one pixel per pixel of the layout.
    QImage render(const QString &nazwa)
    {
        const QString baza = dir.filePath(nazwa);
        testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), druk(), baza});
        return QImage(baza + QStringLiteral(".png"));
    }
    static UkladPrzelewu uklad(const _PrzelewDane &d, int kopia)
    {
        UkladPrzelewu::Parametry par;
        par.wariant = WariantPrzelewu::Pdf;
        par.kopia = kopia;
        par.krotki = d.skrocony == 1;
        par.dpi = 96;
        return UkladPrzelewu(d, par);
    }

    QTemporaryDir dir;
    TFormPrzelew zadanie;
    formtest::Ustawienia zachowane;
    testy::Komunikaty komunikaty;
    testy::Otwarte otwarte;
};

// A fee as the order holds it and what its four boxes show.
struct Oplata {
    const char *oplata;
    const char *wKratkach; // the boxes' characters, blanks left out
};

class OplataWKratkach : public FormularzPdf, public ::testing::WithParamInterface<Oplata> {};

// The fee is written only inside its four boxes, right-aligned, an amount in
// its shortest form ("10,00" as 10); one that no four boxes hold is written
// whole across them, set smaller, never cut into another number: nothing of it
// reaches the signature box on its left.
TEST_P(OplataWKratkach, TylkoWCzterechKratkach)
{
    _PrzelewDane d = testy::przelew(1);
    d.oplata = QString::fromUtf8(GetParam().oplata);
    ASSERT_TRUE(eksport(d));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    const std::vector<Slowo> s = slowa(druk());
    for (int kopia = 1; kopia <= 2; ++kopia) {
        const UkladPrzelewu g = uklad(d, kopia);
        const QRectF kratki = rect(g.PoleOplaty(0)) | rect(g.PoleOplaty(3));
        // Everything written at the height of the boxes between the signature
        // box's left edge and the stamp box.
        const QRectF pas(QPointF(g.PolePodpisu().left, kratki.top()),
                         QPointF(g.PolePieczeci().left, kratki.bottom()));
        QString wPasie;
        for (const Slowo &w : s) {
            if (!pas.intersects(w.r) || w.tekst == QStringLiteral("Opłata"))
                continue;
            wPasie += w.tekst;
            EXPECT_GE(w.r.left(), kratki.left() - 1) << kopia << " " << w.tekst.toStdString();
            EXPECT_LE(w.r.right(), kratki.right() + 1) << kopia << " " << w.tekst.toStdString();
        }
        EXPECT_EQ(wPasie, QString::fromUtf8(GetParam().wKratkach)) << kopia;
    }
}

INSTANTIATE_TEST_SUITE_P(Oplaty, OplataWKratkach,
                         ::testing::Values(Oplata{"12345,67", "12345,67"}, Oplata{"12 345,67", "12345,67"},
                                           Oplata{"12345,00", "12345"}, Oplata{"10,00", "10"},
                                           Oplata{"12,50", "12,5"}, Oplata{"2,50", "2,50"}, Oplata{"5", "5"},
                                           Oplata{"", ""}),
                         [](const auto &i) { return "przyklad" + std::to_string(i.index); });

// A one-character fee stands in the fourth box.
TEST_F(FormularzPdf, JedenZnakWCzwartejKratce)
{
    _PrzelewDane d = testy::przelew(1);
    d.oplata = QStringLiteral("5");
    ASSERT_TRUE(eksport(d));
    const UkladPrzelewu g = uklad(d, 1);
    const QRectF czwarta = rect(g.PoleOplaty(3));
    int znalezione = 0;
    for (const Slowo &w : slowa(druk()))
        if (w.tekst == QStringLiteral("5") && czwarta.adjusted(-1, -1, 1, 1).contains(w.r))
            ++znalezione;
    EXPECT_EQ(znalezione, 1);
}

// The stub's recipient block shows whole lines only: a recipient that needs
// more lines than its place holds is set smaller, loses the lines that still
// do not fit, and no part of a cut line (not even the dots of its Polish
// letters, nor its text in the PDF's text layer) shows at the amount band.
TEST_F(FormularzPdf, OdcinekOdbiorcyCaleWiersze)
{
    _PrzelewDane d = testy::przelew(1, 1);
    d.odbiorca = QStringLiteral("Żółć Źdźbło Łąka Ęś Ąż Ńó Żabińska Spółdzielnia ").repeated(5).left(200).trimmed();
    d.odbiorca_cd = QStringLiteral("Żywiec Źródlana Ściegiennego Ósma");
    ASSERT_TRUE(eksport(d));
    const UkladPrzelewu g = uklad(d, 1);
    const Prostokat s = g.Odcinek(), a = g.OdcinekKonto(), k = g.OdcinekKwota();
    const QImage strona = render(QStringLiteral("odcinek"));
    ASSERT_FALSE(strona.isNull());

    // The recipient's words on the stub, in reading order, lie between the
    // account band and the amount band; they are the recipient's first words.
    const QStringList wyrazyOdbiorcy =
        (d.odbiorca + QLatin1Char(' ') + d.odbiorca_cd).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList naOdcinku;
    double dolOstatniego = a.bottom;
    for (const Slowo &w : slowa(druk())) {
        if (w.r.right() > s.right || !wyrazyOdbiorcy.contains(w.tekst))
            continue;
        naOdcinku << w.tekst;
        EXPECT_GE(w.r.top(), a.bottom) << w.tekst.toStdString();
        EXPECT_LE(w.r.bottom(), k.top) << w.tekst.toStdString();
        dolOstatniego = std::max(dolOstatniego, w.r.bottom());
    }
    ASSERT_GE(naOdcinku.size(), 16);
    EXPECT_EQ(naOdcinku, wyrazyOdbiorcy.mid(0, naOdcinku.size()));

    // No ink of the text colour (black) between the last whole line and the
    // amount band's top rule, nor on the rule itself.
    int tusz = 0;
    for (int y = int(dolOstatniego) + 1; y <= k.top; ++y)
        for (int x = a.left + 2; x < a.right - 2; ++x)
            tusz += qGray(strona.pixel(x, y)) < 96;
    EXPECT_EQ(tusz, 0);
}

// The same on the printer (a PDF printer here): the recipient's words on the
// stub stand above the amount band's caption " kwota ", which sits on the
// band's top rule, and they are the recipient's first words.
TEST_F(FormularzPdf, OdcinekOdbiorcyCaleWierszeNaDrukarce)
{
    _PrzelewDane d = testy::przelew(1, 1);
    d.odbiorca = QStringLiteral("Żółć Źdźbło Łąka Ęś Ąż Ńó Żabińska Spółdzielnia ").repeated(5).left(200).trimmed();
    d.odbiorca_cd = QStringLiteral("Żywiec Źródlana Ściegiennego Ósma");
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(dir.filePath(QStringLiteral("wydruk.pdf")));
    drukarka.setPageOrientation(QPageLayout::Portrait);
    zadanie.DodajPrzelew(d, true);
    zadanie.Pokaz(true);
    const std::vector<Slowo> s = slowa(dir.filePath(QStringLiteral("wydruk.pdf")));
    // The stub is the only text left of the form's cut line; its captions
    // "odbiorca" and "kwota" mark the top and the bottom of the recipient's place.
    // The stub ends 57 mm from the sheet's left edge (215 pixels), the main
    // form's rows begin at 64.5 mm (243 pixels).
    const double lewaFormy = 230;
    double odbiorcaDol = -1, kwotaGora = -1;
    for (const Slowo &w : s) {
        if (w.r.left() >= lewaFormy)
            continue;
        if (w.tekst == QStringLiteral("odbiorca"))
            odbiorcaDol = w.r.bottom();
        if (w.tekst == QStringLiteral("kwota"))
            kwotaGora = w.r.top();
    }
    ASSERT_GT(odbiorcaDol, 0);
    ASSERT_GT(kwotaGora, odbiorcaDol);
    const QStringList wyrazyOdbiorcy =
        (d.odbiorca + QLatin1Char(' ') + d.odbiorca_cd).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList naOdcinku;
    for (const Slowo &w : s) {
        // Left of the main form, whose "nazwa odbiorcy" row repeats the recipient.
        if (w.r.left() >= lewaFormy || !wyrazyOdbiorcy.contains(w.tekst))
            continue;
        naOdcinku << w.tekst;
        EXPECT_GE(w.r.top(), odbiorcaDol - 1) << w.tekst.toStdString();
        EXPECT_LE(w.r.bottom(), kwotaGora + 1) << w.tekst.toStdString();
    }
    ASSERT_GE(naOdcinku.size(), 16);
    EXPECT_EQ(naOdcinku, wyrazyOdbiorcy.mid(0, naOdcinku.size()));
}

// A word wider than the stub (an address, a reference without blanks) is
// broken at a whole character onto the next lines: every piece stays inside
// the stub, none reaches over the form beside it, and the pieces read as the
// word.
TEST_F(FormularzPdf, OdcinekLamieWyrazSzerszyNizOdcinek)
{
    _PrzelewDane d = testy::przelew(1, 1);
    const QString wyraz = QStringLiteral("https://faktury.przykład.pl/2025/marzec/FV-0001234567-Żółć-Gęś-rozliczenie");
    d.bnk_tytulem = wyraz;
    d.bnk_tytulem_cd.clear();
    ASSERT_TRUE(eksport(d));
    const UkladPrzelewu g = uklad(d, 1);
    const Prostokat s = g.Odcinek(), k = g.OdcinekKwota();
    QString kawalki;
    for (const Slowo &w : slowa(druk())) {
        if (w.r.left() >= s.right || w.r.top() < k.bottom || w.r.bottom() > s.bottom + g.m(10))
            continue;
        EXPECT_LE(w.r.right(), s.right) << w.tekst.toStdString();
        if (w.tekst.startsWith(QStringLiteral("https")) || !kawalki.isEmpty())
            kawalki += w.tekst;
    }
    EXPECT_EQ(kawalki, wyraz);
}

} // namespace
