#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace Platform {

// The installed package a file came with, as the system's package database
// records it.
struct PackageVersion {
    QString Package; // "firefox-esr", "org.gnome.Calculator"; empty when no package owns the files
    QString Version; // the program's own version ("115.5.0esr")
    QString Build;   // the packaging's revision or deployed commit; empty when it has none

    bool Found() const { return !Package.isEmpty(); }
};

// Which package installed a program, for the rows an application's version
// and build show when its desktop entry carries none.
class PackageVersions {
public:
    virtual ~PackageVersions() = default;

    // The package that owns the first of the files one owns (a desktop entry,
    // then the program it starts). It reads the package databases, which can
    // take a while: call it on a worker thread, where it is safe. Once
    // cancelled is set it soon returns with nothing found.
    virtual PackageVersion Owning(const QStringList& files, const std::atomic_bool& cancelled) = 0;
};

inline PackageVersions& Packages()
{
    return ServiceSlot<PackageVersions>::Get();
}

} // namespace Platform
