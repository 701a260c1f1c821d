#pragma once

#include "platform/ProcessTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The texts of the records read in earlier passes, by process id. A process
// read again with the same start time, names and executable gets the very
// same strings back, shared rather than built anew: a steady pass then
// converts and allocates nothing for a process that did not change. One
// pass uses it at a time.
class ProcessRecordCache {
public:
    struct Texts {
        QString Token;
        QString Name;
        QString Path;
    };

    // The kept texts of pid when its start time, names and executable are
    // those of the reading they were made for; else null.
    const Texts* Find(qint32 pid, const Platform::ProcessIdentity& identity, const QByteArray& executablePath);
    // Keeps the texts made for this reading of pid.
    void Keep(qint32 pid, const Platform::ProcessIdentity& identity, const QByteArray& executablePath,
              const Texts& texts);
    // Ends a pass that looked at every process: the processes it did not
    // read have ended, and their texts are let go.
    void Sweep();

    int Size() const { return static_cast<int>(mEntries.size()); }

private:
    struct Entry {
        quint64 StartSeconds = 0;
        quint64 StartMicroseconds = 0;
        QByteArray CommandName;
        QByteArray ProcessName;
        QByteArray ExecutablePath;
        Texts Made;
        bool Used = false;
    };

    QHash<qint32, Entry> mEntries;
};
