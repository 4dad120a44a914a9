#pragma once
// Slow work (a request to a server that may take its time) on a thread of its
// own, so that the window that asked for it keeps painting and answering. The
// work gets a flag that says it is no longer wanted and should end soon; its
// result is handed back on the thread that owns this object, never to an
// owner that is gone.
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace platform {

class BackgroundTask : public QObject {
    Q_OBJECT
public:
    explicit BackgroundTask(QObject *parent = nullptr);
    // Gives up the work under way and waits for its thread.
    ~BackgroundTask() override;

    // Runs `work(stop)` on a thread of its own and then `done(result)` on this
    // object's thread. False (and nothing run) while work is under way.
    template <class Work, class Done>
    bool start(Work work, Done done)
    {
        return startThread([work = std::move(work), done = std::move(done)](const std::atomic_bool &stop) mutable {
            auto result = work(stop);
            return std::function<void()>([done, result]() { done(result); });
        });
    }

    // Work under way: started, its result not yet handed back (or dropped).
    bool running() const { return FThread.joinable(); }

    // Tells the work under way that it is no longer wanted; its result is
    // dropped. Does not wait: the thread ends as soon as the work sees it.
    void abandon();

private:
    bool startThread(std::function<std::function<void()>(const std::atomic_bool &)> work);

    std::thread FThread;
    std::atomic_bool FStop{false};
    bool FAbandoned = false; // read and written on the owner's thread only
};

} // namespace platform
