#pragma once

#include <QVariantMap>

#include <optional>

namespace CorePreferencesTesting {
// Back to the state at program start: not loaded, no defaults.
void Reset();
// The registered defaults; none before Load (or EnsurePreferenceDefaults).
std::optional<QVariantMap> Defaults();
} // namespace CorePreferencesTesting
