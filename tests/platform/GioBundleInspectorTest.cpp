#include "platform/linux/GioBundleInspector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString WriteEntry(const QString& path, const QByteArray& body)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
    return path;
}

TEST(GioBundleInspector, DesktopEntriesAreBundles)
{
    QTemporaryDir folder;
    Platform::Linux::GioBundleInspector inspector;
    const QString editor = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("org.example.Editor.desktop")),
                                      "[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/true\n");
    const Platform::BundleInfo info = inspector.Inspect(editor);
    EXPECT_TRUE(info.IsBundle);
    EXPECT_EQ(info.Identifier, QStringLiteral("org.example.Editor.desktop"));
    EXPECT_EQ(info.Name, QStringLiteral("Editor"));
    EXPECT_FALSE(info.InfoDictionary.value(QStringLiteral("LSBackgroundOnly")).toBool());

    const QString daemon = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("daemon.desktop")),
                                      "[Desktop Entry]\nType=Application\nName=Daemon\nExec=/bin/true\nNoDisplay=true\n");
    EXPECT_TRUE(inspector.Inspect(daemon).InfoDictionary.value(QStringLiteral("LSBackgroundOnly")).toBool());

    const QString broken = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("broken.desktop")), "not an entry");
    EXPECT_FALSE(inspector.Inspect(broken).IsBundle);
    EXPECT_FALSE(inspector.Inspect(folder.path()).IsBundle);
    EXPECT_FALSE(inspector.Inspect(QString()).IsBundle);
}

TEST(GioBundleInspector, TheProgramIsAnAgentWithCompiledInResources)
{
    Platform::Linux::GioBundleInspector inspector;
    EXPECT_EQ(inspector.ApplicationBundlePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(inspector.ApplicationResourcesFolder(), QStringLiteral(":/"));
    const Platform::BundleInfo own = inspector.Inspect(inspector.ApplicationBundlePath());
    EXPECT_TRUE(own.IsBundle);
    EXPECT_TRUE(own.InfoDictionary.value(QStringLiteral("NSUIElement")).toBool());
}

} // namespace
