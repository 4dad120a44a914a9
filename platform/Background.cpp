#include "platform/Background.h"

namespace platform {

BackgroundTask::BackgroundTask(QObject *parent) : QObject(parent) {}

BackgroundTask::~BackgroundTask()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
}

void BackgroundTask::abandon()
{
    if (!FThread.joinable())
        return;
    FStop = true;
    FAbandoned = true;
}

bool BackgroundTask::startThread(std::function<std::function<void()>(const std::atomic_bool &)> work)
{
    if (FThread.joinable())
        return false;
    FStop = false;
    FAbandoned = false;
    FThread = std::thread([this, work = std::move(work)] {
        const std::function<void()> done = work(FStop);
        // Handed over on this object's thread; dropped by Qt if the object is
        // gone by then (its destructor waits for this thread, so it is still
        // here now).
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                if (FThread.joinable())
                    FThread.join();
                if (!FAbandoned)
                    done();
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace platform
