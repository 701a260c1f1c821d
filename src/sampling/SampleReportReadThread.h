#pragma once

#include "foundation/LockedResult.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariantMap>

#include <functional>

// Reads a saved sample report on a thread of its own: only a regular file,
// opened without blocking, at most 4 MiB read in 64 KiB pieces, and only
// UTF-8 text without NUL characters. Posts one import result to the main
// thread and never touches the window.
class SampleReportReadThread : public QThread {
    Q_OBJECT
public:
    static constexpr qint64 kCap = 4194304;
    static constexpr qint64 kChunk = 65536;

    SampleReportReadThread(quint64 jobID, QObject* owner, const QString& path);

    quint64 JobID() const { return mJobID; }
    // The window that asked; cleared by the reap.
    QPointer<QObject> OwnerReference;
    // Set on the main thread once the result was taken in.
    bool UICompleted = false;

    void RequestCancel();

    // The whole read of one file as the thread does it; cancelled is asked
    // before opening, before every piece, before the checks and at the end.
    static QVariantMap ReadReport(const QString& path, const std::function<bool()>& cancelled);

protected:
    void run() override;

private:
    bool IsCancelled() const;
    // Main thread: hands the published result to the import controller.
    void DeliverResult();

    quint64 mJobID;
    QString mReadPath;
    mutable QMutex mCancelLock;
    bool mCancelled = false;
    LockedResult<QVariantMap> mResult;
};
