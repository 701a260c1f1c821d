#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

// The calls DeferredCalls keeps, for its own file and its test helpers.
namespace DeferredCalls::Detail {

struct Pending {
    QPointer<QTimer> Timer;
    std::function<void()> Call;
};

QHash<QString, Pending>& Calls();

} // namespace DeferredCalls::Detail
