#pragma once

#include "platform/PlistValue.h"

#include <QList>
#include <QString>

// Checks the record lists of a saved menu as decoding them and encoding them
// again does, remembering the records of the last lists found valid: a
// record's check depends only on its own value and its list's kind, so a
// record unchanged since then is not decoded again. Identities are still
// compared across every record, and the errors are the same, in the same
// order. Typing a label saves the menu at every keystroke, and only one
// record changes. Main thread only.
class ValidatedRecordLists {
public:
    static ValidatedRecordLists& Instance();

    // Whether it can check these lists: arrays of dicts. Other shapes take
    // the full decoding, which gives their errors.
    static bool Handles(const Platform::PlistValue& pins, const Platform::PlistValue& exclusions);
    // Throws what decoding and encoding the lists again throw; false when a
    // record does not read back as itself. Remembers the lists when they
    // are valid.
    bool Check(const Platform::PlistValue& pins, const Platform::PlistValue& exclusions, bool fileKinds);

private:
    struct Record {
        Platform::PlistValue Value;
        QString FoldedID;
    };
    struct List {
        bool Known = false;
        bool FileKinds = false;
        QList<Record> Records;
    };

    ValidatedRecordLists() = default;
    // Decodes the list's changed records, checking every identity; the
    // records of the list, with those decoded anew marked.
    QList<Record> Decode(const List& known, const Platform::PlistValue& list, bool exclusions, bool fileKinds,
                         QList<qsizetype>& decoded, QList<Platform::PlistValue>& encoded) const;

    List mPins;
    List mExclusions;
};
