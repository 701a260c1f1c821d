#pragma once

#include <QString>

#include <memory>

// One menu entry or running application. Until the catalogue arrives only
// the kind of entry and its title are kept.
class ApplicationEntry {
public:
    bool IsSeparator = false;
    bool IsFolder = false;
    bool IsFile = false;
    QString Title;
    QString BundleIdentifier;
    QString Path;

    // A new entry with every field copied.
    std::shared_ptr<ApplicationEntry> Copy() const { return std::make_shared<ApplicationEntry>(*this); }
};
