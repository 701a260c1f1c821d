#pragma once

#include <QVariantList>

// A decoded menu configuration: its pin and exclusion records (dictionaries
// of texts, paths without trailing slashes) in file order, and the file's
// format version. Shared by reference; whoever holds it keeps it alive.
class MenuConfigurationDocument {
public:
    QVariantList Pins;
    QVariantList Exclusions;
    qint64 FormatVersion = 2;

    // Pins plus exclusions, separators included.
    qint64 EntryCount() const { return Pins.size() + Exclusions.size(); }
};
