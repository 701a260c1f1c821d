#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <optional>

namespace Platform {

// How an application takes part in the desktop: regular applications own
// ordinary windows, accessory ones only helper windows (tool windows, windows
// kept off the task bar), prohibited ones no window at all.
enum class ActivationPolicy { Regular = 0, Accessory = 1, Prohibited = 2 };

// One running application as the workspace sees it. The workspace hands out
// shared objects and keeps their state current while the application runs,
// so a holder reads the present state, not the state at the time it got the
// object. Main thread only.
class RunningApplication {
public:
    qint64 ProcessIdentifier() const { return mProcessIdentifier; }
    // The desktop id of its entry; empty when no entry matched.
    QString BundleIdentifier() const { return mBundleIdentifier; }
    // The desktop entry file; empty when no entry matched.
    QString BundlePath() const { return mBundlePath; }
    // The entry as a file URL; empty when no entry matched.
    QUrl BundleURL() const { return mBundlePath.isEmpty() ? QUrl() : QUrl::fromLocalFile(mBundlePath); }
    // The entry's localised name, else the window class.
    QString LocalizedName() const { return mLocalizedName; }
    // The class part of WM_CLASS of its first window; empty without windows.
    QString WindowClass() const { return mWindowClass; }
    // When the process started, in seconds since 1970-01-01 00:00 UTC; none
    // when the system does not tell.
    std::optional<double> LaunchDate() const { return mLaunchDate; }
    bool IsActive() const { return mActive; }
    bool IsHidden() const { return mHidden; }
    bool IsTerminated() const { return mTerminated; }
    ActivationPolicy Policy() const { return mPolicy; }
    QIcon Icon() const { return mIcon; }

    // For the workspace back ends.
    void SetProcessIdentifier(qint64 pid) { mProcessIdentifier = pid; }
    void SetBundle(const QString& identifier, const QString& path)
    {
        mBundleIdentifier = identifier;
        mBundlePath = path;
    }
    void SetLocalizedName(const QString& name) { mLocalizedName = name; }
    void SetWindowClass(const QString& windowClass) { mWindowClass = windowClass; }
    void SetLaunchDate(std::optional<double> seconds) { mLaunchDate = seconds; }
    void SetActive(bool active) { mActive = active; }
    void SetHidden(bool hidden) { mHidden = hidden; }
    void SetTerminated(bool terminated) { mTerminated = terminated; }
    void SetPolicy(ActivationPolicy policy) { mPolicy = policy; }
    void SetIcon(const QIcon& icon) { mIcon = icon; }

private:
    qint64 mProcessIdentifier = 0;
    QString mBundleIdentifier;
    QString mBundlePath;
    QString mLocalizedName;
    QString mWindowClass;
    std::optional<double> mLaunchDate;
    bool mActive = false;
    bool mHidden = false;
    bool mTerminated = false;
    ActivationPolicy mPolicy = ActivationPolicy::Regular;
    QIcon mIcon;
};

} // namespace Platform
