/*
 * Declares a source of system facts whose getters and setters share one mutex, so values can be
 * changed while other threads read them.
 */
#pragma once

#include "platform/SystemFacts.h"

#include <QMutex>

namespace Platform::Sim {

// A scripted system: every fact is a setter. Starts as an unsandboxed
// Debian 12.5.0 whose home folder is the temporary folder.
class SimSystemFacts final : public SystemFacts {
public:
    SimSystemFacts();

    OSVersion SystemVersion() const override;
    QString SystemName() const override;
    QString BundleName() const override;
    double MenuBarHeight() const override;
    QStringList InstalledFonts() const override;
    bool IsSandboxed() const override;
    QString HomeFolder() const override;
    QString SandboxHome() const override;
    QString ShortUserName() const override;
    QString StartupVolume() const override;

    void SetSystemVersion(int major, int minor, int patch);
    void SetSystemName(const QString& name);
    void SetBundleName(const QString& name);
    void SetMenuBarHeight(double height);
    void SetInstalledFonts(const QStringList& fonts);
    void SetSandboxed(bool sandboxed);
    void SetHomeFolder(const QString& path);
    void SetSandboxHome(const QString& path);
    void SetShortUserName(const QString& name);
    void SetStartupVolume(const QString& path);

private:
    // Mutable because the const getters lock it too. It is not recursive: a method that holds it
    // must not call another getter or setter of this class, or the thread would wait for itself.
    mutable QMutex mMutex;
    OSVersion mVersion;
    QString mName;
    QString mBundleName;
    double mMenuBarHeight = 0.0;
    QStringList mFonts;
    bool mSandboxed = false;
    QString mHome;
    // Stays empty until it is set, even when the sandbox flag is turned on.
    QString mSandboxHome;
    QString mShortName;
    QString mStartupVolume;
};

} // namespace Platform::Sim
