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
        m_zegar.setInterval(10);
        connect(&m_zegar, &QTimer::timeout, this, [this] { Sprawdz(); });
        m_zegar.start();
    }
    void Dodaj(QWidget *okno, std::function<void()> akcja) { m_kroki.push_back({okno, std::move(akcja)}); }
    // A window the test itself shows (and so is modal without a step): left alone.
    void Pomijaj(QWidget *okno) { m_pomijane.push_back(okno); }
    bool Wszystkie() const { return m_kroki.empty(); }
    QStringList Nieoczekiwane;

private:
    void Sprawdz()
    {
        QWidget *w = QApplication::activeModalWidget();
        // A window whose step ran stays answered until it closes; the steps
        // it opens in turn come up above it.
        if (!w || m_pomijane.contains(w) || m_wToku.contains(w))
            return;
        m_wToku.append(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            connect(d, &QDialog::finished, this, [this, d] { m_wToku.removeAll(d); }, Qt::SingleShotConnection);
        if (!m_kroki.empty() && m_kroki.front().okno == w) {
            const Krok k = m_kroki.front();
            m_kroki.pop_front();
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
    QTimer m_zegar;
    std::deque<Krok> m_kroki;
    QList<QWidget *> m_wToku;
    QList<QWidget *> m_pomijane;
};

} // namespace testy
