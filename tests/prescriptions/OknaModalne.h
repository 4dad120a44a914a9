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
        if (w == m_obsluzone)
            return;
        m_obsluzone = nullptr;
        if (!w || m_pomijane.contains(w))
            return;
        m_obsluzone = w;
        // The same window may come up again right after it closes.
        if (auto *d = qobject_cast<QDialog *>(w))
            connect(d, &QDialog::finished, this, [this, d] {
                if (m_obsluzone == d)
                    m_obsluzone = nullptr;
            }, Qt::SingleShotConnection);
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
    QWidget *m_obsluzone = nullptr;
    QList<QWidget *> m_pomijane;
};

} // namespace testy
