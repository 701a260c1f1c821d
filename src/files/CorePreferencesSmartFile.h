#pragma once

#include "core/PreferenceKeys.h"
#include "files/FileReference.h"

#include <QString>

#include <memory>

// The preference store's file references, kept as their XML form in a data
// value. They sit with the file layer, which the store itself lies below.
namespace CorePreferences {

// The file reference stored as data; none before Load and when nothing is
// stored.
std::shared_ptr<FileReference> GetPrefsSmartFileValue(const PreferenceKeys::DataKey& key);

// A reference whose file exists is stored as its XML form; any other
// removes the key.
void SetPrefsValue(const PreferenceKeys::DataKey& key, const std::shared_ptr<FileReference>& reference);

} // namespace CorePreferences
