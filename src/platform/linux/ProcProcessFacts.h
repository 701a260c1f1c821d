#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What /proc tells of one process of the user: when it started, its parent,
// its program and its environment at start. Reading another user's process
// may be refused; the answers are then empty.
namespace Platform::Linux::ProcProcessFacts {

struct Stat {
    qint64 ParentPid = 0;
    quint64 StartTicks = 0; // clock ticks after boot
};

std::optional<Stat> ReadStat(qint64 pid, const QString& procRoot = QStringLiteral("/proc"));

// The boot time in seconds since 1970, read once per run and /proc: every
// start time of the run counts from the same one.
std::optional<quint64> BootSeconds(const QString& procRoot = QStringLiteral("/proc"));

// The start as seconds since 1970-01-01 00:00 UTC.
std::optional<double> StartTime(qint64 pid, const QString& procRoot = QStringLiteral("/proc"));

// The program file the process runs; empty when it cannot be read.
QString Executable(qint64 pid, const QString& procRoot = QStringLiteral("/proc"));

// A variable of the environment the process started with; none when unset
// or unreadable.
std::optional<QByteArray> EnvironmentValue(qint64 pid, const QByteArray& name,
                                           const QString& procRoot = QStringLiteral("/proc"));

// The processes that belong to the current user.
QList<qint64> UserProcesses(const QString& procRoot = QStringLiteral("/proc"));

} // namespace Platform::Linux::ProcProcessFacts
