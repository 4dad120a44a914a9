#pragma once
// Typing as a person does: the keys go to the window and reach whichever
// control has the focus, Polish letters included (QTest::keyClicks aborts on
// them); a mouse click puts the focus into a control first.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testy {

inline void Klawisz(QWidget *okno, Qt::Key klawisz, const QString &tekst = QString(),
                    Qt::KeyboardModifiers modyfikatory = Qt::NoModifier)
{
    QWindow *w = okno->window()->windowHandle();
    QTest::sendKeyEvent(QTest::Press, w, klawisz, tekst, modyfikatory);
    QTest::sendKeyEvent(QTest::Release, w, klawisz, tekst, modyfikatory);
}

inline void Pisz(QWidget *okno, const QString &tekst)
{
    for (QChar c : tekst)
        Klawisz(okno, Qt::Key_unknown, QString(c));
}

// Clicks into the control and types the text after whatever it holds (select
// everything first with Ctrl+A to replace it).
inline void Wpisz(QWidget *pole, const QString &tekst, bool zastap = true)
{
    QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, QPoint(5, pole->height() / 2));
    if (zastap)
        Klawisz(pole, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    Pisz(pole, tekst);
}

} // namespace testy
