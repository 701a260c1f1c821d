#pragma once

#include "processes/ProcessEntry.h"

#include <QObject>

#include <memory>

// What the resource notifications tell the program, one instance,
// ResourceNotifications::Events(); main thread only.
class ResourceNotificationEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // A click on an alert named this process, checked to run still: its Info
    // window is to open.
    void ProcessInfoRequested(const std::shared_ptr<ProcessEntry>& entry);
};
