// The picture accessors: every picture the program carries opens at its size,
// a picture is read once and kept, and a missing one is looked for again.
#include "support/ProjectResourcesFixture.h"

#include "foundation/ProjectPictures.h"
#include "foundation/ProjectPicturesTesting.h"
#include "platform/linux/DesktopEntryBundleInspector.h"

#include <gtest/gtest.h>

namespace {

using Accessor = QImage (*)();

// One picture under its name, with the size in pixels of the normal form; the doubled form must
// measure twice that in each direction.
struct Pair {
    const char* name;
    Accessor normal;
    Accessor doubled; // null for a single picture
    int width;
    int height;
};

// The name repeats the accessor only so that a failure can say which row it belongs to.
const Pair kPictures[] = {
    {"picMenuIconApp64px", picMenuIconApp64px, nullptr, 64, 64},
    {"picAppIcon", picAppIcon, picAppIcon2x, 64, 64},
    {"picAppIcon128px", picAppIcon128px, picAppIcon128px2x, 128, 128},
    {"picValidYes", picValidYes, picValidYes2x, 16, 16},
    {"picValidNo", picValidNo, picValidNo2x, 16, 16},
    {"picReportReceived128px", picReportReceived128px, picReportReceived128px2x, 128, 128},
    {"picBugReporterContactUs64px", picBugReporterContactUs64px, picBugReporterContactUs64px2x, 64, 64},
    {"picBugReporterSendLogs64px", picBugReporterSendLogs64px, picBugReporterSendLogs64px2x, 64, 64},
    {"picBugReporterCrashed64px", picBugReporterCrashed64px, picBugReporterCrashed64px2x, 64, 64},
    {"picReportABug", picReportABug, picReportABug2x, 64, 64},
    {"imgDarkCheckboxCheckedNormal", imgDarkCheckboxCheckedNormal, imgDarkCheckboxCheckedNormal2x, 16, 16},
    {"imgDarkCheckboxUnCheckedNormal", imgDarkCheckboxUnCheckedNormal, imgDarkCheckboxUnCheckedNormal2x, 16, 16},
    {"picFlatCheckboxOn", picFlatCheckboxOn, picFlatCheckboxOn2x, 16, 16},
    {"picFlatCheckboxOff", picFlatCheckboxOff, picFlatCheckboxOff2x, 16, 16},
    {"picBorderlessResizer", picBorderlessResizer, picBorderlessResizer2x, 16, 16},
    {"picToolbarExportModern", picToolbarExportModern, picToolbarExportModern2x, 32, 32},
    {"picToolbarDeleteModern", picToolbarDeleteModern, picToolbarDeleteModern2x, 32, 32},
    {"picToolbarGeneralModern", picToolbarGeneralModern, picToolbarGeneralModern2x, 32, 32},
    {"picToolbarSoftwareUpdateModern", picToolbarSoftwareUpdateModern, picToolbarSoftwareUpdateModern2x, 32, 32},
    {"picToolbarDebugModern", picToolbarDebugModern, picToolbarDebugModern2x, 32, 32},
};

// The resources as the program itself reaches them: compiled in.
TEST(ProjectPictures, EveryPictureOpensFromTheProgramAtItsSize)
{
    // Install hands back the inspector that was in the slot. It is held until the end of the test
    // and then put back, so that later tests find the slot as it was.
    auto previous = Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    // Pictures stay in memory once read, so those from earlier tests are dropped; otherwise the
    // loop could pass without opening anything through this inspector.
    ProjectPicturesTesting::Reset();

    for (const Pair& pair : kPictures) {
        const QImage normal = pair.normal();
        // For a QImage this is the size in real pixels. Together with the ratio of 1.0 it means
        // that even a doubled picture arrives unscaled: 128 x 128 for a 64-pixel one.
        EXPECT_EQ(normal.size(), QSize(pair.width, pair.height)) << pair.name;
        EXPECT_EQ(normal.devicePixelRatio(), 1.0) << pair.name;
        EXPECT_TRUE(normal.hasAlphaChannel()) << pair.name;
        if (pair.doubled) {
            const QImage doubled = pair.doubled();
            EXPECT_EQ(doubled.size(), QSize(2 * pair.width, 2 * pair.height)) << pair.name;
            EXPECT_EQ(doubled.devicePixelRatio(), 1.0) << pair.name;
        }
    }

    Platform::ServiceSlot<Platform::BundleInspector>::Install(std::move(previous));
    // Dropped again so that pictures read through this test's inspector do not reach the tests
    // that follow.
    ProjectPicturesTesting::Reset();
}

TEST(ProjectPictures, APictureIsReadOnceAndKept)
{
    TestSupport::ProjectResources resources;
    resources.Copy(QStringLiteral("picAppIcon.png"));

    const QImage first = picAppIcon();
    ASSERT_FALSE(first.isNull());
    // With the file gone, a second read could only fail, so a picture returned below must be the
    // kept one.
    resources.Remove(QStringLiteral("picAppIcon.png"));
    const QImage second = picAppIcon();

    // Copies of a QImage share their cache key, while loading the same file again gives a new one.
    // Comparing pixels could not tell the two apart.
    EXPECT_EQ(second.cacheKey(), first.cacheKey()); // the very same picture, not read again
}

TEST(ProjectPictures, AMissingPictureIsLookedForAgainAtEveryCall)
{
    TestSupport::ProjectResources resources;
    resources.Copy(QStringLiteral("picValidYes.png"));

    // Only the normal picture has been copied, so the doubled one is missing. Asking twice and
    // then adding the file shows that a failure is not remembered the way a success is.
    EXPECT_TRUE(picValidYes2x().isNull());
    EXPECT_TRUE(picValidYes2x().isNull());
    EXPECT_EQ(picValidYes().size(), QSize(16, 16));

    resources.Copy(QStringLiteral("picValidYes@2x.png"));
    EXPECT_EQ(picValidYes2x().size(), QSize(32, 32));
}

TEST(ProjectPictures, AFileThatIsNoPictureGivesNone)
{
    TestSupport::ProjectResources resources;
    // The file exists under the right name but cannot be decoded, which must give a null image
    // just as a missing file does.
    resources.Write(QStringLiteral("picValidNo.png"), "not a picture");

    EXPECT_TRUE(picValidNo().isNull());
}

} // namespace
