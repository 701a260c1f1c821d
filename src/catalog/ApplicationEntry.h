#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

namespace Platform {
class RunningApplication;
}

// One item of the catalogue: an application (pinned, running or both), a
// separator, a pinned folder or a pinned file, or an exclusion record. A plain
// data holder; the catalogue makes and changes entries and hands out copies.
class ApplicationEntry {
public:
    QString StableID;
    QString BundlePath;
    QString BundleIdentifier;
    QString Title;
    QString Bookmark; // Base64 on one line; empty when none was made
    bool IsPinned = false;
    bool IsRunning = false;
    bool IsActive = false;
    bool IsHidden = false;
    bool IsMissing = false;
    qint64 ProcessID = 0;
    QString LaunchToken;
    QIcon Icon;
    std::shared_ptr<Platform::RunningApplication> NativeApplication;
    QString CustomLabel;
    bool IsExcluded = false;
    bool IsSeparator = false;
    bool IsFolder = false;
    bool IsFile = false;

    // A new entry with the same fields; the icon and the running application
    // are shared with this one.
    std::shared_ptr<ApplicationEntry> Copy() const { return std::make_shared<ApplicationEntry>(*this); }

    // "separator", "folder", "file" or "application", by the first flag set.
    QString ItemKind() const;
};

using ApplicationEntryRef = std::shared_ptr<ApplicationEntry>;
using ApplicationEntryList = QList<ApplicationEntryRef>;
