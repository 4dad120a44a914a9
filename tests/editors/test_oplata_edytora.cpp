// The fee of the transfer editor and the form's four fee boxes: a fee longer
// than the boxes is refused where it is typed; an order stored earlier with
// such a fee still prints, its fee inside the boxes.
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

// An order stored earlier with a fee too long for the boxes prints from the
// register without a question; its first four characters stand in the four
// boxes and nothing of the fee lies outside them.
TEST_F(OplataEdytora, ZapisanaDlugaOplataTylkoWKratkach)
{
    _PrzelewDane d = NowyPrzelew(false);
    d.odbiorca = QStringLiteral("Zakład Energetyczny Świt");
    d.kwota = 77.7;
    d.oplata = QStringLiteral("12345,67");
    ASSERT_EQ(baza.modul->ZapiszPrzelew(&d), 1);
    const std::unique_ptr<_PrzelewDane> zapisany = baza.modul->PobierzPrzelew(d.idp);
    ASSERT_TRUE(zapisany);
    ASSERT_EQ(zapisany->oplata, QStringLiteral("12 345,67"));

    okno->UstawDane(*zapisany);
    okno->TylkoWydruk = true;
    ASSERT_TRUE(okno->GenerujDruki(2, pdf(), true));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();

    UkladPrzelewu::Parametry par;
    par.wariant = WariantPrzelewu::Pdf;
    par.dpi = 96;
    const UkladPrzelewu g(*zapisany, par);
    auto naStronie = [](const Prostokat &p) {
        return QRectF(QPointF(p.left, p.top), QPointF(p.right, p.bottom));
    };
    const QRectF kratki = naStronie(g.PoleOplaty(0)) | naStronie(g.PoleOplaty(3));
    const QRectF pas(QPointF(g.PolePodpisu().left, kratki.top()), QPointF(g.PolePieczeci().left, kratki.bottom()));
    const testy::Wynik w = testy::uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf(), QStringLiteral("-")});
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
    EXPECT_EQ(wPasie, QStringLiteral("123")); // "12 3": the first four characters
}

} // namespace
