// What a screen reader says for the controls that take input, read through
// Qt's accessibility interface as the desktop's reader reads it.
#include "programwindows/ApplicationsFixture.h"

#include "controls/segmented/SegmentBVK.h"
#include "controls/segmented/SegmentedButtonBVK.h"
#include "programwindows/processes/ProcessSearchFieldBVK.h"

#include <QAccessible>
#include <QToolButton>

using namespace TestSupport;

namespace {

QString Heard(QObject* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

class AccessibleNamesTest : public ApplicationsFixture {};

TEST_F(AccessibleNamesTest, TheMenuItemsControlsSayWhatTheyAre)
{
    PinFolders({"A"});
    Window->Show(QString(), false);
    SegmentedButtonBVK* actions = Window->segListActions();
    ASSERT_GE(actions->SegmentCount(), 2);
    const std::pair<QObject*, QString> controls[] = {
        {Pinned(), QStringLiteral("Pinned items")},
        {Excluded(), QStringLiteral("Excluded applications")},
        {Window->txtMenuLabel(), QStringLiteral("Menu label:")},
        {actions->SegmentAt(0), QStringLiteral("Add pinned items")},
        {actions->SegmentAt(1), QStringLiteral("Remove the selected pinned items")},
    };
    for (const auto& [control, name] : controls) {
        EXPECT_EQ(Heard(control), name) << control->objectName().toStdString();
    }
}

TEST_F(AccessibleNamesTest, TheProcessSearchFieldAndItsClearButtonHaveNames)
{
    ProcessSearchFieldBVK field;
    field.setText(QStringLiteral("x"));
    EXPECT_EQ(Heard(&field), QStringLiteral("Search processes"));
    const QList<QToolButton*> buttons = field.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(Heard(buttons.first()), QStringLiteral("Clear search"));
}

} // namespace
