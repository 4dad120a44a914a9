#pragma once
// The busy cursor over the whole program while long work runs on the window
// thread (a PDF of thousands of forms, a list report, a bulk delete, an
// import, sending an e-mail): without it the window looks hung. It is shown
// while an object of this class lives and goes away on every way out of that
// scope, an exception included. Scopes nest. A message or question asked in
// the middle of the work shows the ordinary arrow (see platform::ask).
namespace platform {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Gives the cursor back before the scope ends (say, before a window is
    // shown that the user works in); the destructor then does nothing.
    void release();

    // Whether some work has the busy cursor up now.
    static bool active();

private:
    bool FShown = false;
};

// The ordinary arrow for as long as it lives, when work below has the busy
// cursor up; nothing otherwise. For what the user must answer during the work.
class ArrowCursorForAnswer {
public:
    ArrowCursorForAnswer();
    ~ArrowCursorForAnswer();
    ArrowCursorForAnswer(const ArrowCursorForAnswer &) = delete;
    ArrowCursorForAnswer &operator=(const ArrowCursorForAnswer &) = delete;

private:
    bool FShown = false;
};

} // namespace platform
