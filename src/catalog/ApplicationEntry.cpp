/*
 * Names an entry's kind from its flags, with application as the fallback when none is set.
 */
#include "catalog/ApplicationEntry.h"

QString ApplicationEntry::ItemKind() const
{
    if (IsSeparator) {
        return QStringLiteral("separator");
    }
    if (IsFolder) {
        return QStringLiteral("folder");
    }
    if (IsFile) {
        return QStringLiteral("file");
    }
    return QStringLiteral("application");
}
