/*
 * BusyCursor shows the wait cursor for its lifetime and counts, in one count shared by all of
 * them, how many are up; ArrowCursorForAnswer, made while any is up, lays an arrow over it so a
 * question can be answered. Override cursors stack, so each restore undoes only its own.
 */
#include "platform/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace platform {
namespace {
int &depth()
{
    static int n = 0;
    return n;
}
} // namespace

BusyCursor::BusyCursor()
{
    // Without a GUI application (a command-line tool) there is no cursor.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth();
    FShown = true;
}

BusyCursor::~BusyCursor() { release(); }

void BusyCursor::release()
{
    if (!FShown)
        return;
    FShown = false;
    --depth();
    QApplication::restoreOverrideCursor();
}

bool BusyCursor::active() { return depth() > 0; }

ArrowCursorForAnswer::ArrowCursorForAnswer()
{
    if (!BusyCursor::active())
        return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    FShown = true;
}

ArrowCursorForAnswer::~ArrowCursorForAnswer()
{
    if (FShown)
        QApplication::restoreOverrideCursor();
}

} // namespace platform
