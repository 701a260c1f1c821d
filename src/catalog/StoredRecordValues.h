#pragma once

#include "catalog/ApplicationEntry.h"
#include "platform/PlistValue.h"

#include <QHash>
#include <QString>

// The stored form of each pin and exclusion record, kept while its entry
// holds the very same texts: typing a label saves the menu at every
// keystroke, and only the record that changed is encoded again. The kept
// copies of the texts hold them alive and unchanged, so the same characters
// at the same place are the same text. Main thread only.
class StoredRecordValues {
public:
    static StoredRecordValues& Instance();

    // What encoding ConfigurationDictionary of the lists as a property list
    // gives, sharing the records that did not change.
    Platform::PlistValue Configuration(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                                       double schema);
    void Clear() { mKept.clear(); }
    // How many records are kept, for tests.
    qsizetype KeptCount() const { return mKept.size(); }

private:
    struct Kept {
        QString StableID;
        QString BundlePath;
        QString BundleIdentifier;
        QString Title;
        QString Bookmark;
        QString CustomLabel;
        bool IsSeparator = false;
        bool IsFolder = false;
        bool IsFile = false;
        Platform::PlistValue Value;
        quint64 Save = 0; // the last save whose lists held the entry
    };

    StoredRecordValues() = default;
    static bool Holds(const Kept& kept, const ApplicationEntry& entry);
    Platform::PlistValue Records(const ApplicationEntryList& entries);

    QHash<const ApplicationEntry*, Kept> mKept;
    quint64 mSave = 0;
};
