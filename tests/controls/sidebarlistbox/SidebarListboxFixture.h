#pragma once

// A list box with its protected helpers opened up, and the input events a
// person would send it.
#include "controls/sidebarlistbox/SidebarListbox.h"
#include "controls/sidebarlistbox/SidebarListboxCellData.h"
#include "controls/sidebarlistbox/SidebarListboxData.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/SystemTicks.h"
#include "foundation/SystemTicksTesting.h"
#include "platform/sim/SimAppearance.h"
#include "support/SimServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace TestSupport {

class ProbeListbox : public SidebarListbox {
public:
    using SidebarListbox::ClickWasInCheckbox;
    using SidebarListbox::DragReorderRows;
    using SidebarListbox::DragRow;
    using SidebarListbox::GetCheckboxImage;
    using SidebarListbox::GetRowCellIndent;
    using SidebarListbox::HandleSelectionChanged;
    using SidebarListbox::PaintCellText;
    using SidebarListbox::PaintGradient;
    using SidebarListbox::PrivateCellData;
    using SidebarListbox::PrivateRowData;
    using SidebarListbox::RowComparison;

    // The window counts as active when a test says so.
    bool ActiveForTest = true;
    bool Active() const override { return ActiveForTest; }
};

// A shown list of one column, 22-point rows, in a 300 x 220 rows area.
class ListboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mAppearance = &FreshSim<Platform::Appearance, Platform::Sim::SimAppearance>();
        list.resize(300, 220);
        list.show();
        list.SetDefaultRowHeight(22);
    }

    void TearDown() override
    {
        // A key press sets the modifiers the application believes held, and
        // no release clears them: after Shift+Down the next suite's selections
        // would act as Shift-selections. A plain press lets go of them.
        list.Events = {};
        QKeyEvent letGo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
        QApplication::sendEvent(&list, &letGo);
        SystemTicksTesting::SetSource({});
    }

    void AddRows(const QStringList& texts)
    {
        for (const QString& text : texts) {
            list.AddRow({text});
        }
    }

    QPoint RowPoint(qint64 row, int x = 30) const
    {
        return QPoint(x, int((row - list.ScrollPosition()) * list.RowHeight() + list.RowHeight() / 2));
    }

    void Press(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, keys);
        QApplication::sendEvent(list.viewport(), &press);
    }

    void Release(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, keys);
        QApplication::sendEvent(list.viewport(), &release);
    }

    void Drag(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent move(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(list.viewport(), &move);
    }

    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Press(at, keys);
        Release(at, keys);
    }

    void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, keys, text);
        QApplication::sendEvent(&list, &press);
        QKeyEvent release(QEvent::KeyRelease, key, keys, text);
        QApplication::sendEvent(&list, &release);
    }

    void Type(const QString& letter)
    {
        Key(Qt::Key_A + (letter.at(0).toUpper().unicode() - u'A'), Qt::NoModifier, letter);
    }

    void Wheel(int notchesDown, int notchesRight = 0)
    {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(),
                          QPoint(-120 * notchesRight, -120 * notchesDown), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &wheel);
    }

    std::vector<qint64> Selected()
    {
        std::vector<qint64> rows;
        for (qint64 r = 0; r < list.RowCount(); ++r) {
            if (list.RowSelectedAt(r)) {
                rows.push_back(r);
            }
        }
        return rows;
    }

    // Ticks that move only when a test says so.
    void UseClock()
    {
        SystemTicksTesting::SetSource([this] { return mTicks; });
    }
    void Advance(double ticks) { mTicks += ticks; }

    ProbeListbox list;
    Platform::Sim::SimAppearance* mAppearance = nullptr;
    double mTicks = 1000;
};

} // namespace TestSupport
