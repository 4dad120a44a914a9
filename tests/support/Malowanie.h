#pragma once
// Whether a window goes on living while work runs beside it: counts, for as
// long as the object lives, the paint events of the window and its controls
// and the ticks of a 10 ms timer of the event loop.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace testy {

class LicznikMalowania : public QObject {
public:
    explicit LicznikMalowania(QWidget *okno) : FOkno(okno)
    {
        qApp->installEventFilter(this);
        connect(&FZegar, &QTimer::timeout, this, [this] { ++tykniecia; });
        FZegar.start(10);
    }
    ~LicznikMalowania() override { qApp->removeEventFilter(this); }

    int malowania = 0;
    int tykniecia = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (e->type() == QEvent::Paint && w && (w == FOkno || FOkno->isAncestorOf(w)))
            ++malowania;
        return false;
    }

private:
    QWidget *FOkno;
    QTimer FZegar;
};

} // namespace testy
