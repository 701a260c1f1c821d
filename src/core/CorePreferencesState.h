#pragma once

#include <QVariantMap>

#include <optional>

namespace CorePreferences::Detail {

// The registered defaults; none until registered.
extern std::optional<QVariantMap> gDefaults;
extern bool gHasInitialized;

} // namespace CorePreferences::Detail
