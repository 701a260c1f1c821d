/*
 * Finds text by a value's identity and depth, stamping what is used or kept with the current
 * document's number, so ending the document can drop the rest.
 */
#include "platform/PlistXmlCache.h"

namespace Platform {

const QByteArray* PlistXmlCache::Find(const PlistValue& value, int depth)
{
    const auto found = mEntries.find(value.Identity());
    if (found == mEntries.end() || found->Depth != depth) {
        return nullptr;
    }
    found->Document = mDocument;
    // Points into the hash, so a later Keep or EndDocument can invalidate it.
    return &found->Text;
}

void PlistXmlCache::Keep(const PlistValue& value, int depth, const QByteArray& text)
{
    // One entry per identity: the same value kept at another depth replaces the earlier text.
    mEntries.insert(value.Identity(), Entry{value, depth, text, mDocument});
}

bool PlistXmlCache::Holds(const PlistValue& value) const
{
    return mEntries.contains(value.Identity());
}

void PlistXmlCache::EndDocument(qsizetype documentSize)
{
    // Read before it is raised: ending document 5 keeps entries stamped 5, and later use stamps 6.
    const quint64 document = mDocument++;
    mEntries.removeIf([document](const auto& entry) { return entry.value().Document != document; });
    mLastDocumentSize = documentSize;
}

} // namespace Platform
