#pragma once
// A command of the main window: one action that a ribbon button, a menu item
// and a key share. A command is offered (enabled) only once something carries
// it out, so a command whose window is not built yet is never a dead button.
// What carries it out is connected with Podlacz(), which marks it:
//     polecenia->FEdytujAkcja->Podlacz(this, &TKtos::EdytujPrzelew);
// (a plain connect to `triggered` works too, but leaves the command disabled).
#include <QAction>

class TPolecenie : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;

    template <typename Odbiorca, typename Funkcja>
    QMetaObject::Connection Podlacz(const Odbiorca *odbiorca, Funkcja funkcja)
    {
        FPodlaczone = true;
        return connect(this, &QAction::triggered, odbiorca, std::move(funkcja));
    }
    // True once something carries the command out.
    bool Podlaczone() const { return FPodlaczone; }
    // Enabled exactly when it is carried out and `mozna` holds.
    void Udostepnij(bool mozna) { setEnabled(mozna && FPodlaczone); }

private:
    bool FPodlaczone = false;
};
