// Printing prescriptions from the prescription window through a real print
// queue: a private CUPS scheduler whose queue writes each job as a PDF file.
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/ReceptyDruk.h"

#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/OknaModalne.h"
#include "tests/prescriptions/PlikiRecept.h"
#include "tests/support/Narzedzia.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The queue the private scheduler sets up; the shared printer is pointed at it by name.
const QString Kolejka = QStringLiteral("KestrinoFile");

// Each test starts its own CUPS scheduler in a temporary folder through a shell script and stops
// it afterwards, so its jobs go only to the queue inside that folder.
class ReceptyCups : public ::testing::Test {
protected:
    static QString skrypt() { return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/cups-prywatny.sh"); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(platform::loadFonts());
        // Set before the start, so TearDown runs the stop step even when the start fails halfway.
        uruchomiony = true;
        const testy::Wynik w = testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("start"), dir.path()});
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        // CUPS_SERVER points the CUPS client at the private scheduler's socket; it has to be in
        // place before Qt first lists printers, or the queue stays unseen, as the message below
        // says.
        qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("run/cups.sock")).toUtf8());
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(Kolejka))
            << "the queue is not visible; was the printer support used before the scheduler started?";
        QPrinter &drukarka = platform::SharedPrinter();
        // Native format sends the job through the queue instead of writing a PDF straight from Qt.
        drukarka.setOutputFormat(QPrinter::NativeFormat);
        drukarka.setPrinterName(Kolejka);
        ASSERT_EQ(drukarka.printerName(), Kolejka);
        // Pad files are looked up in the program folder, here the temporary folder with its
        // trailing slash so names can be appended.
        gKatalogProgramu = dir.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        if (uruchomiony)
            testy::uruchom(QStringLiteral("bash"), {skrypt(), QStringLiteral("stop"), dir.path()});
    }
    // Polls every 200 ms for up to two minutes until lpstat lists no job left on the queue and the
    // queue's PDF exists with content; on timeout it returns an empty string, which the test
    // reports as no output.
    QString czekajNaWydruk()
    {
        const QString plik = dir.filePath(QStringLiteral("out/print.pdf"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120000) {
            const testy::Wynik w = testy::uruchom(QStringLiteral("lpstat"), {QStringLiteral("-o"), Kolejka});
            if (w.kod == 0 && w.wyjscie.trimmed().isEmpty() && QFileInfo(plik).size() > 0)
                return plik;
            QTest::qWait(200);
        }
        return {};
    }

    // Holds the scheduler's files, its socket and the output folder; it goes away with the
    // fixture.
    QTemporaryDir dir;
    bool uruchomiony = false;
    // Catches the messages shown during the test, so each test can require there were none.
    testy::Komunikaty komunikaty;
};

// Two pads of 100 prescriptions, three to a sheet: 67 sheets of prescriptions
// (the last with two) and the receipt listing all 200 numbers.
TEST_F(ReceptyCups, DwaBloczkiPoStoTrzyNaKartce)
{
    // Start numbers of the two pads as written in the file.
    const QString pierwszyOd = QStringLiteral("04260000123400000111"), drugiOd = QStringLiteral("04260000123400010117");
    ASSERT_TRUE(testy::ZapiszPlik(
        gKatalogProgramu + QStringLiteral("bloczki.xml"),
        testy::Bajty(testy::TekstWniosku(QStringLiteral("Wąsowicz"), QStringLiteral("Jerzy"),
                                         QStringLiteral("72030312345"),
                                         {{1, pierwszyOd, QString(), 100}, {2, drugiOd, QString(), 100}}))));
    // KatalogZmieniony rereads the program folder so the file just written is listed.
    TFormDrukRecept &okno = FormDrukRecept();
    okno.show();
    okno.KatalogZmieniony();
    ASSERT_EQ(okno.FPlikiList->count(), 1);
    okno.FPlikiList->item(0)->setSelected(true);
    okno.FTrzyNaKartceCheck->setChecked(true);

    // Answers the summary and then the preview, in that order; the print window is shown by the
    // test itself and is left alone.
    testy::OknaModalne okna;
    okna.Pomijaj(&FormDrukRecept());
    // Both pads are ticked, so all 200 prescriptions go into the job.
    okna.Dodaj(&FormPodsumowanieW(), [] {
        TFormPodsumowanieW &p = FormPodsumowanieW();
        p.FBloczkiList->item(0)->setCheckState(Qt::Checked);
        p.FBloczkiList->item(1)->setCheckState(Qt::Checked);
        p.FDrukujButton->click();
    });
    int stronWPodgladzie = 0;
    okna.Dodaj(&OknoPodgladu(), [&] {
        // The preview's page count is taken before printing, to be compared with the job's own
        // count.
        stronWPodgladzie = OknoPodgladu().FStrony->LiczbaStron();
        OknoPodgladu().Drukuj(false);   // from the first page, shown, to the last
        OknoPodgladu().reject();
    });
    okno.DrukujRecepty();
    okno.hide();
    EXPECT_TRUE(okna.Wszystkie());
    EXPECT_TRUE(okna.Nieoczekiwane.isEmpty()) << okna.Nieoczekiwane.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();

    TFormPrzelew &zadanie = FormPrzelew();
    // 200 prescriptions are 66 sheets of three plus one sheet of two, hence 67.
    ASSERT_EQ(zadanie.ListaRecept.size(), 200u);
    EXPECT_EQ(zadanie.ReceptNaStronie, 3);
    EXPECT_EQ(zadanie.LiczbaStronRecept, 67);   // 200 / 3 rounded up
    // Receipt pages follow the prescription pages, so their count is whatever the job holds past
    // 67.
    const int stronPokwitowania = zadanie.LiczbaStron() - 67;
    EXPECT_GE(stronPokwitowania, 1);
    // Kept in the test's output so the receipt's length can be read without being asserted.
    RecordProperty("stronPokwitowania", stronPokwitowania);
    EXPECT_EQ(stronWPodgladzie, zadanie.LiczbaStron());

    const QString plik = czekajNaWydruk();
    ASSERT_FALSE(plik.isEmpty()) << "no output from the queue";
    ASSERT_EQ(testy::liczbaStronPdf(plik), 67 + stronPokwitowania);

    // Numbers by pad: first and last of each, with their check digits.
    const QString pierwszy1 = QStringLiteral("04260000123400000114"), ostatni1 = QStringLiteral("04260000123400010010");
    const QString pierwszy2 = QStringLiteral("04260000123400010113"), ostatni2 = QStringLiteral("04260000123400020019");
    // Sheet k begins with prescription 3k−2, so sheet 1 holds 1 to 3 and sheet 34 begins at 100.
    const QString s1 = testy::pdftotext(plik, 1, 1);
    EXPECT_TRUE(s1.contains(pierwszy1)) << s1.toStdString();
    EXPECT_TRUE(s1.contains(QStringLiteral("04260000123400000217")));
    EXPECT_TRUE(s1.contains(QStringLiteral("04260000123400000310")));
    const QString s34 = testy::pdftotext(plik, 34, 34);   // prescriptions 100, 101, 102
    EXPECT_TRUE(s34.contains(ostatni1) && s34.contains(pierwszy2)) << s34.toStdString();
    const QString s67 = testy::pdftotext(plik, 67, 67);   // 199 and 200
    EXPECT_TRUE(s67.contains(ostatni2)) << s67.toStdString();
    // The receipt must not share a page with the last prescriptions.
    EXPECT_FALSE(s67.contains(QStringLiteral("Pokwitowanie")));

    // The receipt: the doctor, each position with its number, the closing line.
    const QString pokwitowanie = testy::pdftotext(plik, 68, 67 + stronPokwitowania, true);
    // The receipt pages are read from page 68, right after the 67 prescription sheets, to its last
    // page.
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Pokwitowanie odbioru recept")));
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Wąsowicz Jerzy [ PESEL: 72030312345]")));
    const struct {
        int pozycja;
        QString numer;
    } pozycje[] = {{1, pierwszy1}, {100, ostatni1}, {101, pierwszy2}, {200, ostatni2}};
    for (const auto &p : pozycje)
        EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("%1) %2").arg(p.pozycja).arg(p.numer))) << p.pozycja;
    // Each receipt position is a number, a closing parenthesis and a prescription number with the
    // pads' common prefix, so exactly 200 matches are expected, one per prescription.
    EXPECT_EQ(pokwitowanie.count(QRegularExpression(QStringLiteral("\\b\\d+\\) 042600001234"))), 200);
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Recepty od pozycji nr 1 do 200 otrzymał(e/a)m w dniu:")));
}

} // namespace
