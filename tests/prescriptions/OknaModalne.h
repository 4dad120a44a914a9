#pragma once
// Answers the modal windows a command opens, in the order they are expected:
// each step names the window and what a person does in it (ending with a
// button that closes it). A window that was not expected is closed and noted,
// so a test fails instead of hanging.
#include <QApplication>
#include <QDialog>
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
    bool Wszystkie() const { return m_kroki.empty(); }
    QStringList Nieoczekiwane;

private:
    void Sprawdz()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w == m_obsluzone)
            return;
        m_obsluzone = nullptr;
        if (!w)
            return;
        m_obsluzone = w;
        if (!m_kroki.empty() && m_kroki.front().okno == w) {
            const Krok k = m_kroki.front();
            m_kroki.pop_front();
            k.akcja();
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
};

} // namespace testy
