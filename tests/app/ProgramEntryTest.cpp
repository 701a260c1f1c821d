#include "app/ProgramEntry.h"
#include "app/App.h"

#include <gtest/gtest.h>

TEST(ProgramEntry, VersionDataAndBuildDate)
{
    const App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Version(), QStringLiteral("1.0"));
    EXPECT_EQ(app->PackageInfo, QStringLiteral("Vantrel 1.0"));
    EXPECT_EQ(app->StageCode, 3);
    EXPECT_EQ(app->NonReleaseVersion, 0);
    EXPECT_TRUE(app->LongVersion.startsWith(QStringLiteral("1.0, ")));

    const QDateTime first = app->BuildDateTime();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(app->BuildDateTime(), first);
    EXPECT_LE(first, QDateTime::currentDateTime());
}
