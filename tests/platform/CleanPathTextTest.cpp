/*
 * Checks by table which texts Platform::IsCleanAbsolutePath accepts.
 */
#include "platform/CleanPathText.h"

#include <gtest/gtest.h>

TEST(CleanPathText, TellsCleanAbsolutePaths)
{
    struct Case {
        const char* path;
        bool clean;
    };
    // Dots count against a path only as a whole component: /.hidden/..x passes and /a/.. does not.
    const Case cases[] = {
        {"/usr/share/applications/a.desktop", true},
        {"/a", true},
        {"/.hidden/..x", true},
        {"", false},
        {"/", false},
        {"relative/a", false},
        {"/a/", false},
        {"/a//b", false},
        {"/a/./b", false},
        {"/a/../b", false},
        {"/a/..", false},
        {"/.", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsCleanAbsolutePath(QString::fromUtf8(c.path)), c.clean) << c.path;
    }
}
