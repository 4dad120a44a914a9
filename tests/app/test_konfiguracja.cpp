#include "app/Konfiguracja.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "store/Faktura.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/printing/FormTestUtil.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString k15 = QStringLiteral(
    "15#20,90,51,87,64,150,64,150,64,60,80,80,110,64,64#0,1,2,3,4,5,6,7,8,9,10,11,12,13,14#"
    "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
const QString k17 = QStringLiteral(
    "17#20,90,51,87,64,150,100,64,150,64,100,60,80,80,110,64,64#0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16#"
    "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
const QString k18 = QStringLiteral(
    "18#20,90,51,87,64,150,100,64,150,64,100,60,80,80,80,110,64,64#"
    "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17#1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");

// Every value back to the program's initial state before each test.
class Konfiguracja : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPlikDanych.clear();
        gNowaWersjaCheck = gZaznaczWlasciwe = gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        gWPSkrocony3Potwierdzenia = gWP4Potwierdzenia = gWP4PolA4 = false;
        gKwotaOplaty.clear();
        gRaportNaglowek.clear();
        gTytulWplatyDomyslny.clear();
        gRamkaAX = gRamkaAY = gRamkaAW = gReklamaX = gReklamaY = gReklamaW = gReklamaH = gSMTPPort = 0;
        gReklamaFile.clear();
        gSMTPSerwer.clear(); gSMTPUser.clear(); gSMTPPass.clear(); gSMTPOd.clear(); gSMTPEmail.clear();
    }
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("kestrino.ini")); }
};

TEST(UkladSiatki, UpgradesOfOlderLayouts)
{
    EXPECT_EQ(KonwertujUstawieniaSiatki15na17(k15), k17);
    EXPECT_EQ(KonwertujUstawieniaSiatki17na18(k17), k18);
    const QString bad16 = QStringLiteral("15#1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16#0#1");
    const QString threeFields = QStringLiteral("15#1,2,3,4,5,6,7,8,9,10,11,12,13,14,15#0");
    for (const QString &t : {QString(), bad16, threeFields, QStringLiteral("bez krzyżyków")})
        EXPECT_EQ(KonwertujUstawieniaSiatki15na17(t), QString()) << t.toStdString();
    EXPECT_EQ(KonwertujUstawieniaSiatki17na18(k15), QString());
    // The fields are split as the data module splits a line: quotes around a field are dropped.
    QString cytowany = k15;
    cytowany.replace(QStringLiteral("15#20,90,"), QStringLiteral("15#\"20\",90,"));
    EXPECT_EQ(KonwertujUstawieniaSiatki15na17(cytowany), k17);
}

TEST(UkladSiatki, StrictReadingRefusesAnythingButAFullLayout)
{
    const auto u = CzytajUkladSiatki(k18, 18);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->szerokosci.at(14), 80);
    EXPECT_EQ(TekstUkladuSiatki(*u), k18);
    const auto h = CzytajUkladSiatki(QStringLiteral("4#20,90,51,87#0,2,1,3#1,1,0,1"), 4);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->kolejnosc, (QList<int>{0, 2, 1, 3}));
    EXPECT_EQ(h->widoczne, (QList<bool>{true, true, false, true}));
    const QStringList zle = {
        QStringLiteral("4#20,90,51,87#0,1,2,3#1,1,0,1"),   // wrong count for 18
        QStringLiteral("4#20,90,51#0,1,2,3#1,1,0,1"),      // widths missing
        QStringLiteral("4#20,90,51,87#0,1,1,3#1,1,0,1"),   // not a permutation
        QStringLiteral("4#20,90,51,87#0,1,2,4#1,1,0,1"),   // index out of range
        QStringLiteral("4#20,-9,51,87#0,1,2,3#1,1,0,1"),   // negative width
        QStringLiteral("4#20,x,51,87#0,1,2,3#1,1,0,1"),
        QStringLiteral("4#20,90,51,87#0,1,2,3#1,1,2,1"),
        QStringLiteral("4#20,90,51,87#0,1,2,3"),
        QStringLiteral("bez układu")};
    EXPECT_FALSE(CzytajUkladSiatki(zle.at(0), 18));
    for (int i = 1; i < zle.size(); ++i)
        EXPECT_FALSE(CzytajUkladSiatki(zle.at(i), 4)) << zle.at(i).toStdString();
}

// A layout that leaves no column to see would show a grid with no header, so
// the column chooser could not be reached: it is refused like a damaged one.
TEST(UkladSiatki, LayoutThatLeavesNoColumnToSeeIsDamaged)
{
    const struct {
        const char *tekst;
        bool przyjety;
    } przypadki[] = {
        {"4#0,0,0,0#0,1,2,3#1,1,1,1", false},       // every width 0
        {"4#20,90,51,87#0,1,2,3#0,0,0,0", false},   // every column hidden
        {"4#20,0,0,0#0,1,2,3#1,1,1,1", false},      // only the fixed first column, which holds nothing
        {"4#20,90,51,87#0,1,2,3#1,0,0,0", false},
        {"4#20,90,0,87#2,0,1,3#1,0,1,0", false},    // each one either hidden or of no width
        {"4#20,1,1,1#0,1,2,3#1,1,1,1", false},      // every column a pixel wide: nothing to read
        {"4#20,7,7,7#0,1,2,3#1,1,1,1", false},
        {"4#0,0,0,87#0,1,2,3#1,1,1,1", true},       // one column to see is enough
        {"4#0,90,51,87#0,1,2,3#1,0,0,1", true},
        {"4#20,1,8,1#0,1,2,3#1,1,1,1", true},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(CzytajUkladSiatki(QString::fromLatin1(p.tekst), 4).has_value(), p.przyjety) << p.tekst;
}

// Label and advert values of a hand-edited file that cannot stand (a position
// off the A4 sheet, a size below 0 or beyond the sheet, a label of no size)
// take their defaults, the places above the short form made for them, as the
// file is read, and those are what the exit writes; values on the sheet stay,
// and are written back as they stood. An advert of width or height 0 is one
// not printed, and stays so.
TEST_F(Konfiguracja, ValuesThatCannotStandTakeTheirDefaults)
{
    const struct {
        const char *linie;
        std::vector<int> wartosci;   // AX, AY, AW, X, Y, W, H as read
    } przypadki[] = {
        // Off the sheet: not onto its lower edge, where the short form is.
        {"gRamkaAX=-50\ngRamkaAY=350\ngReklamaX=-30\ngReklamaY=400\n", {125, 60, 80, 10, 10, 95, 130}},
        // No size, or one beyond the sheet; each value is judged alone.
        {"gRamkaAX=30\ngRamkaAW=-20\ngReklamaY=20\ngReklamaW=-5\ngReklamaH=0\n", {30, 60, 80, 10, 20, 95, 0}},
        {"gRamkaAW=99999\ngReklamaX=150\ngReklamaH=400\n", {125, 60, 80, 150, 10, 95, 130}},
        // A position at the far edge is off the sheet; sizes of the whole sheet stand.
        {"gRamkaAX=210\ngRamkaAY=297\ngReklamaY=297\ngReklamaW=210\ngReklamaH=297\n", {125, 60, 80, 10, 10, 210, 297}},
        // Boxes that start on the sheet and run past its edge stay where the user put them.
        {"gRamkaAX=140\ngRamkaAY=250\ngRamkaAW=80\ngReklamaX=200\ngReklamaY=290\n", {140, 250, 80, 200, 290, 95, 130}},
        // Boxes that reach the sheet's edges exactly lie on it.
        {"gRamkaAX=165\ngRamkaAY=252\ngRamkaAW=45\ngReklamaX=0\ngReklamaY=167\ngReklamaW=210\ngReklamaH=130\n",
         {165, 252, 45, 0, 167, 210, 130}},
        {"gRamkaAX=0\ngRamkaAY=0\ngRamkaAW=1\ngReklamaX=209\ngReklamaY=296\ngReklamaW=1\ngReklamaH=1\n",
         {0, 0, 1, 209, 296, 1, 1}},
        // A label of no size takes its default; an advert of no size is no advert.
        {"gRamkaAW=0\ngReklamaW=0\ngReklamaH=0\n", {125, 60, 80, 10, 10, 0, 0}},
        {"gReklamaW=0\ngReklamaH=-1\n", {125, 60, 80, 10, 10, 0, 130}},
    };
    const char *klucze[] = {"gRamkaAX", "gRamkaAY", "gRamkaAW", "gReklamaX", "gReklamaY", "gReklamaW", "gReklamaH"};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.linie);
        SetUp();
        testutil::writeFile(ini(), QByteArray("[Ustawienia]\n") + p.linie);
        const QByteArray przed = testutil::fileBytes(ini());
        WczytajKonfiguracje(ini());
        EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}),
                  p.wartosci);
        ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
        const platform::IniFile zapisany(ini());
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(zapisany.readInteger(QStringLiteral("Ustawienia"), QString::fromLatin1(klucze[i]), -1),
                      p.wartosci[i])
                << klucze[i];
    }
    // Sound values: every line of the file is written back as it stood.
    for (const int i : {4, 5, 6}) {
        testutil::writeFile(ini(), QByteArray("[Ustawienia]\n") + przypadki[i].linie);
        WczytajKonfiguracje(ini());
        ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
        const QByteArray po = testutil::fileBytes(ini());
        for (const QByteArray &linia : QByteArray(przypadki[i].linie).split('\n'))
            EXPECT_TRUE(po.contains(linia + '\n')) << linia.constData();
    }
}

// An advert of width or height 0 in the settings file, as the settings window
// stored an emptied field, is not printed: the value stays 0 and nothing is said
// at start-up, and a short form, written to PDF or printed, shows no advert
// though its picture is set. The same file with both sizes prints the picture.
TEST_F(Konfiguracja, AdvertOfNoSizeIsNotPrinted)
{
    formtest::Ustawienia zachowane;
    ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
    testy::Komunikaty komunikaty;
    testy::Otwarte otwarte;
    QImage niebieski(300, 300, QImage::Format_RGB32);
    niebieski.fill(QColor(0, 0, 255));
    const QString reklama = dir.filePath(QStringLiteral("reklama.png"));
    ASSERT_TRUE(niebieski.save(reklama));
    // The advert's blue pixels on the page of a PDF file, drawn at 48 dpi.
    const auto niebieskie = [this](const QString &pdf) {
        const QString obraz = dir.filePath(QStringLiteral("strona"));
        testy::uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-png"),
                                                    QStringLiteral("-singlefile"), pdf, obraz});
        const QImage strona(obraz + QStringLiteral(".png"));
        EXPECT_FALSE(strona.isNull()) << pdf.toStdString();
        int n = 0;
        for (int y = 0; y < strona.height(); ++y)
            for (int x = 0; x < strona.width(); ++x) {
                const QColor k = strona.pixelColor(x, y);
                n += k.blue() > 200 && k.red() < 60 && k.green() < 60;
            }
        return n;
    };
    const struct {
        const char *rozmiar;
        bool drukowana;
    } przypadki[] = {
        {"gReklamaW=0\ngReklamaH=130\n", false},
        {"gReklamaW=95\ngReklamaH=0\n", false},
        {"gReklamaW=0\ngReklamaH=0\n", false},
        {"gReklamaW=95\ngReklamaH=130\n", true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.rozmiar);
        testutil::writeFile(ini(), QByteArray("[Ustawienia]\ngWPSkrocony3Potwierdzenia=0\ngReklamaX=10\ngReklamaY=10\n")
                                       + p.rozmiar + "gReklamaFile=" + reklama.toUtf8() + "\n");
        QList<_ZastapioneUstawienie> zastapione;
        WczytajKonfiguracje(ini(), &zastapione);
        EXPECT_TRUE(zastapione.isEmpty());
        EXPECT_EQ(gReklamaFile, reklama);

        TFormPrzelew zadanie;
        zadanie.DodajPrzelew(testy::przelew(1, 1), true);
        const QString eksport = dir.filePath(QStringLiteral("eksport.pdf"));
        ASSERT_TRUE(zadanie.EksportPDF(eksport, true, true));
        EXPECT_EQ(niebieskie(eksport) > 500, p.drukowana);

        const QString wydruk = dir.filePath(QStringLiteral("wydruk.pdf"));
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(wydruk);
        drukarka.setPageOrientation(QPageLayout::Portrait);
        zadanie.Pokaz(true);
        drukarka.setOutputFileName(QString());
        EXPECT_EQ(niebieskie(wydruk) > 500, p.drukowana);
    }
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

TEST_F(Konfiguracja, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(WczytajKonfiguracje(ini()), QString());
    EXPECT_TRUE(gNowaWersjaCheck);
    EXPECT_FALSE(gZaznaczWlasciwe);
    EXPECT_TRUE(gTytul1JakoBarCode);
    EXPECT_FALSE(gTytul2JakoBarCode);
    EXPECT_TRUE(gWP4PolA4);
    EXPECT_EQ(gTytulWplatyDomyslny, QStringLiteral("Płatność nr {NR} z {ILOSC}. Termin: {TERMIN}"));
    EXPECT_EQ(gSMTPPort, 25);
    EXPECT_EQ(gSMTPOd, QStringLiteral("nazwa wysyłającego e-mail"));
    EXPECT_EQ(gSMTPEmail, QStringLiteral("zwrotny adres e-mail"));
    EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}),
              std::vector<int>({125, 60, 80, 10, 10, 95, 130}));
}

TEST_F(Konfiguracja, RoundTripKeepsValuesUnknownKeysAndImmediateKeys)
{
    testutil::writeFile(ini(), "[BazaDanych]\nDataFile=/dane/druki.kes\n[Aktualizacja]\nSprawdz=45000\n"
                    "[Obce]\nCos=zostaje\n[Ustawienia]\nNieznany=7\n[GRID_Przelewy]\nSETTINGS=" + k15.toUtf8() + "\n");
    EXPECT_EQ(WczytajKonfiguracje(ini()), k18); // upgraded twice, not written back
    EXPECT_EQ(gPlikDanych, QStringLiteral("/dane/druki.kes"));
    gNowaWersjaCheck = false;
    gKwotaOplaty = QStringLiteral("2,50");
    gRaportNaglowek = QStringLiteral("Firma Żółw\r\nul. Długa 1\nPiętro 2");
    gSMTPPass = QStringLiteral("ha;sło,=x");
    gSMTPPort = 465;
    gRamkaAX = 11;
    gReklamaFile = QStringLiteral("/obrazy/reklama.png");
    ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
    const QString tekst = QString::fromUtf8(testutil::fileBytes(ini()));
    EXPECT_TRUE(tekst.contains(QStringLiteral("RaportNaglowek=Firma Żółw#$#ul. Długa 1#$#Piętro 2\n")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("NowaWersjaCheck=0\n")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("SETTINGS=") + k15));
    EXPECT_TRUE(tekst.contains(QStringLiteral("SETTINGS_18=") + k18));
    EXPECT_FALSE(tekst.contains(QStringLiteral("SETTINGS_17")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("[Obce]\nCos=zostaje\n")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Nieznany=7")));
    EXPECT_EQ(CzytajSprawdz(ini()), 45000);

    SetUp();
    EXPECT_EQ(WczytajKonfiguracje(ini()), k18);
    EXPECT_FALSE(gNowaWersjaCheck);
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("2,50"));
    EXPECT_EQ(gRaportNaglowek, QStringLiteral("Firma Żółw\r\nul. Długa 1\r\nPiętro 2"));
    EXPECT_EQ(gSMTPPass, QStringLiteral("ha;sło,=x"));
    EXPECT_EQ(gSMTPPort, 465);
    EXPECT_EQ(gRamkaAX, 11);
    EXPECT_EQ(gReklamaFile, QStringLiteral("/obrazy/reklama.png"));
    EXPECT_EQ(gPlikDanych, QStringLiteral("/dane/druki.kes"));
}

TEST_F(Konfiguracja, StoredValuesAndUnreadableValues)
{
    testutil::writeFile(ini(), "[Ustawienia]\nNowaWersjaCheck=5\ngWP4PolA4=0\ngRamkaAX=abc\n[Poczta]\nSMTPPort=\n");
    WczytajKonfiguracje(ini());
    EXPECT_TRUE(gNowaWersjaCheck);
    EXPECT_FALSE(gWP4PolA4);
    EXPECT_EQ(gRamkaAX, 125);
    EXPECT_EQ(gSMTPPort, 25);
}

TEST_F(Konfiguracja, InvalidGridLayoutDoesNotEmptyTheOtherSettings)
{
    testutil::writeFile(ini(), "[GRID_Przelewy]\nSETTINGS_18=18#1,2#x#y\n[Ustawienia]\ngKwotaOplaty=3,00\ngRamkaAX=140\n"
                    "[Poczta]\nSMTPSerwer=smtp.example.pl\n");
    const QString uklad = WczytajKonfiguracje(ini());
    EXPECT_FALSE(CzytajUkladSiatki(uklad, 18));
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("3,00"));
    EXPECT_EQ(gRamkaAX, 140);
    EXPECT_EQ(gSMTPSerwer, QStringLiteral("smtp.example.pl"));
    ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
    const QString tekst = QString::fromUtf8(testutil::fileBytes(ini()));
    EXPECT_TRUE(tekst.contains(QStringLiteral("gKwotaOplaty=3,00")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("SMTPSerwer=smtp.example.pl")));
}

TEST_F(Konfiguracja, Windows1250SettingsFileIsRead)
{
    testutil::writeFile(ini(), platform::toWindows1250(QStringLiteral("[Poczta]\nSMTPOd=Biuro Łódź\n[Ustawienia]\n"
                                                           "gTytulWplatyDomyslny=Opłata za wrzesień\n")).bytes);
    WczytajKonfiguracje(ini());
    EXPECT_EQ(gSMTPOd, QStringLiteral("Biuro Łódź"));
    EXPECT_EQ(gTytulWplatyDomyslny, QStringLiteral("Opłata za wrzesień"));
}

// A settings file written in UTF-8 with one stray Windows-1250 byte keeps its
// Polish letters through a run: read at start, written back at exit as it was.
TEST_F(Konfiguracja, StrayByteInUtf8SettingsFileSpoilsNothingOnWriteBack)
{
    const QByteArray plik = QStringLiteral("[Poczta]\r\nSMTPOd=nazwa wysyłającego\r\n[Ustawienia]\r\n"
                                           "gTytulWplatyDomyslny=Opłata za wrzesień\r\n").toUtf8()
                            + "gKwotaOplaty=3,00 z\xB3\r\n";
    testutil::writeFile(ini(), plik);
    WczytajKonfiguracje(ini());
    EXPECT_EQ(gSMTPOd, QStringLiteral("nazwa wysyłającego"));
    EXPECT_EQ(gTytulWplatyDomyslny, QStringLiteral("Opłata za wrzesień"));
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("3,00 zł"));
    ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
    // Each line as it was; the keys missing are added between them.
    const QByteArray po = testutil::fileBytes(ini());
    for (const QByteArray &linia : plik.split('\n'))
        EXPECT_TRUE(po.contains(linia + '\n')) << linia.toStdString();
    // The next run reads the same values again.
    gSMTPOd.clear();
    gKwotaOplaty.clear();
    WczytajKonfiguracje(ini());
    EXPECT_EQ(gSMTPOd, QStringLiteral("nazwa wysyłającego"));
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("3,00 zł"));
}

// A settings file as the earlier version wrote it (UTF-8, every key of the
// exit write), with values of any script: every value reads as written, the
// paths and the password as they stand, and a run's write-back leaves the file
// byte for byte as it was.
TEST_F(Konfiguracja, EarlierVersionsFileReadsAsWrittenAndStaysByteForByte)
{
    const QString dane = dir.filePath(QStringLiteral("Dokumenty Hương/d.kes"));
    const QString reklama = dir.filePath(QStringLiteral("文档/Lo\u0301dz\u0301.png")); // a Mac's decomposed name
    const QString tekst = QStringLiteral(
        "[BazaDanych]\nDataFile=%1\n[Aktualizacja]\nSprawdz=46100\n[Ustawienia]\nNowaWersjaCheck=1\n"
        "ZaznaczWlasciwe=0\ngKwotaOplaty=2,50\ngTytulWplatyDomyslny=Płatność nr {NR} z {ILOSC} – Əliyev Rəşad\n"
        "RaportNaglowek=Huawei 华为 Technologies#$#ul. Żwirki 5, Filtry 5μm Żory\nTytul1JakoBarCode=1\n"
        "Tytul2JakoBarCode=0\ngWPSkrocony3Potwierdzenia=0\ngWP4Potwierdzenia=0\ngWP4PolA4=1\ngRamkaAX=125\n"
        "gRamkaAY=60\ngRamkaAW=80\ngReklamaX=10\ngReklamaY=10\ngReklamaW=95\ngReklamaH=130\ngReklamaFile=%2\n"
        "[GRID_Przelewy]\nSETTINGS_18=%3\n[Poczta]\nSMTPSerwer=127.0.0.1\nSMTPUser=hương\nSMTPPass=abcПароль1\n"
        "SMTPPort=587\nSMTPOd=Nguyễn Thị Hương ❤️\nSMTPEmail=huong@example.vn\n")
                              .arg(dane, reklama, k18);
    const QByteArray bajty = tekst.toUtf8();
    testutil::writeFile(ini(), bajty);
    EXPECT_EQ(WczytajKonfiguracje(ini()), k18);
    EXPECT_EQ(gPlikDanych, dane);
    EXPECT_EQ(gReklamaFile, reklama);
    EXPECT_EQ(gTytulWplatyDomyslny, QStringLiteral("Płatność nr {NR} z {ILOSC} – Əliyev Rəşad"));
    EXPECT_EQ(gRaportNaglowek, QStringLiteral("Huawei 华为 Technologies\r\nul. Żwirki 5, Filtry 5μm Żory"));
    EXPECT_EQ(gSMTPUser, QStringLiteral("hương"));
    EXPECT_EQ(gSMTPPass, QStringLiteral("abcПароль1"));
    EXPECT_EQ(gSMTPOd, QStringLiteral("Nguyễn Thị Hương ❤️"));
    ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
    EXPECT_EQ(testutil::fileBytes(ini()), bajty);
    EXPECT_EQ(CzytajSprawdz(ini()), 46100);
}

// A settings file whose lines end with CR alone (as older Mac editors write
// it) names the data file and the mail settings as any other, and the exit
// write keeps its lines and their line end.
TEST_F(Konfiguracja, SettingsFileWithCrLineEndsKeepsItsDataFileAndMailSettings)
{
    const QString dane = dir.filePath(QStringLiteral("druki.kes"));
    testutil::writeFile(dane, "dane użytkownika");
    const QByteArray plik = "[BazaDanych]\rDataFile=" + dane.toUtf8()
                            + QStringLiteral("\r[Poczta]\rSMTPSerwer=smtp.example.pl\rSMTPUser=jan\rSMTPPass=ha;sło\r"
                                             "SMTPPort=587\rSMTPOd=Biuro Łódź\rSMTPEmail=biuro@example.pl\r")
                                  .toUtf8();
    testutil::writeFile(ini(), plik);
    WczytajKonfiguracje(ini());
    EXPECT_EQ(gPlikDanych, dane);
    EXPECT_EQ(gSMTPSerwer, QStringLiteral("smtp.example.pl"));
    EXPECT_EQ(gSMTPUser, QStringLiteral("jan"));
    EXPECT_EQ(gSMTPPass, QStringLiteral("ha;sło"));
    EXPECT_EQ(gSMTPPort, 587);
    EXPECT_EQ(gSMTPOd, QStringLiteral("Biuro Łódź"));
    EXPECT_EQ(gSMTPEmail, QStringLiteral("biuro@example.pl"));

    ASSERT_TRUE(ZapiszKonfiguracje(ini(), k18));
    const QByteArray po = testutil::fileBytes(ini());
    EXPECT_TRUE(po.startsWith(plik)) << po.toStdString(); // the keys missing come after the file's own
    EXPECT_FALSE(po.contains('\n'));
    EXPECT_EQ(testutil::fileBytes(dane), QByteArray("dane użytkownika"));
    SetUp();
    EXPECT_EQ(WczytajKonfiguracje(ini()), k18);
    EXPECT_EQ(gPlikDanych, dane);
    EXPECT_EQ(gSMTPPort, 587);
    EXPECT_EQ(gSMTPEmail, QStringLiteral("biuro@example.pl"));
}

TEST_F(Konfiguracja, ImmediateKeys)
{
    ASSERT_TRUE(ZapiszPlikDanychWUstawieniach(ini(), QStringLiteral("/x/druki_dane.kes")));
    ASSERT_TRUE(ZapiszSprawdz(ini(), 46000));
    EXPECT_EQ(CzytajSprawdz(ini()), 46000);
    WczytajKonfiguracje(ini());
    EXPECT_EQ(gPlikDanych, QStringLiteral("/x/druki_dane.kes"));
}

TEST(PlikiStartowe, LocalSettingsFileWins)
{
    QTemporaryDir program, uzytkownik;
    const QString p = program.path() + QLatin1Char('/'), u = uzytkownik.path() + QLatin1Char('/');
    bool lokalne = true;
    EXPECT_EQ(WybierzPlikUstawien(p, u, &lokalne), u + QStringLiteral("kestrino.ini"));
    EXPECT_FALSE(lokalne);
    testutil::writeFile(p + QStringLiteral("kestrino.ini"), "[Ustawienia]\n");
    EXPECT_EQ(WybierzPlikUstawien(p, u, &lokalne), p + QStringLiteral("kestrino.ini"));
    EXPECT_TRUE(lokalne);
}

TEST(PlikiStartowe, FirstDataFileIsCopiedOnceAndNeverOverwritten)
{
    QTemporaryDir program, dokumenty;
    const QString p = program.path() + QLatin1Char('/'), d = dokumenty.path() + QLatin1Char('/');
    EXPECT_EQ(PierwszyPlikDanych(p, d), QString()); // no template
    testutil::writeFile(p + QStringLiteral("tempdb"), "szablon");
    const QString cel = d + QStringLiteral("druki_dane.kes");
    EXPECT_EQ(PierwszyPlikDanych(p, d), cel);
    EXPECT_EQ(testutil::fileBytes(cel), QByteArray("szablon"));
    EXPECT_EQ(QFile::permissions(cel) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    testutil::writeFile(cel, "dane użytkownika");
    EXPECT_EQ(PierwszyPlikDanych(p, d), cel);
    EXPECT_EQ(testutil::fileBytes(cel), QByteArray("dane użytkownika"));
    EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary copy left
    EXPECT_EQ(PierwszyPlikDanych(p, d + QStringLiteral("brak/")), QString());
}

} // namespace
