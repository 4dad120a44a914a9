#pragma once
// Answering modal windows: one at a time with przyOknie, or OknaModalne for
// the whole sequence a command opens.
//
// OknaModalne answers the modal windows a command opens, in the order they are expected:
// each step names the window and what a person does in it (ending with a
// button that closes it). A window that was not expected is closed and noted,
// so a test fails instead of hanging.
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <deque>

namespace testy {

// Runs `krok` on the modal window of class `klasa` once it is the one open
// (e.g. to read and close a preview, or to fill an editor and press a button).
inline void przyOknie(const char *klasa, std::function<void(QWidget *)> krok)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, krok, klasa] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->inherits(klasa)) {
            t->stop();
            t->deleteLater();
            krok(w);
        }
    });
    t->start();
}

// Runs `krok` once `okno` is the modal window the user sees.
inline void przyOknie(QWidget *okno, std::function<void()> krok)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, okno, krok] {
        if (QApplication::activeModalWidget() == okno) {
            t->stop();
            t->deleteLater();
            krok();
        }
    });
    t->start();
}

class OknaModalne : public QObject {
public:
    struct Krok {
        QWidget *okno;
        std::function<void()> akcja;
    };
    OknaModalne()
    {
        FZegar.setInterval(10);
        connect(&FZegar, &QTimer::timeout, this, [this] { Sprawdz(); });
        FZegar.start();
    }
    void Dodaj(QWidget *okno, std::function<void()> akcja) { FKroki.push_back({okno, std::move(akcja)}); }
    // A window the test itself shows (and so is modal without a step): left alone.
    void Pomijaj(QWidget *okno) { FPomijane.push_back(okno); }
    bool Wszystkie() const { return FKroki.empty(); }
    QStringList Nieoczekiwane;

private:
    void Sprawdz()
    {
        QWidget *w = QApplication::activeModalWidget();
        // A window whose step ran stays answered until it closes; the steps
        // it opens in turn come up above it.
        if (!w || FPomijane.contains(w) || FWToku.contains(w))
            return;
        FWToku.append(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            connect(d, &QDialog::finished, this, [this, d] { FWToku.removeAll(d); }, Qt::SingleShotConnection);
        if (!FKroki.empty() && FKroki.front().okno == w) {
            const Krok k = FKroki.front();
            FKroki.pop_front();
            // Run from an event of its own: a window the action opens is then
            // answered too (a timer does not fire inside its own handler).
            QTimer::singleShot(0, this, k.akcja);
            return;
        }
        Nieoczekiwane << w->objectName() + QLatin1Char(' ') + w->windowTitle();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    }
    QTimer FZegar;
    std::deque<Krok> FKroki;
    QList<QWidget *> FWToku;
    QList<QWidget *> FPomijane;
};

} // namespace testy
