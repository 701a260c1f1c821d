/*
 * Checks how an entry derives its kind from three flags and how far a copy is separate from its
 * source. Neither test needs a catalog or the file system.
 */
#include "catalog/ApplicationEntry.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationEntry, KindFollowsTheFirstFlagSet)
{
    struct Case {
        bool separator, folder, file;
        const char* kind;
    };
    // The rows with two flags set fix the precedence: separator beats folder, and folder beats
    // file.
    const Case cases[] = {
        {false, false, false, "application"},
        {true, true, false, "separator"},
        {false, true, true, "folder"},
        {false, false, true, "file"},
    };
    for (const Case& c : cases) {
        ApplicationEntry entry;
        entry.IsSeparator = c.separator;
        entry.IsFolder = c.folder;
        entry.IsFile = c.file;
        EXPECT_EQ(entry.ItemKind(), QString::fromLatin1(c.kind));
    }
}

TEST(ApplicationEntry, ACopyIsIndependentButSharesTheIcon)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    ApplicationEntry source;
    source.Title = QStringLiteral("Editor");
    source.Icon = QIcon(pixmap);
    const auto copy = source.Copy();
    copy->Title = QStringLiteral("Other");
    copy->CustomLabel = QStringLiteral("Label");
    copy->IsHidden = true;
    EXPECT_EQ(source.Title, QStringLiteral("Editor"));
    EXPECT_TRUE(source.CustomLabel.isEmpty());
    EXPECT_FALSE(source.IsHidden);
    // Equal cache keys show that both icons refer to the same data, with no new pixmap made.
    EXPECT_EQ(copy->Icon.cacheKey(), source.Icon.cacheKey());
}

} // namespace
