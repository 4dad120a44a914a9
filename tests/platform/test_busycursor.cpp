// The busy cursor of long work: up while the work runs, gone on every way out
// (an exception too), nested works keep it until the outermost ends, and a
// message asked in the middle of the work is answered with the arrow.
#include "platform/BusyCursor.h"
#include "platform/Messages.h"
#include "tests/support/Komunikaty.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The shape the user sees now over the program's windows; -1 for none of ours.
int kursor() { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; }

TEST(KursorZajetosci, WidacGoPodczasPracyINieMaPoWyjsciuZWyjatkiem)
{
    ASSERT_EQ(kursor(), -1);
    {
        const platform::BusyCursor praca;
        EXPECT_EQ(kursor(), Qt::WaitCursor);
        {
            const platform::BusyCursor wewnetrzna;
            EXPECT_EQ(kursor(), Qt::WaitCursor);
        }
        EXPECT_EQ(kursor(), Qt::WaitCursor);   // the outer work still runs
    }
    EXPECT_EQ(kursor(), -1);

    EXPECT_THROW(
        {
            const platform::BusyCursor praca;
            ASSERT_EQ(kursor(), Qt::WaitCursor);
            throw std::runtime_error("błąd w środku pracy");
        },
        std::runtime_error);
    EXPECT_EQ(kursor(), -1);

    platform::BusyCursor wczesniej;
    wczesniej.release();
    EXPECT_EQ(kursor(), -1);
    wczesniej.release();   // once only, however often asked
    EXPECT_EQ(kursor(), -1);
}

TEST(KursorZajetosci, KomunikatWTrakciePracyMaStrzalke)
{
    testy::Komunikaty komunikaty;
    QList<int> przyKomunikacie;
    komunikaty.odpowiedz = [&](const platform::Message &) {
        przyKomunikacie << kursor();
        return platform::Button::Ok;
    };
    platform::showMessage(QStringLiteral("poza pracą"));
    {
        const platform::BusyCursor praca;
        platform::showMessage(QStringLiteral("w trakcie pracy"));
        EXPECT_EQ(kursor(), Qt::WaitCursor);   // the work goes on after the answer
    }
    EXPECT_EQ(przyKomunikacie, (QList<int>{-1, Qt::ArrowCursor}));
    EXPECT_EQ(kursor(), -1);
}

} // namespace
