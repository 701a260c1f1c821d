#include "platform/linux/widgets/DesktopIcons.h"

#include "platform/BundleInspector.h"
#include "platform/ServiceSlot.h"
#include "platform/linux/DesktopEntryBundleInspector.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Desktop entries read by the real inspector, their icons as picture files
// and in an icon theme of the test's own; names are new at each test, since
// Qt keeps theme icons by name for the whole run.
class DesktopIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPrevious = Platform::ServiceSlot<Platform::BundleInspector>::Install(
            std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
        mThemePaths = QIcon::themeSearchPaths();
        mThemeName = QIcon::themeName();
        mTag = QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString theme = mFolder.filePath(QStringLiteral("icons/test-") + mTag);
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/apps")));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Test\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
        index.close();
        QIcon::setThemeSearchPaths({mFolder.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("test-") + mTag);
    }

    void TearDown() override
    {
        QIcon::setThemeName(mThemeName);
        QIcon::setThemeSearchPaths(mThemePaths);
        Platform::ServiceSlot<Platform::BundleInspector>::Install(std::move(mPrevious));
    }

    // A picture of one colour: in the theme under that name, or as a file.
    QString Picture(const QString& name, const QColor& colour, bool inTheme)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = inTheme
                                 ? mFolder.filePath(QStringLiteral("icons/test-%1/16x16/apps/%2.png").arg(mTag, name))
                                 : mFolder.filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(path, "PNG"));
        return inTheme ? name : path;
    }

    // Writes the entry with that Icon value, a second later than the last
    // writing: the icons are kept by the entry's change time.
    QString Entry(const QString& icon)
    {
        const QString path = mFolder.filePath(QStringLiteral("org.example.Viewer.desktop"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true\nIcon=" + icon.toUtf8() + "\n");
        file.close();
        mWritten = mWritten.isValid() ? mWritten.addSecs(1) : QDateTime::currentDateTime().addSecs(-100);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(mWritten, QFileDevice::FileModificationTime));
        return path;
    }

    QString Name(const char* name) const { return QString::fromLatin1(name) + QLatin1Char('-') + mTag; }

    static QRgb Drawn(const QIcon& icon)
    {
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32).pixel(8, 8);
    }

    QTemporaryDir mFolder;
    QString mTag;

private:
    std::unique_ptr<Platform::BundleInspector> mPrevious;
    QStringList mThemePaths;
    QString mThemeName;
    QDateTime mWritten;
};

TEST_F(DesktopIcons, AnEntrysIconIsTheOneItNamesNowAfterAChangedEntry)
{
    for (const bool inTheme : {false, true}) {
        SCOPED_TRACE(inTheme ? "a theme icon" : "a picture file");
        const QString red = Picture(Name(inTheme ? "red-theme" : "red"), Qt::red, inTheme);
        const QString blue = Picture(Name(inTheme ? "blue-theme" : "blue"), Qt::blue, inTheme);
        Platform::Linux::DesktopIcons icons;

        const QString entry = Entry(red);
        const QIcon first = icons.IconForFile(entry);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(Drawn(first), QColor(Qt::red).rgb());
        EXPECT_EQ(Drawn(icons.IconForFile(entry)), QColor(Qt::red).rgb());

        Entry(blue);
        EXPECT_EQ(Drawn(icons.IconForFile(entry)), QColor(Qt::blue).rgb());
        EXPECT_EQ(Drawn(first), QColor(Qt::red).rgb()) << "an icon drawn once keeps its picture";
    }
}

// An icon is read when first drawn: a picture changed on disk, or a theme
// icon added, before that is the one drawn.
TEST_F(DesktopIcons, APictureChangedBeforeTheFirstDrawingIsTheOneDrawn)
{
    Platform::Linux::DesktopIcons icons;
    const QString file = Picture(Name("file"), Qt::red, false);
    const QIcon fromFile = icons.IconForFile(Entry(file));
    Picture(Name("file"), Qt::green, false);
    EXPECT_EQ(Drawn(fromFile), QColor(Qt::green).rgb());

    const QString fresh = mFolder.filePath(QStringLiteral("org.example.Fresh.desktop"));
    QFile entry(fresh);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Fresh\nExec=/bin/true\nIcon=" + Name("late").toUtf8() + "\n");
    entry.close();
    const QIcon fromTheme = icons.IconForFile(fresh);
    Picture(Name("late"), Qt::green, true);
    EXPECT_EQ(Drawn(fromTheme), QColor(Qt::green).rgb());
}

// A file that is no entry, or an entry whose icon cannot be found, has the
// file's icon; a file that is not there has none.
TEST_F(DesktopIcons, WithoutAnEntrysIconTheFilesIconStands)
{
    Platform::Linux::DesktopIcons icons;
    const QString notes = mFolder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("words\n");
    file.close();
    EXPECT_FALSE(icons.IconForFile(notes).pixmap(QSize(16, 16)).isNull());
    EXPECT_FALSE(icons.IconForFile(Entry(Name("nowhere"))).pixmap(QSize(16, 16)).isNull());
    EXPECT_FALSE(
        icons.IconForFile(Entry(mFolder.filePath(QStringLiteral("missing.png")))).pixmap(QSize(16, 16)).isNull());
    EXPECT_TRUE(icons.IconForFile(mFolder.filePath(QStringLiteral("gone.desktop"))).isNull());
    EXPECT_TRUE(icons.IconForFile(QString()).isNull());
}

} // namespace
