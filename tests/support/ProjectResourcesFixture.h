#pragma once

// The program's resources as files in a temporary application bundle, so a
// test can take a picture away, add one or put something else in its place.
#include "foundation/ProjectPictures.h"
#include "foundation/ProjectPicturesTesting.h"
#include "platform/BundleInspector.h"
#include "platform/sim/SimBundleInspector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TestSupport {

class ProjectResources {
public:
    // An empty resources folder; Copy fills it from the program's own.
    ProjectResources()
        : mInspector(dynamic_cast<Platform::Sim::SimBundleInspector*>(&Platform::Bundles()))
    {
        EXPECT_NE(mInspector, nullptr) << "the simulated bundle inspector is not installed";
        if (mInspector) {
            mPreviousBundle = mInspector->ApplicationBundlePath();
            mInspector->SetApplicationBundlePath(mFolder.path() + QStringLiteral("/Vantrel.app"));
        }
        QDir().mkpath(Folder());
        ProjectPicturesTesting::Reset();
    }

    ~ProjectResources()
    {
        if (mInspector) {
            mInspector->SetApplicationBundlePath(mPreviousBundle);
        }
        ProjectPicturesTesting::Reset();
    }

    ProjectResources(const ProjectResources&) = delete;
    ProjectResources& operator=(const ProjectResources&) = delete;

    QString Folder() const { return mFolder.path() + QStringLiteral("/Vantrel.app/Contents/Resources"); }
    QString PathOf(const QString& name) const { return Folder() + u'/' + name; }

    // Copies one file (or, with no name, every picture) of the program's
    // compiled-in resources into the folder.
    void Copy(const QString& name = QString())
    {
        ProjectPictures::InitResources();
        const QStringList names = name.isEmpty()
                                      ? QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")}, QDir::Files)
                                      : QStringList{name};
        for (const QString& each : names) {
            QFile::remove(PathOf(each));
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/") + each, PathOf(each))) << each.toStdString();
            QFile::setPermissions(PathOf(each), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    void Remove(const QString& name) { QFile::remove(PathOf(name)); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    QTemporaryDir mFolder;
    Platform::Sim::SimBundleInspector* mInspector = nullptr;
    QString mPreviousBundle;
};

} // namespace TestSupport
