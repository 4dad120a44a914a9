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
#include "tests/support/Zlecenia.h"
#include "store/Faktura.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Kolejka = QStringLiteral("KestrinoFile");

class DrukCups : public ::testing::Test {
protected:
    static QString skrypt() { return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/cups-prywatny.sh"); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Stopped in TearDown even when starting fails half-way.
        uruchomiony = true;
        const testy::Wynik w = testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("start"), dir.path()});
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        // Must be set before the printer support first asks CUPS anything.
        qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("run/cups.sock")).toUtf8());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(Kolejka))
            << "the queue is not visible; was the printer support used before the scheduler started?";
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::NativeFormat);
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
        if (uruchomiony)
            testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("stop"), dir.path()});
    }

    // The queue's file, once the scheduler has finished every job.
    QString czekajNaWydruk()
    {
        const QString plik = dir.filePath(QStringLiteral("out/print.pdf"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            const testy::Wynik w = testy::uruchom(QStringLiteral("lpstat"), {QStringLiteral("-o"), Kolejka});
            if (w.kod == 0 && w.wyjscie.trimmed().isEmpty() && QFileInfo(plik).size() > 0)
                return plik;
            QTest::qWait(200);
        }
        return {};
    }

    QTemporaryDir dir;
    bool uruchomiony = false;
    QStringList komunikaty;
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
    EXPECT_TRUE(komunikaty.isEmpty());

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
    EXPECT_TRUE(komunikaty.isEmpty());
    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    ASSERT_EQ(testy::liczbaStronPdf(plik), 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(testy::pdftotext(plik, i, i).count(testy::przelew(i).odbiorca), 2) << i;   // two copies
}

} // namespace
