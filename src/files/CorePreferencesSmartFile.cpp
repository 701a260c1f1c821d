#include "files/CorePreferencesSmartFile.h"

#include "core/CorePreferences.h"

namespace CorePreferences {

std::shared_ptr<FileReference> GetPrefsSmartFileValue(const PreferenceKeys::DataKey& key)
{
    if (!HasInitialized()) {
        return nullptr;
    }
    return FileReference::Create(QString::fromUtf8(GetPrefsBinaryValue(key)));
}

void SetPrefsValue(const PreferenceKeys::DataKey& key, const std::shared_ptr<FileReference>& reference)
{
    if (reference && reference->GetFileExists()) {
        SetPrefsBinaryValue(key, reference->GetXML().toUtf8());
    } else {
        SetPrefsBinaryValue(key, QByteArray());
    }
}

} // namespace CorePreferences
