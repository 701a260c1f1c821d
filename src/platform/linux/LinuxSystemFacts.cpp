#include "platform/linux/LinuxSystemFacts.h"

#include "platform/linux/DesktopEntryFile.h"
#include "platform/linux/XdgApplicationIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

namespace Platform::Linux {

namespace {

// Leading decimal fields of a version text: "22.04" gives 22, 4; "6.1.0-18-amd64"
// gives 6, 1, 0. Nothing when the text does not begin with a digit.
bool ParseVersion(const QString& text, OSVersion& version)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d+)(?:\.(\d+))?(?:\.(\d+))?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    version.Major = match.captured(1).toInt();
    version.Minor = match.captured(2).toInt();
    version.Patch = match.captured(3).toInt();
    return true;
}

// An os-release value: unquoted, or in single or double quotes with
// backslash escapes.
QString Unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    QString plain;
    plain.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            ++i;
        }
        plain.append(value.at(i));
    }
    return plain;
}

QString KernelRelease()
{
    utsname names{};
    if (uname(&names) != 0) {
        return QString();
    }
    return QString::fromLocal8Bit(names.release);
}

} // namespace

LinuxSystemFacts::LinuxSystemFacts(const QString& desktopId, const QStringList& osReleaseFiles, const QString& root)
    : mDesktopId(desktopId)
    , mOSReleaseFiles(osReleaseFiles)
    , mRoot(root)
{
}

QStringList LinuxSystemFacts::DefaultOSReleaseFiles()
{
    return {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};
}

QString LinuxSystemFacts::OSReleaseValue(const QString& key) const
{
    for (const QString& path : mOSReleaseFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            continue;
        }
        // A small file of KEY=value lines; 64 KiB is far beyond any real one.
        const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
        const QString prefix = key + QLatin1Char('=');
        for (const QByteArray& raw : lines) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(prefix)) {
                return Unquote(line.mid(prefix.size()));
            }
        }
        return QString();
    }
    return QString();
}

OSVersion LinuxSystemFacts::SystemVersion() const
{
    OSVersion version;
    if (ParseVersion(OSReleaseValue(QStringLiteral("VERSION_ID")), version)) {
        return version;
    }
    // Rolling distributions carry no version: the kernel's stands in.
    ParseVersion(KernelRelease(), version);
    return version;
}

QString LinuxSystemFacts::SystemName() const
{
    const QString name = OSReleaseValue(QStringLiteral("NAME"));
    return name.isEmpty() ? QStringLiteral("Linux") : name;
}

QString LinuxSystemFacts::BundleName() const
{
    QString name;
    const QString entry = XdgApplicationIndex::EntryPath(mDesktopId);
    if (!entry.isEmpty()) {
        name = DesktopEntryFile::Read(entry).Text("Name");
    }
    if (name.isEmpty() && QCoreApplication::instance()) {
        name = QCoreApplication::applicationName();
    }
    return name;
}

double LinuxSystemFacts::MenuBarHeight() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return 0.0;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 0.0;
    }
    // The work area leaves out the panels' struts; a top panel shows as the
    // gap between the screen's top and the work area's.
    const int gap = screen->availableGeometry().top() - screen->geometry().top();
    return gap > 0 ? double(gap) : 0.0;
}

QStringList LinuxSystemFacts::InstalledFonts() const
{
    return QFontDatabase::families();
}

QString LinuxSystemFacts::SandboxInfoFile() const
{
    return QDir(mRoot).filePath(QStringLiteral(".flatpak-info"));
}

bool LinuxSystemFacts::IsSandboxed() const
{
    // Flatpak places this file at the root of every sandbox it runs.
    return QFileInfo::exists(SandboxInfoFile());
}

QString LinuxSystemFacts::HomeFolder() const
{
    return QDir::homePath();
}

QString LinuxSystemFacts::SandboxHome() const
{
    QFile info(SandboxInfoFile());
    if (!info.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // A key file: the "name" of its [Application] group is the app id. Read
    // within a bound, so a strange file cannot hold the start-up.
    constexpr qint64 kMostBytes = 64 * 1024;
    const QStringList lines = QString::fromUtf8(info.read(kMostBytes)).split(QLatin1Char('\n'));
    bool inApplication = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inApplication = line == QLatin1String("[Application]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inApplication || equals < 0 || line.left(equals).trimmed() != QLatin1String("name")) {
            continue;
        }
        const QString id = line.mid(equals + 1).trimmed();
        // An app id is dotted words; anything else names no folder of ours.
        static const QRegularExpression kAppId(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+$"));
        if (!kAppId.match(id).hasMatch()) {
            return QString();
        }
        return QDir(HomeFolder()).filePath(QStringLiteral(".var/app/") + id);
    }
    return QString();
}

QString LinuxSystemFacts::ShortUserName() const
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : size_t(16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return qEnvironmentVariable("USER");
}

QString LinuxSystemFacts::StartupVolume() const
{
    return QStringLiteral("/");
}

} // namespace Platform::Linux
