// Printing through a real print queue: a private CUPS scheduler started by the
// test itself, with a queue that turns each job into a PDF file.
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "printing/ZakresWydruku.h"
#include "tests/support/DokumentTestowy.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/OknaModalne.h"
#include "tests/support/StronyPoziome.h"
#include "tests/support/Zlecenia.h"
#include "store/Faktura.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Kolejka = QStringLiteral("KestrinoFile");

QString skrypt() { return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/cups-prywatny.sh"); }

// libcups reads CUPS_SERVER once, at its first use in the process, and keeps
// it. So the private scheduler's socket is named before anything in the test
// binary can use libcups; the scheduler itself is started by the first test
// that needs it and serves every later one, and stops when the tests end.
QString FolderPlanisty()
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/kestrino-cups-%1").arg(QCoreApplication::applicationPid());
    return folder;
}

class Planista : public ::testing::Environment {
public:
    // Whether the scheduler runs; the error output of a failed start otherwise.
    static QString Uruchom()
    {
        if (FUruchomiony)
            return {};
        FUruchomiony = true;   // stopped at the end even when starting fails half-way
        const testy::Wynik w = testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("start"), FolderPlanisty()});
        return w.kod == 0 ? QString() : w.bledy + QStringLiteral(" (exit %1)").arg(w.kod);
    }
    void TearDown() override
    {
        if (!FUruchomiony)
            return;
        testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("stop"), FolderPlanisty()});
        QDir(FolderPlanisty()).removeRecursively();
        FUruchomiony = false;
    }

private:
    static inline bool FUruchomiony = false;
};

const bool SerwerNazwany = [] {
    qputenv("CUPS_SERVER", (FolderPlanisty() + QStringLiteral("/run/cups.sock")).toUtf8());
    ::testing::AddGlobalTestEnvironment(new Planista);
    return true;
}();

class DrukCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString blad = Planista::Uruchom();
        ASSERT_TRUE(blad.isEmpty()) << blad.toStdString();
        ASSERT_EQ(qgetenv("CUPS_SERVER"), (FolderPlanisty() + QStringLiteral("/run/cups.sock")).toUtf8());
        // The queue's file of an earlier test must not pass for this one's.
        QFile::remove(wydruk());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(Kolejka)) << "the queue is not visible";
        QPrinter &drukarka = platform::SharedPrinter();
        formatPrzed = drukarka.outputFormat();
        nazwaPrzed = drukarka.printerName();
        plikPrzed = drukarka.outputFileName();
        drukarka.setOutputFormat(QPrinter::NativeFormat);
        // A file name left by an earlier test would send the job to that file, not to the queue.
        drukarka.setOutputFileName(QString());
        drukarka.setPrinterName(Kolejka);
        ASSERT_EQ(drukarka.printerName(), Kolejka);
        poprzedni = platform::setAnswerer([this](const platform::Message &m) {
            komunikaty << m.text;
            return platform::Button::Ok;
        });
    }
    void TearDown() override
    {
        platform::setAnswerer(poprzedni);
        // The shared printer goes back to what later tests in this process expect.
        platform::SharedPrinter().setPrinterName(nazwaPrzed);
        platform::SharedPrinter().setOutputFormat(formatPrzed);
        platform::SharedPrinter().setOutputFileName(plikPrzed);
    }

    static QString wydruk() { return FolderPlanisty() + QStringLiteral("/out/print.pdf"); }

    // The queue's file, once the scheduler has finished every job.
    QString czekajNaWydruk(const QString &plik = wydruk(), const QString &kolejka = Kolejka)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            const testy::Wynik w = testy::uruchom(QStringLiteral("lpstat"), {QStringLiteral("-o"), kolejka});
            if (w.kod == 0 && w.wyjscie.trimmed().isEmpty() && QFileInfo(plik).size() > 0)
                return plik;
            QTest::qWait(200);
        }
        return {};
    }

    QStringList komunikaty;
    QPrinter::OutputFormat formatPrzed = QPrinter::PdfFormat;
    QString nazwaPrzed, plikPrzed;
    platform::Answerer poprzedni;
};

struct Przypadek {
    const char *nazwa;
    QPageLayout::Orientation orientacja;
    QRadioButton *TFormPostepWydruku::*radio;
    QList<int> strony; // on page 3 of 5
};
inline void PrintTo(const Przypadek &, std::ostream *os) { *os << "(case)"; }


class DrukCupsZakres : public DrukCups, public ::testing::WithParamInterface<Przypadek> {};

TEST_P(DrukCupsZakres, ZakresStronPrzezKolejke)
{
    const Przypadek p = GetParam();
    platform::SharedPrinter().setPageOrientation(p.orientacja);
    testy::DokumentTestowy dokument(5);
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&dokument);
    okno.PierwszaStrona();
    okno.NastepnaStrona();
    okno.NastepnaStrona();
    QTimer::singleShot(0, [&] {
        (okno.FOknoZakresu->*p.radio)->setChecked(true);
        okno.FOknoZakresu->FDrukujButton->click();
    });
    okno.FDrukujButton->click();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();

    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    EXPECT_EQ(testy::liczbaStronPdf(plik), p.strony.size());
    EXPECT_TRUE(testy::pdfinfo(plik).value(QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    for (int i = 0; i < p.strony.size(); ++i)
        EXPECT_TRUE(testy::pdftotext(plik, i + 1, i + 1).contains(QStringLiteral("Strona %1").arg(p.strony[i])))
            << "page " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Kolejka, DrukCupsZakres,
    ::testing::Values(Przypadek{"OdBiezacejPionowo", QPageLayout::Portrait, &TFormPostepWydruku::FOdBiezacejRadio, {3, 4, 5}},
                      Przypadek{"BiezacaPoziomo", QPageLayout::Landscape, &TFormPostepWydruku::FBiezacaRadio, {3}}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// A form job printed at once through the queue: one landscape sheet per order.
TEST_F(DrukCups, FormularzePrzezKolejke)
{
    ASSERT_TRUE(platform::loadFonts());
    const bool polA4 = gWP4PolA4;
    gWP4PolA4 = true;
    platform::SharedPrinter().setPageOrientation(QPageLayout::Landscape);
    TFormPrzelew zadanie;
    zadanie.DodajPrzelew(testy::przelew(1), true);
    zadanie.DodajPrzelew(testy::przelew(2), false);
    zadanie.Pokaz(true);
    gWP4PolA4 = polA4;
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    ASSERT_EQ(testy::liczbaStronPdf(plik), 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(testy::pdftotext(plik, i, i).count(testy::przelew(i).odbiorca), 2) << i;   // two copies
}


// The queue's printer leaves 6.35 mm at the sides and 12.7 mm at the top and
// bottom (its PPD's imageable area for A4). A short form fits that area and
// reaches the paper whole: its lowest parts, the fee boxes, the stamp box's
// date and the stub's fee with its "opłata" line, stand inside the area.
TEST_F(DrukCups, KrotkiFormularzCalyWObszarzeDrukarki)
{
    ASSERT_TRUE(platform::loadFonts());
    const bool trzy = gWPSkrocony3Potwierdzenia, cztery = gWP4Potwierdzenia, polA4 = gWP4PolA4;
    gWPSkrocony3Potwierdzenia = gWP4Potwierdzenia = gWP4PolA4 = false;
    QPrinter &drukarka = platform::SharedPrinter();
    // The program's printer takes the queue's unprintable margins as they are;
    // later tests get the margins it had.
    struct Marginesy {
        QPrinter &drukarka;
        QMarginsF przed = drukarka.pageLayout().margins();
        QPageLayout::Unit jednostka = drukarka.pageLayout().units();
        ~Marginesy() { drukarka.setPageMargins(przed, jednostka); }
    } marginesy{drukarka};
    drukarka.setPageMargins(drukarka.pageLayout().minimumMargins(), drukarka.pageLayout().units());
    const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Millimeter);
    ASSERT_NEAR(mm.bottom(), 12.7, 0.2);
    ASSERT_NEAR(mm.left(), 6.35, 0.2);
    _PrzelewDane d = testy::przelew(1, 1);
    d.oplata = QStringLiteral("12,5");
    d.PokazDateW = true;
    TFormPrzelew zadanie;
    zadanie.DodajPrzelew(d, true);
    zadanie.Pokaz(true);
    gWPSkrocony3Potwierdzenia = trzy;
    gWP4Potwierdzenia = cztery;
    gWP4PolA4 = polA4;
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    ASSERT_EQ(testy::liczbaStronPdf(plik), 1);
    // Words of the printed sheet inside the printable area, in points.
    const QSizeF arkusz = testy::rozmiarStronyPdf(plik);
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), plik, QStringLiteral("-")});
    static const QRegularExpression slowo(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double k = 72 / 25.4;
    QStringList wObszarze;
    for (auto it = slowo.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toDouble() >= mm.left() * k && m.captured(2).toDouble() >= mm.top() * k
            && m.captured(3).toDouble() <= arkusz.width() - mm.right() * k
            && m.captured(4).toDouble() <= arkusz.height() - mm.bottom() * k)
            wObszarze << m.captured(5);
    }
    EXPECT_EQ(wObszarze.count(QStringLiteral("12,5")), 1) << wObszarze.join(QLatin1Char(' ')).toStdString();   // the stub's fee
    EXPECT_EQ(wObszarze.count(QStringLiteral("opłata")), 1);
    EXPECT_EQ(wObszarze.count(QStringLiteral("Opłata")), 1);
    EXPECT_EQ(wObszarze.count(QStringLiteral("14-03-2025")), 2);   // stub and stamp box
    for (const QString &znak : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(","), QStringLiteral("5")})
        EXPECT_GE(wObszarze.count(znak), 1) << "fee box " << znak.toStdString();
    EXPECT_TRUE(wObszarze.contains(QStringLiteral("Jan")));
}

// What the user does in "Drukarka": picks the queue in the printer setup
// dialog on the program's printer and confirms.
void WybierzDrukarke(const QString &nazwa)
{
    bool wybrano = false;
    testy::przyOknie("QPrintDialog", [&](QWidget *okno) {
        for (QComboBox *lista : okno->findChildren<QComboBox *>(QStringLiteral("printers"))) {
            const int i = lista->findText(nazwa);
            if (i >= 0) {
                lista->setCurrentIndex(i);
                wybrano = true;
            }
        }
        static_cast<QDialog *>(okno)->accept();
    });
    QPrintDialog ustawienia(&platform::SharedPrinter());
    ustawienia.exec();
    EXPECT_TRUE(wybrano) << "the queue is not offered in the printer setup";
}

// Printing with no printer set up (what Qt has on a machine without any: a
// PDF writer without a file) is refused with a message that says so and
// where to choose one; the printer is not left busy, so the printer chosen
// next in "Drukarka" takes effect and the next job prints.
TEST_F(DrukCups, BezDrukarkiKomunikatAWybranaPotemDrukuje)
{
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setPrinterName(QString());
    ASSERT_TRUE(drukarka.printerName().isEmpty());
    ASSERT_TRUE(drukarka.outputFileName().isEmpty());

    testy::DokumentTestowy dokument(2);
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&dokument);
    okno.PierwszaStrona();
    okno.Drukuj(false);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie wybrano drukarki, więc dokumentu nie wydrukowano.\n"
                                                     "Wybierz drukarkę poleceniem „Drukarka” na stronie „Plik” "
                                                     "okna głównego i wydrukuj dokument ponownie.")});
    EXPECT_NE(drukarka.printerState(), QPrinter::Active);

    komunikaty.clear();
    WybierzDrukarke(Kolejka);
    EXPECT_EQ(drukarka.printerName(), Kolejka);
    EXPECT_EQ(drukarka.outputFormat(), QPrinter::NativeFormat);
    okno.Drukuj(false);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    EXPECT_EQ(testy::liczbaStronPdf(plik), 2);
    EXPECT_TRUE(testy::pdftotext(plik, 2, 2).contains(QStringLiteral("Strona 2")));
}

// A queue removed after it was chosen would take the job and lose it: the
// job is refused with the printer's name, and once the queue is back the
// same printer prints again.
TEST_F(DrukCups, UsunietaKolejkaZgloszonaAPoPowrocieDrukuje)
{
    struct Przywroc {
        ~Przywroc() { testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("queue"), FolderPlanisty()}); }
    } przywroc;
    ASSERT_EQ(testy::uruchom(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Kolejka}).kod, 0);

    testy::DokumentTestowy dokument(3);
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&dokument);
    okno.PierwszaStrona();
    okno.Drukuj(false);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie można wydrukować dokumentu na drukarce KestrinoFile.")});
    EXPECT_NE(platform::SharedPrinter().printerState(), QPrinter::Active);

    komunikaty.clear();
    ASSERT_EQ(testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("queue"), FolderPlanisty()}).kod, 0);
    okno.Drukuj(false);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    EXPECT_EQ(testy::liczbaStronPdf(plik), 3);
}

// A queue that exists but refuses jobs (cupsreject) would take nothing and
// say nothing. The program asks the print system first, names the printer
// and the cause (with the state the system reports), and sends nothing; once
// the queue takes jobs again the same printer prints.
struct Odmowa {
    const char *nazwa;
    bool wstrzymana;      // also stopped with cupsdisable: the state says "paused"
    const char *stan;     // the message's state line, or ""
};
inline void PrintTo(const Odmowa &o, std::ostream *os) { *os << o.nazwa; }

class DrukCupsOdmowa : public DrukCups, public ::testing::WithParamInterface<Odmowa> {};

TEST_P(DrukCupsOdmowa, KolejkaOdrzucajacaZadaniaZgloszonaINicNieWyslano)
{
    const Odmowa o = GetParam();
    struct Przywroc {
        ~Przywroc()
        {
            testy::uruchom(QStringLiteral("cupsenable"), {Kolejka});
            testy::uruchom(QStringLiteral("cupsaccept"), {Kolejka});
        }
    } przywroc;
    ASSERT_EQ(testy::uruchom(QStringLiteral("cupsreject"), {Kolejka}).kod, 0);
    if (o.wstrzymana)
        ASSERT_EQ(testy::uruchom(QStringLiteral("cupsdisable"), {Kolejka}).kod, 0);
    auto zadan = [] {
        return testy::uruchom(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), Kolejka})
            .wyjscie.count(QLatin1Char('\n'));
    };
    const int zadanPrzed = zadan();

    testy::DokumentTestowy dokument(2);
    TfrmPreview okno;
    okno.FStrony->UstawDokument(&dokument);
    okno.PierwszaStrona();
    okno.Drukuj(false);
    EXPECT_EQ(komunikaty,
              QStringList{QStringLiteral("Drukarka KestrinoFile nie przyjmuje teraz zadań: w systemie druku wyłączono "
                                         "przyjmowanie zadań do jej kolejki. Dokumentu nie wydrukowano.\n")
                          + QString::fromUtf8(o.stan)
                          + QStringLiteral("Włącz przyjmowanie zadań (w ustawieniach drukarek systemu albo poleceniem "
                                           "„cupsaccept KestrinoFile”) lub wybierz inną drukarkę poleceniem „Drukarka” "
                                           "na stronie „Plik” okna głównego i wydrukuj dokument ponownie.")});
    EXPECT_NE(platform::SharedPrinter().printerState(), QPrinter::Active);
    // Nothing went to the queue, nothing was printed.
    EXPECT_EQ(zadan(), zadanPrzed);
    EXPECT_FALSE(QFileInfo::exists(wydruk()));

    komunikaty.clear();
    ASSERT_EQ(testy::uruchom(QStringLiteral("cupsenable"), {Kolejka}).kod, 0);
    ASSERT_EQ(testy::uruchom(QStringLiteral("cupsaccept"), {Kolejka}).kod, 0);
    okno.Drukuj(false);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    EXPECT_EQ(testy::liczbaStronPdf(plik), 2);
}

INSTANTIATE_TEST_SUITE_P(Kolejka, DrukCupsOdmowa,
                         ::testing::Values(Odmowa{"Odrzuca", false, ""},
                                           Odmowa{"OdrzucaIWstrzymana", true, "Stan drukarki: wstrzymana.\n"}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// The scheduler's second queue: its printer leaves four different margins on
// the standing A4 sheet (left 12, top 18, right 36 and bottom 48 points), so a
// page turned onto the sheet shows which of its sides went where.
const QString KolejkaMarginesow = QStringLiteral("KestrinoMarginesy");
// Its printable area on the standing sheet, in points from the sheet's top-left corner.
const QRectF ObszarMarginesow(QPointF(12, 841.89 - 824), QPointF(559, 841.89 - 48));

class DrukCupsMarginesy : public DrukCups {
protected:
    void SetUp() override
    {
        DrukCups::SetUp();
        if (HasFatalFailure())
            return;
        QFile::remove(wydrukMarginesow());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(KolejkaMarginesow)) << "the queue is not visible";
        QPrinter &drukarka = platform::SharedPrinter();
        ukladPrzed = drukarka.pageLayout();
        drukarka.setPrinterName(KolejkaMarginesow);
        ASSERT_EQ(drukarka.printerName(), KolejkaMarginesow);
        // The printer's margins, as the program's printer takes them: those of the standing sheet.
        drukarka.setPageOrientation(QPageLayout::Portrait);
        drukarka.setPageMargins(drukarka.pageLayout().minimumMargins(), drukarka.pageLayout().units());
        const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Point);
        ASSERT_NEAR(mm.left(), 12, 0.5);
        ASSERT_NEAR(mm.top(), 18, 0.5);
        ASSERT_NEAR(mm.right(), 36, 0.5);
        ASSERT_NEAR(mm.bottom(), 48, 0.5);
    }
    void TearDown() override
    {
        testy::UstawUklad(trzy, cztery, polA4);
        platform::SharedPrinter().setPageLayout(ukladPrzed);
        DrukCups::TearDown();
    }
    static QString wydrukMarginesow() { return FolderPlanisty() + QStringLiteral("/out/marginesy.pdf"); }

    QPageLayout ukladPrzed;
    const bool trzy = gWPSkrocony3Potwierdzenia, cztery = gWP4Potwierdzenia, polA4 = gWP4PolA4;
};

// A landscape page whose printable area is marked by a word in each of its
// corners, as the program reckons the area.
class NarozaObszaruDruku : public TDokumentWydruku {
public:
    int FormatujStrony(const QPrinter &) override { return 1; }
    int LiczbaStron() const override { return 1; }
    std::optional<QPageLayout::Orientation> OrientacjaStrony(int) const override { return QPageLayout::Landscape; }
    void RysujStrone(const TStronaDruku &s) override
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(s.dpi / 8);
        s.painter->setFont(f);
        s.painter->setPen(Qt::black);
        s.painter->drawText(s.obszarDruku, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("LEWYGORNY"));
        s.painter->drawText(s.obszarDruku, Qt::AlignRight | Qt::AlignTop, QStringLiteral("PRAWYGORNY"));
        s.painter->drawText(s.obszarDruku, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("LEWYDOLNY"));
        s.painter->drawText(s.obszarDruku, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("PRAWYDOLNY"));
    }
};

// The queue lays a landscape page on the standing sheet a quarter turn
// counter-clockwise: the page's top along the sheet's left edge, its left side
// along the sheet's bottom. The printable area the program reckons for the
// turned page is the printer's: a word in each of its corners is printed, in
// the corner of the printer's area where the turn takes it.
TEST_F(DrukCupsMarginesy, ObszarDrukuStronyPoziomejJestObszaremDrukarki)
{
    NarozaObszaruDruku dokument;
    ASSERT_TRUE(DrukujStrony(dokument, platform::SharedPrinter(), 1, 1, QStringLiteral("Wydruk")));
    const QString plik = czekajNaWydruk(wydrukMarginesow(), KolejkaMarginesow);
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    QMap<QString, QRectF> slowa;
    for (const testy::SlowoNaStronie &s : testy::SlowaWPunktach(plik))
        slowa.insert(s.tekst, s.r);
    ASSERT_EQ(slowa.size(), 4) << QStringList(slowa.keys()).join(QLatin1Char(' ')).toStdString();
    const QRectF &o = ObszarMarginesow;
    for (auto it = slowa.cbegin(); it != slowa.cend(); ++it)
        EXPECT_TRUE(o.adjusted(-0.25, -0.25, 0.25, 0.25).contains(it.value())) << it.key().toStdString() << " off the printable area";
    // The page's top-left corner lands at the sheet's bottom-left, its top-right at the top-left,
    // its bottom-left at the bottom-right and its bottom-right at the top-right: each word stands
    // within 3 points of two edges of the printer's area.
    auto przy = [](double a, double b) { return std::abs(a - b) <= 3; };
    const QRectF lg = slowa[QStringLiteral("LEWYGORNY")], pg = slowa[QStringLiteral("PRAWYGORNY")];
    const QRectF ld = slowa[QStringLiteral("LEWYDOLNY")], pd = slowa[QStringLiteral("PRAWYDOLNY")];
    EXPECT_TRUE(przy(lg.left(), o.left()) && przy(lg.bottom(), o.bottom())) << lg.left() << ' ' << lg.bottom();
    EXPECT_TRUE(przy(pg.left(), o.left()) && przy(pg.top(), o.top())) << pg.left() << ' ' << pg.top();
    EXPECT_TRUE(przy(ld.right(), o.right()) && przy(ld.bottom(), o.bottom())) << ld.right() << ' ' << ld.bottom();
    EXPECT_TRUE(przy(pd.right(), o.right()) && przy(pd.top(), o.top())) << pd.right() << ' ' << pd.top();
}

// Which of the scheduler's queues prints the layout.
enum class KolejkaUkladu {
    Marginesy,   // four different margins (12, 18, 36, 48 points)
    Pierwsza,    // the Generic PDF printer's: 18 points at the sheet's sides, 36 at its top and bottom
    Nierowne,    // wide, unequal margins: left 20 mm, top 30 mm, right 5 mm, bottom 10 mm
};

struct UkladNaPapierze {
    const char *nazwa;      // of testy::WszystkieUklady() or testy::UkladyPoziome()
    QStringList cale;       // words printed wherever the job prints them; "*" every word
    KolejkaUkladu kolejka = KolejkaUkladu::Marginesy;
};
inline void PrintTo(const UkladNaPapierze &u, std::ostream *os) { *os << u.nazwa; }

// The third queue and its printable area on the standing sheet, in points from
// its top-left corner (the margins as the printer gives them in millimetres).
const QString KolejkaNierowna = QStringLiteral("KestrinoNierowne");
const QRectF ObszarNierowny(QPointF(20 * 72 / 25.4, 30 * 72 / 25.4), QPointF(595.276 - 5 * 72 / 25.4, 841.89 - 10 * 72 / 25.4));

class DrukCupsUkladyPoziome : public DrukCupsMarginesy, public ::testing::WithParamInterface<UkladNaPapierze> {
protected:
    void SetUp() override
    {
        DrukCupsMarginesy::SetUp();
        if (HasFatalFailure() || GetParam().kolejka == KolejkaUkladu::Marginesy)
            return;
        const bool pierwsza = GetParam().kolejka == KolejkaUkladu::Pierwsza;
        kolejka = pierwsza ? Kolejka : KolejkaNierowna;
        plik = pierwsza ? wydruk() : FolderPlanisty() + QStringLiteral("/out/nierowne.pdf");
        QFile::remove(plik);
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kolejka)) << "the queue is not visible";
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setPrinterName(kolejka);
        drukarka.setPageOrientation(QPageLayout::Portrait);
        drukarka.setPageMargins(drukarka.pageLayout().minimumMargins(), drukarka.pageLayout().units());
        obszar = pierwsza ? QRectF(QPointF(18, 841.89 - 806), QPointF(577, 841.89 - 36)) : ObszarNierowny;
        if (!pierwsza) {
            const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Millimeter);
            ASSERT_NEAR(mm.left(), 20, 0.01);
            ASSERT_NEAR(mm.top(), 30, 0.01);
            ASSERT_NEAR(mm.right(), 5, 0.01);
            ASSERT_NEAR(mm.bottom(), 10, 0.01);
        }
    }
    QString kolejka = KolejkaMarginesow, plik = wydrukMarginesow();
    QRectF obszar = ObszarMarginesow;
};

// Every layout printed through the queue and compared, word by word, with the
// same job on a page without margins (the PDF), a turned page turned onto the
// sheet as the queue turns it. Where one shift of the whole page brings every
// word of the PDF inside the printer's area, every word is printed there;
// otherwise at least as many as the best such shift keeps. A layout that fits
// the area (or fits it across its captions) is printed whole.
TEST_P(DrukCupsUkladyPoziome, SlowaPdfWObszarzeDrukarkiSaNaPapierze)
{
    const UkladNaPapierze p = GetParam();
    ASSERT_TRUE(platform::loadFonts());
    const testy::UkladPoziomy *u = nullptr;
    for (const auto *lista : {&testy::WszystkieUklady(), &testy::UkladyPoziome()})
        for (const testy::UkladPoziomy &k : *lista)
            if (!u && QLatin1String(k.nazwa) == QLatin1String(p.nazwa))
                u = &k;
    ASSERT_TRUE(u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bez_marginesow.pdf"));
    ASSERT_TRUE(testy::DrukujUkladBezMarginesow(*u, pdf));
    ASSERT_TRUE(testy::DrukujUklad(*u, platform::SharedPrinter()));
    ASSERT_FALSE(czekajNaWydruk(plik, kolejka).isEmpty()) << "no output from the queue";
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();

    const testy::SlowaWObszarze s = testy::PorownajSlowa(pdf, plik, obszar, u->etykietyStron);
    ASSERT_GT(s.razem(s.pdf), 20) << "no text read from the PDF";
    if (s.najwiecej == s.razem(s.pdf)) {
        for (auto it = s.pdf.cbegin(); it != s.pdf.cend(); ++it)
            EXPECT_EQ(s.naPapierze.value(it.key()), it.value()) << '"' << it.key().toStdString() << "\" not on paper";
    } else {
        EXPECT_GE(s.zPdf(), s.najwiecej) << "fewer words on paper than one shift of the page keeps";
    }
    const bool wszystkie = p.cale == QStringList{QStringLiteral("*")};
    for (auto it = s.pdf.cbegin(); it != s.pdf.cend(); ++it)
        if (wszystkie || p.cale.contains(it.key()))
            EXPECT_EQ(s.naPapierze.value(it.key()), it.value()) << '"' << it.key().toStdString() << "\" not printed whole";
}

INSTANTIATE_TEST_SUITE_P(
    Kolejka, DrukCupsUkladyPoziome,
    ::testing::Values(
        // The copies' captions down their left side (the sheet's bottom): half an A4 sheet fits across them.
        UkladNaPapierze{"PolA4", {QStringLiteral("wpłata"), QStringLiteral("gotówkowa"), QStringLiteral("polecenie"),
                                  QStringLiteral("przelewu")}},
        UkladNaPapierze{"CzteryKopie", {}},
        // The prescription's left strip: the patient's and the date's captions, the provider.
        UkladNaPapierze{"Recepta1", {QStringLiteral("Pacjent"), QStringLiteral("PESEL"), QStringLiteral("Rp."),
                                     QStringLiteral("Przychodnia"), QStringLiteral("wystawienia")}},
        UkladNaPapierze{"Recepty3", {}},
        UkladNaPapierze{"Pokwitowanie", {QStringLiteral("*")}},
        UkladNaPapierze{"Lista", {QStringLiteral("*")}},
        UkladNaPapierze{"PolA4", {QStringLiteral("wpłata"), QStringLiteral("gotówkowa"), QStringLiteral("polecenie"),
                                  QStringLiteral("przelewu")}, KolejkaUkladu::Pierwsza},
        UkladNaPapierze{"Recepta1", {QStringLiteral("*")}, KolejkaUkladu::Pierwsza},
        UkladNaPapierze{"Recepty3", {}, KolejkaUkladu::Pierwsza},
        UkladNaPapierze{"Lista", {QStringLiteral("*")}, KolejkaUkladu::Pierwsza},
        UkladNaPapierze{"PolA4", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"CzteryKopie", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Recepta1", {QStringLiteral("*")}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Recepty3", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Pokwitowanie", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Krotki", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"TrzyKrotkie", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Podatkowy", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Podatkowy4", {}, KolejkaUkladu::Nierowne},
        UkladNaPapierze{"Zus", {}, KolejkaUkladu::Nierowne}),
    [](const auto &i) {
        return std::string(i.param.nazwa)
               + (i.param.kolejka == KolejkaUkladu::Pierwsza ? "_PierwszaKolejka"
                  : i.param.kolejka == KolejkaUkladu::Nierowne ? "_Nierowna" : "");
    });

} // namespace
