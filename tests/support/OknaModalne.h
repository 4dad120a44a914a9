#pragma once
// Answers the modal windows a command opens, in the order they are expected:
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
