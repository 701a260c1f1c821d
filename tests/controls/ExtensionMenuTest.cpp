/*
 * Checks the menu items that the ExtensionMenu functions build on a QMenu, reading back the
 * QAction fields and dynamic properties they set. A test creates its own menu, calls the functions
 * directly and inspects the resulting actions, so no state passes from one test to the next.
 * Failing input is covered too: a null menu, a null action or a picture without its 2x image must
 * raise NilObjectException.
 */
#include "controls/ExtensionMenu.h"
#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"
#include "support/MenuLook.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using namespace ExtensionMenu;

QImage Solid(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkGreen);
    return image;
}

TEST(MenuItems, SeparatorIsDisabledAndNotAutoEnabled)
{
    QMenu menu;
    AddSeparator(&menu);
    ASSERT_EQ(menu.actions().size(), 1);
    QAction* separator = menu.actions().first();
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_FALSE(separator->isEnabled());
    // An unset property reads as an invalid QVariant, which is not equal to false, so this also
    // proves that the property was written.
    EXPECT_EQ(separator->property(kAutoEnabledProperty), QVariant(false));
    EXPECT_THROW(AddSeparator(nullptr), NilObjectException);

    // Drawn between two items, the row shows its line and nothing else.
    menu.insertAction(separator, new QAction(QStringLiteral("Above"), &menu));
    menu.addAction(QStringLiteral("Below"));
    EXPECT_EQ(TestSupport::FirstSeparatorWithMarks(menu), QString());
}

TEST(MenuItems, AppendSetsEveryField)
{
    QMenu menu;
    QAction* plain = Append(&menu, QStringLiteral("Undo"), QStringLiteral("undo"), false);
    EXPECT_EQ(plain->text(), "Undo");
    EXPECT_EQ(plain->data(), QVariant(QStringLiteral("undo")));
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_FALSE(plain->isChecked());
    EXPECT_TRUE(plain->icon().isNull());
    EXPECT_EQ(plain->property(kAutoEnabledProperty), QVariant(true));
    EXPECT_FALSE(plain->property(kIndexProperty).isValid()); // -1 leaves it alone

    QAction* full = Append(&menu, QStringLiteral("Tom & Jerry"), 7, true, nullptr, true, QStringLiteral("mnuTom"),
                           false, 0);
    EXPECT_EQ(full->text(), "Tom && Jerry"); // shown as one "&", no keyboard mark
    EXPECT_TRUE(full->isChecked());
    EXPECT_EQ(full->objectName(), "mnuTom");
    EXPECT_EQ(full->property(kAutoEnabledProperty), QVariant(false));
    // An index of 0 is stored as a real value. Only isValid() tells it from an item without an
    // index, because toInt() gives 0 for both.
    EXPECT_EQ(full->property(kIndexProperty), QVariant(0));
    EXPECT_EQ(menu.actions(), QList<QAction*>({plain, full}));
}

TEST(MenuItems, AppendAddsNothingOnFailure)
{
    QMenu menu;
    DualPicture without2x;
    without2x.Pic = Solid(16);
    // The picture has to be checked before the action joins the menu; otherwise the caller would
    // catch the exception and still be left with a half-built item.
    EXPECT_THROW(Append(&menu, QStringLiteral("x"), QVariant(), true, &without2x), NilObjectException);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_THROW(Append(nullptr, QStringLiteral("x"), QVariant(), true), NilObjectException);
}

TEST(MenuItems, IconIsThe2xImageAtHalfSize)
{
    QMenu menu;
    DualPicture pair(Solid(16), Solid(32));
    QAction* item = Append(&menu, QStringLiteral("Pinned"), QVariant(), true, &pair);
    // Runs the same checks on both ways to get an icon: the first item receives the picture in
    // Append, the second is added bare and receives it from Icon.
    for (QAction* action : {item, Append(&menu, QStringLiteral("Later"), QVariant(), true)}) {
        if (action != item) {
            Icon(action, &pair);
        }
        // A logical size of 16 at a ratio of 2.0 asks for 32 device pixels, and 32 / 2 gives back
        // 16 device-independent units.
        const QPixmap sharp = action->icon().pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32));
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16));
    }
    EXPECT_EQ(PictureDrawing::Resolution(pair.Pic2x), 72); // the copy was marked, not the pair's image

    Icon(item, nullptr);
    EXPECT_TRUE(item->icon().isNull());
    EXPECT_THROW(Icon(nullptr, &pair), NilObjectException);
    // A null pair clears the icon, but a pair that is present without its 2x image is an error.
    pair.Pic2x = QImage();
    EXPECT_THROW(Icon(item, &pair), NilObjectException);
}

} // namespace
