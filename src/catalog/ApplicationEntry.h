#pragma once

#include <QIcon>
#include <QString>

#include <memory>

// One menu entry or running application. Until the catalogue arrives only
// the fields that the menu, the process catalogue and the folder menus read
// are kept.
class ApplicationEntry {
public:
    QString StableID;
    QString BundlePath;
    QString BundleIdentifier;
    QString Title;
    QString Bookmark;
    QString CustomLabel;
    bool IsPinned = false;
    bool IsRunning = false;
    bool IsActive = false;
    bool IsHidden = false;
    bool IsMissing = false;
    qint64 ProcessID = 0;
    QString LaunchToken;
    QIcon Icon;
    bool IsExcluded = false;
    bool IsSeparator = false;
    bool IsFolder = false;
    bool IsFile = false;
    QString Path;

    // A new entry with every field copied.
    std::shared_ptr<ApplicationEntry> Copy() const { return std::make_shared<ApplicationEntry>(*this); }
};
