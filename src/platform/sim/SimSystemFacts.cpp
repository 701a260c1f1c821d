/*
 * Answers questions about the system from stored values that setters can replace at run time. The
 * constructor fills in the starting values, and each getter and setter then takes the one mutex
 * for a single field. A value read on one thread is therefore whole even while another thread sets
 * it, but two getter calls in a row can straddle a change.
 */
#include "platform/sim/SimSystemFacts.h"

#include <QDir>

namespace Platform::Sim {

// The menu bar height and the sandbox flag take their starting values, 0.0 and false, from the
// header; the sandbox home starts empty.
SimSystemFacts::SimSystemFacts()
    : mVersion{12, 5, 0}
    , mName(QStringLiteral("Debian GNU/Linux"))
    , mBundleName(QStringLiteral("Vantrel"))
    , mFonts{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif")}
    , mHome(QDir::tempPath())
    , mShortName(QStringLiteral("tester"))
    , mStartupVolume(QStringLiteral("/"))
{
}

OSVersion SimSystemFacts::SystemVersion() const
{
    // The return value is copied before the lock's destructor runs, so the copy is made under the
    // mutex. The other getters rely on the same order.
    QMutexLocker lock(&mMutex);
    return mVersion;
}

QString SimSystemFacts::SystemName() const
{
    QMutexLocker lock(&mMutex);
    return mName;
}

QString SimSystemFacts::BundleName() const
{
    QMutexLocker lock(&mMutex);
    return mBundleName;
}

double SimSystemFacts::MenuBarHeight() const
{
    QMutexLocker lock(&mMutex);
    return mMenuBarHeight;
}

QStringList SimSystemFacts::InstalledFonts() const
{
    QMutexLocker lock(&mMutex);
    return mFonts;
}

bool SimSystemFacts::IsSandboxed() const
{
    QMutexLocker lock(&mMutex);
    return mSandboxed;
}

// Gives the stored home whatever the sandbox flag says; the sandbox home is a separate value.
QString SimSystemFacts::HomeFolder() const
{
    QMutexLocker lock(&mMutex);
    return mHome;
}

QString SimSystemFacts::SandboxHome() const
{
    QMutexLocker lock(&mMutex);
    return mSandboxHome;
}

QString SimSystemFacts::ShortUserName() const
{
    QMutexLocker lock(&mMutex);
    return mShortName;
}

QString SimSystemFacts::StartupVolume() const
{
    QMutexLocker lock(&mMutex);
    return mStartupVolume;
}

void SimSystemFacts::SetSystemVersion(int major, int minor, int patch)
{
    QMutexLocker lock(&mMutex);
    mVersion = OSVersion{major, minor, patch};
}

void SimSystemFacts::SetSystemName(const QString& name)
{
    QMutexLocker lock(&mMutex);
    mName = name;
}

void SimSystemFacts::SetBundleName(const QString& name)
{
    QMutexLocker lock(&mMutex);
    mBundleName = name;
}

void SimSystemFacts::SetMenuBarHeight(double height)
{
    QMutexLocker lock(&mMutex);
    mMenuBarHeight = height;
}

void SimSystemFacts::SetInstalledFonts(const QStringList& fonts)
{
    QMutexLocker lock(&mMutex);
    mFonts = fonts;
}

// Changes the flag alone, so a test that also wants a sandbox path has to call SetSandboxHome.
void SimSystemFacts::SetSandboxed(bool sandboxed)
{
    QMutexLocker lock(&mMutex);
    mSandboxed = sandboxed;
}

void SimSystemFacts::SetSandboxHome(const QString& path)
{
    QMutexLocker lock(&mMutex);
    mSandboxHome = path;
}

void SimSystemFacts::SetHomeFolder(const QString& path)
{
    QMutexLocker lock(&mMutex);
    mHome = path;
}

void SimSystemFacts::SetShortUserName(const QString& name)
{
    QMutexLocker lock(&mMutex);
    mShortName = name;
}

void SimSystemFacts::SetStartupVolume(const QString& path)
{
    QMutexLocker lock(&mMutex);
    mStartupVolume = path;
}

} // namespace Platform::Sim
