#pragma once

#include <QObject>

#include <functional>

// The program's handle on the contact store. Access is asked for without
// waiting: Authorize returns at once, and the answer, when it comes, ends
// the request and runs the continuation.
class ContactsStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool RequestFinished = false;
    bool WasGranted = false;

    // The continuation runs once the answer is in, even when the store is
    // gone by then; it guards what it captures itself.
    void Authorize(std::function<void()> then = {});

    // The completion of the access request.
    void requestAccessForEntityType(bool granted, const QString& error);
};
