// The main window's command "Baza osób i firm" opens the contractor register
// to browse, whatever mode a picker left it in.
#include "app/FormNawigator.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/CzystyDom.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(BazaOsobIFirm, OpensTheContractorRegisterToBrowse)
{
    QTemporaryDir dom;
    testy::CzystyDom(dom);
    QStringList komunikaty;
    const platform::Answerer poprzedni = platform::setAnswerer([&komunikaty](const platform::Message &m) {
        komunikaty << m.text;
        return platform::Button::Ok;
    });
    {
        TDataModuleFak modul;
        TFormPanelGlowny okno;
        okno.StartProgramu(); // first run: a data file made from the template
        ASSERT_TRUE(modul.Baza.isOpen());
        auto *przycisk = okno.findChild<QToolButton *>(QStringLiteral("bazaOsobIFirmPrzycisk"));
        ASSERT_TRUE(przycisk);
        EXPECT_EQ(przycisk->text(), QStringLiteral("Baza osób i firm"));
        ASSERT_TRUE(przycisk->isEnabled());
        FormBazaNabywcow()->UstawTrybWyboru(true); // as a picker left it
        bool widoczny = false, wybor = true;
        QTimer::singleShot(0, &okno, [&] {
            TFormBazaNabywcow *rejestr = FormBazaNabywcow();
            widoczny = rejestr->isVisible();
            wybor = rejestr->FWybierzPrzycisk->isVisibleTo(rejestr) || rejestr->TrybWyboru;
            rejestr->reject();
        });
        przycisk->click();
        EXPECT_TRUE(widoczny);
        EXPECT_FALSE(wybor);
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    }
    platform::setAnswerer(poprzedni);
    platform::setNow(std::nullopt);
}

} // namespace
