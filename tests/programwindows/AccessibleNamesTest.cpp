// What a screen reader says for the controls that take input, read through
// Qt's accessibility interface as the desktop's reader reads it.
#include "programwindows/ApplicationsFixture.h"

#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "programwindows/processes/ProcessSearchField.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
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
    SegmentedButton* actions = Window->segListActions();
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
    ProcessSearchField field;
    field.setText(QStringLiteral("x"));
    EXPECT_EQ(Heard(&field), QStringLiteral("Search processes"));
    const QList<QToolButton*> buttons = field.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(Heard(buttons.first()), QStringLiteral("Clear search"));
}

// Tab goes from the field to its clear button and on, also where the window
// orders Tab from the field straight to the next control; the button shows
// that it has the focus, and clearing from it leaves the focus in the field.
TEST_F(AccessibleNamesTest, TabReachesTheClearButtonRightAfterTheSearchField)
{
    QWidget window;
    auto* field = new ProcessSearchField(&window);
    auto* next = new QCheckBox(QStringLiteral("Show All Processes"), &window);
    next->move(0, 40);
    QWidget::setTabOrder(field, next);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return window.isActiveWindow(); }));
    auto* clear = field->findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    field->setFocus(Qt::TabFocusReason);
    field->setText(QStringLiteral("x"));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return clear->property("opacity").toReal() == 1.0; }));
    const auto press = [](int key) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        return QApplication::focusWidget();
    };

    EXPECT_EQ(press(Qt::Key_Tab), clear);
    const QImage focused = clear->grab().toImage();
    EXPECT_EQ(press(Qt::Key_Tab), next);
    EXPECT_NE(clear->grab().toImage(), focused) << "the focus does not show on the button";
    EXPECT_EQ(press(Qt::Key_Backtab), clear);
    EXPECT_EQ(press(Qt::Key_Backtab), field);
    press(Qt::Key_Tab);
    EXPECT_EQ(press(Qt::Key_Space), field);
    EXPECT_TRUE(field->text().isEmpty());
}

} // namespace
