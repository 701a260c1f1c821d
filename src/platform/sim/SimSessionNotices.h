/*
 * Calls the handlers of current watches when a test raises a notice. A watch registers the address
 * of its handler in a list shared with the notices object and takes it out again when destroyed,
 * so the caller stops watching by letting the watch go.
 */
#pragma once

#include "platform/SessionNotices.h"

#include <QList>

#include <memory>

namespace Platform::Sim {

// Session notices that a test sends. The system may have none, or refuse
// the watch.
class SimSessionNotices final : public SessionNotices {
public:
    SimSessionNotices()
        : mHandlers(std::make_shared<QList<std::function<void()>*>>())
    {
    }

    std::unique_ptr<SessionWatch> Watch(std::function<void()> handler, QString& error) override
    {
        if (!mRefusal.isEmpty()) {
            error = mRefusal;
            return nullptr;
        }
        return std::make_unique<Watcher>(mHandlers, std::move(handler));
    }

    void SetRefusal(const QString& reason) { mRefusal = reason; }
    // The machine goes to sleep, or the session is locked.
    void Notify()
    {
        // Works on a copy because a handler may create or destroy watches. If the first handler
        // destroys the second watch, the copy still holds that pointer, and the check against the
        // live list skips it. Watches added meanwhile wait for the next notice.
        const auto handlers = *mHandlers;
        for (std::function<void()>* handler : handlers) {
            if (mHandlers->contains(handler)) {
                (*handler)();
            }
        }
    }

private:
    class Watcher final : public SessionWatch {
    public:
        Watcher(std::shared_ptr<QList<std::function<void()>*>> handlers, std::function<void()> handler)
            : mHandlers(std::move(handlers))
            , mHandler(std::move(handler))
        {
            // The list keeps this address, so the watcher must not move while registered.
            mHandlers->append(&mHandler);
        }
        ~Watcher() override { mHandlers->removeAll(&mHandler); }

    private:
        // Shared ownership keeps the list valid for the destructor even if the notices object goes
        // first.
        std::shared_ptr<QList<std::function<void()>*>> mHandlers;
        std::function<void()> mHandler;
    };

    QString mRefusal;
    std::shared_ptr<QList<std::function<void()>*>> mHandlers;
};

} // namespace Platform::Sim
