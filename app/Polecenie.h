#pragma once
// A command of the main window: one action that a ribbon button, a menu item
// and a key share. A command is offered (enabled) only once something carries
// it out, so a command whose window is not built yet is never a dead button.
// What carries it out is connected with Podlacz(), which marks it:
//     polecenia->FEdytujAkcja->Podlacz(this, &TKtos::EdytujPrzelew);
// (a plain connect to `triggered` works too, but leaves the command disabled).
#include <QAction>
#include <functional>
#include <type_traits>

class TPolecenie : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;

    template <typename Odbiorca, typename Funkcja>
    QMetaObject::Connection Podlacz(const Odbiorca *odbiorca, Funkcja funkcja)
    {
        FPodlaczone = true;
        auto *o = const_cast<Odbiorca *>(odbiorca);
        return connect(this, &QAction::triggered, odbiorca, [this, o, f = std::move(funkcja)]() mutable {
            if (FStraznik && !FStraznik())
                return;
            if constexpr (std::is_member_function_pointer_v<Funkcja>)
                (o->*f)();
            else
                f();
            if (FStraznik)
                FStraznik();
        });
    }
    // True once something carries the command out.
    bool Podlaczone() const { return FPodlaczone; }
    // Enabled exactly when it is carried out and `mozna` holds.
    void Udostepnij(bool mozna) { setEnabled(mozna && FPodlaczone); }
    // Asked before the command runs (false: it does not run) and again once it
    // has ended, when its windows are closed, so that what it met on the way
    // is dealt with then.
    void UstawStraznika(std::function<bool()> straznik) { FStraznik = std::move(straznik); }

private:
    bool FPodlaczone = false;
    std::function<bool()> FStraznik;
};
