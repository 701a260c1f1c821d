#pragma once

#include <QVariantList>

// A decoded configuration file: its pins, its exclusions and its format
// version. Filled by the configuration import once it arrives.
class MenuConfigurationDocument {
public:
    QVariantList Pins;
    QVariantList Exclusions;
    qint64 Version = 0;
};
