#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Platform {

// What the desktop knows of an application bundle (on Linux, a desktop entry).
struct BundleInfo {
    QString Path;
    bool IsBundle = false; // false: the item describes no application
    QString Identifier;    // the desktop id ("org.example.App.desktop")
    QString Name;          // localised
    // The program the entry starts: TryExec, else the first Exec word, as
    // written (a name looked up in PATH, or an absolute path).
    QString Executable;
    QString IconName; // a theme icon name or an absolute path
    QString StartupWMClass;
    QStringList Categories;      // the entry's menu categories ("System", "Monitor")
    bool BackgroundOnly = false; // NoDisplay, Hidden, or not shown in this desktop
    bool NoDisplay = false;      // the entry asks menus not to list it
    bool Hidden = false;         // the entry counts as deleted
    // The application's version as its packagers write it in the entry;
    // empty when the entry gives none.
    QString Version;
    bool IsAgent = false; // the program itself: a tray agent without windows at start
};

// Answers questions about application bundles. The file helpers need only
// the program's own bundle and a plain look at one item; the application
// catalogue asks what an item is and which applications are installed.
class BundleInspector {
public:
    virtual ~BundleInspector() = default;

    // The running program's bundle; empty when it cannot be told.
    virtual QString ApplicationBundlePath() = 0;

    // The folder that holds the program's own resources; empty when none.
    virtual QString ApplicationResourcesFolder() = 0;

    virtual BundleInfo Inspect(const QString& path) = 0;

    // Whether an existing item has the form of an application bundle,
    // without reading it (on Linux a regular file named "*.desktop").
    virtual bool HasBundleForm(const QString& path) = 0;

    // The end of a bundle's file name (".desktop"), which titles leave out.
    virtual QString BundleSuffix() = 0;

    // Whether a folder is a package that the file manager shows as one item.
    virtual bool IsPackage(const QString& path) = 0;

    // The installed applications of the user's data folders, in precedence
    // order (one per desktop id). Read again only after a change to those
    // folders, which raises InstalledApplicationsGeneration.
    virtual QList<BundleInfo> InstalledApplications() = 0;
    virtual quint64 InstalledApplicationsGeneration() = 0;

    // Looks again at entries left out because their program was not
    // installed; true when one now counts (the generation has risen).
    virtual bool RecheckInstalledApplications() { return false; }

    // False while the installed applications are being read in the
    // background, when InstalledApplications would wait for that read.
    virtual bool InstalledApplicationsReady() { return true; }
};

inline BundleInspector& Bundles()
{
    return ServiceSlot<BundleInspector>::Get();
}

} // namespace Platform
