#pragma once

#include "processes/ProcessEntry.h"

#include <QList>
#include <QObject>

#include <memory>

// What the process catalogue tells the program: its refresh cycle, each
// completed scan and the windows a process action asks for. One instance,
// ProcessCatalog::Events(); main thread only, so connections are direct.
class ProcessCatalogEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The monitor's two-second tick, before it asks for its refresh.
    void MonitorTicked();
    // A refresh started (or failed to start).
    void RefreshStarted();
    // A refresh is over: its rows published, or not.
    void RowsPublished();
    // Every row of an accepted scan, warning flags up to date, before the
    // catalogue chooses the rows it publishes.
    void ScanCompleted(const QList<std::shared_ptr<ProcessEntry>>& rows);
    // A process action asks for a window: the Info window of the process
    // (its application's, if it has one), or Sample Activity for it.
    void ApplicationInfoRequested(const std::shared_ptr<ProcessEntry>& entry);
    void SampleRequested(const std::shared_ptr<ProcessEntry>& entry);
};
