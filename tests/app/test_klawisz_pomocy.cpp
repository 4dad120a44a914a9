// F1 opens the help from every window of the program, not only from the main
// window: the key sent to an editor, a register and a dialog (the window
// itself, not a field in it) opens the help file through the program's one
// opener, which the test catches.
#include "dialogs/UstawieniaProgramu.h"
#include "editors/BlankietEdycja.h"
#include "editors/ZUSEdycja.h"
#include "platform/Opener.h"
#include "prescriptions/LekarzeLista.h"
#include "registers/NabywcaEdycja.h"
#include "registers/NabywcyLista.h"
#include "store/Faktura.h"
#include "store/Pomoc.h"
#include "tests/support/TestZBaza.h"

#include <QApplication>
#include <QTest>

namespace {

class KlawiszPomocy : public testy::TestZBaza {
protected:
    void SetUp() override
    {
        testy::TestZBaza::SetUp();
        gKatalogProgramu = QStringLiteral(KESTRINO_BUILD_DIR "/");
        // As the program's start-up does.
        platform::setHelpKeyHandler(&PokazPomoc);
        dm->Nabywcy.setSql(QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT asc"));
        dm->Nabywcy.open();
    }
    void TearDown() override
    {
        gKatalogProgramu.clear();
        testy::TestZBaza::TearDown();
    }
};

TEST_F(KlawiszPomocy, F1OpensTheHelpFromEditorsRegistersAndDialogs)
{
    const struct {
        const char *opis;
        std::function<QWidget *()> okno;
    } okna[] = {
        {"transfer editor", [] { return static_cast<QWidget *>(&FormDaneDoPrzelewu()); }},
        {"tax-office editor", [] { return static_cast<QWidget *>(&FormDaneDoPrzelewuZUS()); }},
        {"contractor register", [] { return static_cast<QWidget *>(FormBazaNabywcow()); }},
        {"contractor editor", [] { return static_cast<QWidget *>(FormNbywcaDodaj()); }},
        {"doctor register", [] { return static_cast<QWidget *>(&FormBazaLekarzy()); }},
        {"program settings", [] { return static_cast<QWidget *>(&FormUstawieniaProgramu()); }},
    };
    for (const auto &o : okna) {
        SCOPED_TRACE(o.opis);
        QWidget *w = o.okno();
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        otwarte.clear();
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_EQ(otwarte, QStringList(PlikPomocy()));
        // Another key with F1 is no help request.
        otwarte.clear();
        QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(otwarte, QStringList());
        w->hide();
    }
    EXPECT_EQ(komunikaty, QStringList());
}

} // namespace
