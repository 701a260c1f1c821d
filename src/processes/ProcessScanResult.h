#pragma once

#include "processes/ProcessRecord.h"

#include <QList>
#include <QString>

// What one scan pass hands to the main thread: the records kept, in reading
// order; a failure sentence, empty when none; whether the id cap or the
// reading deadline cut the pass short; and whether it was asked to cancel.
struct ProcessScanResult {
    QList<ProcessRecord> rows;
    QString failure;
    bool limited = false;
    bool cancelled = false;
};
