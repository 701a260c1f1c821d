#pragma once

#include "platform/NotificationCenter.h"

#include <QList>
#include <QVariantMap>

#include <functional>
#include <mutex>

// The program's one link to the desktop's notification service. Its answers
// may arrive on any thread; each becomes a small event of copied values in a
// queue of at most 64 (the oldest is dropped) that the module takes whole on
// the main thread. The first event into an empty queue calls the wake-up, so
// the module need not poll for answers.
class ResourceNotificationCenter final : public Platform::NotificationCenterDelegate {
public:
    static constexpr int kQueueLimit = 64;
    static constexpr int kIdentifierLimit = 256;
    static constexpr int kErrorLimit = 1024;
    static constexpr int kPayloadValueLimit = 4096;

    // Main thread; before the first event. Called on the thread of the answer.
    void SetWake(std::function<void()> wake);
    void SetPresentationAllowed(bool allowed);
    void StopAccepting();
    QList<QVariantMap> TakeEvents();

    // Any thread.
    void AuthorizationCompleted(bool granted, const QString& error, const QVariant& tag) override;
    void SettingsCompleted(const Platform::NotificationSettings* settings, const QVariant& tag) override;
    void RequestAdded(const QString& identifier, const QString& error, const QVariant& tag) override;
    void ResponseReceived(const Platform::NotificationResponse* response) override;
    void WillPresent(const QString& identifier, qint64& options) override;

    // The payload keys in the order they are written and copied.
    static const QStringList& PayloadKeys();
    // The 15 payload texts, or an empty map when any rule is broken.
    static QVariantMap CopyPayload(const QVariantMap& userInfo);
    static bool IsOwnIdentifier(const QString& identifier);

private:
    void Enqueue(QVariantMap event);
    static QString MessageFor(const QString& error);
    static QString TagValue(const QVariant& tag);

    std::mutex mLock;
    bool mAccepting = true;
    bool mAllowPresentation = false;
    QList<QVariantMap> mEvents;
    std::function<void()> mWake;
};
