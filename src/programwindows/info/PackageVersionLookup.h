#pragma once

#include "platform/PackageVersions.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

// Looks up, on a worker thread, the package an application came with, so
// the Info window can show a version and build its desktop entry leaves
// out without waiting for the package database. One lookup at a time: a
// new subject cancels the one before. Main thread only.
class PackageVersionLookup : public QObject {
    Q_OBJECT
public:
    explicit PackageVersionLookup(QObject* parent = nullptr);
    // Cancels a running lookup and waits for it a short while.
    ~PackageVersionLookup() override;

    // The subject asked last (a desktop entry's path); empty before any.
    QString Subject() const { return mSubject; }

    // Starts a lookup of the package owning these files (the desktop entry,
    // then its program; a bare program name is looked up in PATH) unless
    // this subject was asked already.
    void Request(const QString& subject, const QStringList& files);

    // The answer for the subject asked last; nothing until it came. An
    // answer that found no package is an answer too.
    std::optional<Platform::PackageVersion> Answer() const { return mAnswer; }

signals:
    // The answer for the current subject has come.
    void Answered();

private:
    void Stop();

    QString mSubject;
    std::optional<Platform::PackageVersion> mAnswer;
    // What a lookup shares with its worker: once cancelled is set under the
    // lock, the worker never reaches this object again.
    struct Shared {
        std::mutex Lock;
        std::atomic_bool Cancelled = false;
    };

    QThread* mWorker = nullptr;
    std::shared_ptr<Shared> mShared;
};
