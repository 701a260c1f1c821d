#pragma once

#include "catalog/ApplicationEntry.h"

#include <QString>

#include <memory>

// One process of the system. Until the process catalogue arrives only its
// identity and its linked application are kept.
class ProcessEntry {
public:
    qint64 ProcessID = 0;
    QString Name;
    std::shared_ptr<ApplicationEntry> Application;

    // A new entry with every field copied, the linked application too.
    std::shared_ptr<ProcessEntry> Copy() const
    {
        auto copy = std::make_shared<ProcessEntry>(*this);
        if (Application) {
            copy->Application = Application->Copy();
        }
        return copy;
    }
};
