#pragma once

#include "platform/PlistValue.h"

#include <QByteArray>
#include <QHash>

namespace Platform {

// The XML text of the dicts and arrays of the last document written, so the
// next document, which mostly shares those very values, copies their text
// instead of encoding it again. A value is known by its shared data, which the
// cache holds: while held it cannot change, so its text stays right. The text
// written is byte for byte what an uncached write makes. Not thread-safe.
class PlistXmlCache {
public:
    // The text of the value written at that depth before; null if none.
    const QByteArray* Find(const PlistValue& value, int depth);
    void Keep(const PlistValue& value, int depth, const QByteArray& text);
    // Whether the value was written before at any depth, so it is storable.
    bool Holds(const PlistValue& value) const;
    // Ends one document: what it did not use is forgotten.
    void EndDocument(qsizetype documentSize);
    // The size of the last document, to make room for the next at once.
    qsizetype LastDocumentSize() const { return mLastDocumentSize; }

private:
    struct Entry {
        PlistValue Value; // holds the data, so its address is not reused
        int Depth = 0;
        QByteArray Text;
        quint64 Document = 0; // the last document that used it
    };
    QHash<const void*, Entry> mEntries;
    quint64 mDocument = 1;
    qsizetype mLastDocumentSize = 0;
};

} // namespace Platform
