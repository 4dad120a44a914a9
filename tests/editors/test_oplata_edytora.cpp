// The fee of the transfer editor and the form's four fee boxes: a fee longer
// than the boxes is refused where it is typed; a fee taken once is taken again
// after the data file gives it back, and prints as that fee; an order stored
// earlier with a fee no boxes hold is saved as it stands and prints it whole.
#include "editors/BlankietEdycja.h"

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"
#include "tests/printing/FormTestUtil.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class OplataEdytora : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(baza.gotowa());
        ASSERT_TRUE(platform::loadFonts());
        platform::setNow(QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        gWP4Potwierdzenia = gWP4PolA4 = gWPSkrocony3Potwierdzenia = gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        kwotaOplaty = gKwotaOplaty;
        gKwotaOplaty = QStringLiteral("1,50");
        gKatalogDokumentow = baza.katalog.path() + QLatin1Char('/');
        poprzedniOtwieracz = platform::setOpenHandler([](const QString &) { return true; });
        okno = std::make_unique<TFormDaneDoPrzelewu>();
        FormPrzelew().ListaPrzelewow.clear();
    }
    void TearDown() override
    {
        okno.reset();
        platform::setOpenHandler(poprzedniOtwieracz);
        platform::setNow(std::nullopt);
        gKwotaOplaty = kwotaOplaty;
    }
    QString pdf() const { return gKatalogDokumentow + QStringLiteral("druk.pdf"); }
    void Otworz(const _PrzelewDane &d)
    {
        okno->UstawDane(d);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }
    // Clicks the button; true when the preview came up (it is closed at once).
    bool PodgladPokazany(QPushButton *przycisk)
    {
        bool pokazany = false;
        QTimer::singleShot(0, [&] {
            if (OknoPodgladu().isVisible()) {
                pokazany = true;
                OknoPodgladu().reject();
            }
        });
        QTest::mouseClick(przycisk, Qt::LeftButton);
        QTest::qWait(1);
        return pokazany;
    }

    formtest::Ustawienia ustawienia; // the layout settings, put back after the test
    testy::BazaTestowa baza;
    testy::Komunikaty komunikaty;
    std::unique_ptr<TFormDaneDoPrzelewu> okno;
    QString kwotaOplaty;
    platform::OpenHandler poprzedniOtwieracz;
};

// "12345,67" typed as the fee: no preview, no PDF, nothing stored, and the
// user is told why in Polish; a fee that fits goes through.
TEST_F(OplataEdytora, ZaDlugaOplataOdrzucona)
{
    Otworz(NowyPrzelew(false));
    testy::Wpisz(okno->FNazwaOdbiorcyEdit, QStringLiteral("Żółta Łąka Sp. z o.o."));
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("12345,67"));
    ASSERT_EQ(okno->FOplataEdit->text(), QStringLiteral("12345,67"));
    const QString komunikat = QStringLiteral("Opłata [12345,67] nie zmieści się w czterech kratkach opłaty na druku: "
                                             "wpisz najwyżej 4 znaki, np. 2,50 albo 12.");
    EXPECT_FALSE(PodgladPokazany(okno->FPodgladButton));
    EXPECT_EQ(komunikaty, QStringList(komunikat));
    QTest::mouseClick(okno->FPdfButton, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf()));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(komunikaty, QStringList({komunikat, komunikat, komunikat}));
    EXPECT_TRUE(FormPrzelew().ListaPrzelewow.empty());
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy")), 0);

    // Blanks around a fee are not counted: they are left out.
    testy::Wpisz(okno->FOplataEdit, QStringLiteral(" 2,50 "));
    EXPECT_TRUE(PodgladPokazany(okno->FPodgladButton));
    EXPECT_EQ(komunikaty.size(), 3);
    ASSERT_EQ(FormPrzelew().ListaPrzelewow.size(), 1u);
    EXPECT_EQ(FormPrzelew().ListaPrzelewow[0].oplata, QStringLiteral("2,50"));
}

// What the form's four fee boxes of the order hold on the PDF page, read back
// with pdftotext: the words at the boxes' height between the signature box and
// the stamp box, joined; each of them lies inside the four boxes.
QString WKratkachOplaty(const _PrzelewDane &d, const QString &pdf)
{
    UkladPrzelewu::Parametry par;
    par.wariant = WariantPrzelewu::Pdf;
    par.krotki = d.skrocony == 1;
    par.dpi = 96;
    const UkladPrzelewu g(d, par);
    auto naStronie = [](const Prostokat &p) {
        return QRectF(QPointF(p.left, p.top), QPointF(p.right, p.bottom));
    };
    const QRectF kratki = naStronie(g.PoleOplaty(0)) | naStronie(g.PoleOplaty(3));
    const QRectF pas(QPointF(g.PolePodpisu().left, kratki.top()), QPointF(g.PolePieczeci().left, kratki.bottom()));
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression slowo(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QString wPasie;
    for (auto it = slowo.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        const double k = 96.0 / 72.0;
        const QRectF r(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                       QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k));
        if (!pas.intersects(r) || m.captured(5) == QStringLiteral("Opłata"))
            continue;
        wPasie += m.captured(5);
        EXPECT_TRUE(kratki.adjusted(-1, -1, 1, 1).contains(r)) << m.captured(0).toStdString();
    }
    return wPasie;
}

// An order stored earlier (by an older version) with a fee no four boxes
// hold: opened in the editor and saved with only its title changed, it is
// taken as it stands; printed from the register it shows the whole fee inside
// the four boxes, set smaller, never a part of it that reads as another amount.
TEST_F(OplataEdytora, ZapisanaDlugaOplataCalaWKratkach)
{
    _PrzelewDane d = NowyPrzelew(false);
    d.odbiorca = QStringLiteral("Zakład Energetyczny Świt");
    d.kwota = 77.7;
    d.oplata = QStringLiteral("12345,67");
    ASSERT_EQ(baza.modul->ZapiszPrzelew(&d), 1);
    std::unique_ptr<_PrzelewDane> zapisany = baza.modul->PobierzPrzelew(d.idp);
    ASSERT_TRUE(zapisany);
    ASSERT_EQ(zapisany->oplata, QStringLiteral("12345,67"));

    Otworz(*zapisany);
    testy::Wpisz(okno->FTytul1Edit, QStringLiteral("Faktura 12/2025 Łódź"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where oplata = 12345.67 and "
                                         "bnk_tytulem = 'Faktura 12/2025 Łódź'")),
              1);

    zapisany = baza.modul->PobierzPrzelew(d.idp);
    okno->UstawDane(*zapisany);
    okno->TylkoWydruk = true;
    ASSERT_TRUE(okno->GenerujDruki(2, pdf(), true));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(WKratkachOplaty(*zapisany, pdf()), QStringLiteral("12345,67"));
}

// A fee as the user gives it and what it is from then on.
struct OplataWpisana {
    const char *wpisana;   // typed into the editor, or the settings' default fee
    bool zUstawien;        // the default of "Domyślna kwota opłaty", not typed in the editor
    const char *odczytana; // the order's fee read back from the data file; the boxes print it
    double wartosc;        // the stored number
};

void PrintTo(const OplataWpisana &o, std::ostream *os) { *os << '"' << o.wpisana << (o.zUstawien ? "\" (ustawienia)" : "\""); }

class OplataWObieStrony : public OplataEdytora, public ::testing::WithParamInterface<OplataWpisana> {};

// The round trip as a user meets it: a new transfer stored with its fee, opened
// again from the data file, only its title changed (typed), "Zapisz": taken
// without a word, the fee the same number; printed, its boxes show that fee.
TEST_P(OplataWObieStrony, ZapisanaOtwartaIZapisanaBezZmian)
{
    const OplataWpisana &o = GetParam();
    komunikaty.odpowiedz = [](const platform::Message &m) {
        return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
    };
    if (o.zUstawien)
        gKwotaOplaty = QString::fromUtf8(o.wpisana);
    Otworz(NowyPrzelew(false));
    testy::Wpisz(okno->FNazwaOdbiorcyEdit, QStringLiteral("Żółta Łąka Sp. z o.o."));
    testy::Wpisz(okno->FTytul1Edit, QStringLiteral("Faktura 1/2025"));
    if (!o.zUstawien)
        testy::Wpisz(okno->FOplataEdit, QString::fromUtf8(o.wpisana));
    ASSERT_EQ(okno->FOplataEdit->text(), QString::fromUtf8(o.wpisana));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy")), 1);
    const int idp = int(baza.liczba(QStringLiteral("select idp from przelewy")));
    std::unique_ptr<_PrzelewDane> zapisany = baza.modul->PobierzPrzelew(idp);
    ASSERT_TRUE(zapisany);
    EXPECT_EQ(zapisany->oplata, QString::fromUtf8(o.odczytana));

    // Opened again as the register opens it: only the title changes.
    komunikaty.clear();
    Otworz(*zapisany);
    EXPECT_EQ(okno->FOplataEdit->text(), QString::fromUtf8(o.odczytana));
    testy::Wpisz(okno->FTytul1Edit, QStringLiteral("Faktura 2/2025 gęś"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(okno->isVisible());
    zapisany = baza.modul->PobierzPrzelew(idp);
    ASSERT_TRUE(zapisany);
    EXPECT_EQ(zapisany->bnk_tytulem, QStringLiteral("Faktura 2/2025 gęś"));
    EXPECT_EQ(zapisany->oplata, QString::fromUtf8(o.odczytana));
    ASSERT_TRUE(baza.modul->WykonajSQL(QStringLiteral("select oplata from przelewy where idp=%1").arg(idp), true));
    EXPECT_DOUBLE_EQ(baza.modul->Zapytanie[QStringLiteral("oplata")].asFloat(), o.wartosc);

    // And once more, the preview too: the fee as read back passes again.
    Otworz(*zapisany);
    EXPECT_TRUE(PodgladPokazany(okno->FPodgladButton));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    okno->hide();

    // Printed from the register: the four boxes hold that fee.
    okno->UstawDane(*zapisany);
    okno->TylkoWydruk = true;
    ASSERT_TRUE(okno->GenerujDruki(2, pdf(), true));
    EXPECT_EQ(WKratkachOplaty(*zapisany, pdf()), QString::fromUtf8(o.odczytana));
}

INSTANTIATE_TEST_SUITE_P(Oplaty, OplataWObieStrony,
                         ::testing::Values(OplataWpisana{"10", false, "10", 10}, OplataWpisana{"12", false, "12", 12},
                                           OplataWpisana{"15", false, "15", 15}, OplataWpisana{"99", false, "99", 99},
                                           OplataWpisana{"12,5", false, "12,5", 12.5},
                                           OplataWpisana{"2,50", false, "2,50", 2.5},
                                           OplataWpisana{"2,5", false, "2,50", 2.5},
                                           OplataWpisana{"0", false, "0", 0},
                                           OplataWpisana{"12", true, "12", 12},
                                           OplataWpisana{"10,00", true, "10", 10}),
                         [](const auto &i) { return "przyklad" + std::to_string(i.index); });

} // namespace
