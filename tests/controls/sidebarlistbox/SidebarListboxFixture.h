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
#include <QTest>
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
    using SidebarListbox::PaintBackground_SourcesListLegacy;
    using SidebarListbox::PaintCellText;
    using SidebarListbox::PaintGradient;
    using SidebarListbox::PrivateCellData;
    using SidebarListbox::PrivateRowData;
    using SidebarListbox::RemoveRow;
    using SidebarListbox::RowComparison;

    // A subclass's own removal, which every removal of a row goes through.
    int RemoveAtCalls = 0;
    void RemoveAt(qint64 row) override
    {
        ++RemoveAtCalls;
        SidebarListbox::RemoveAt(row);
    }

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

    // Mouse and keys go through QTest, as the desktop delivers them: a press
    // gives the list the focus, a move after a press carries the button.
    void Press(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(list.viewport(), Qt::LeftButton, keys, at);
    }

    void Release(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, keys, at);
    }

    // A move with the button held since the last Press.
    void Drag(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseEvent(QTest::MouseMove, list.viewport(), Qt::NoButton, keys, at);
    }

    // The pointer moved with no button held, as the window system reports it.
    void Hover(const QPoint& at)
    {
        QTest::mouseMove(list.viewport(), at);
        QCoreApplication::processEvents();
    }

    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Press(at, keys);
        Release(at, keys);
    }

    // Press, release, the second press that the desktop reports as a double
    // click, and its release.
    void DoubleClick(const QPoint& at)
    {
        Click(at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Release(at);
    }

    void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier, const QString& text = QString())
    {
        if (text.isEmpty()) {
            QTest::keyClick(&list, Qt::Key(key), keys);
        } else {
            QTest::sendKeyEvent(QTest::Click, &list, Qt::Key(key), text, keys);
        }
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

    // The rows area as it is on screen.
    QImage Shot() { return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Where a cell's drawing differs from the colour it was filled with: its
    // text, check box or picture.
    struct Ink {
        int Count = 0;
        int Left = -1;
        int Right = -1;
        int Top = -1;
        int Bottom = -1;
        bool Empty() const { return Count == 0; }
    };
    Ink InkOf(const QImage& shot, qint64 row, qint64 column, QRgb fill)
    {
        const QRect cell = CellRect(row, column).intersected(shot.rect());
        Ink ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                const int apart = std::max({std::abs(qRed(pixel) - qRed(fill)), std::abs(qGreen(pixel) - qGreen(fill)),
                                            std::abs(qBlue(pixel) - qBlue(fill))});
                if (apart < 64) {
                    continue;
                }
                ink.Left = ink.Count == 0 ? x : std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = ink.Count == 0 ? y : std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
                ++ink.Count;
            }
        }
        return ink;
    }

    // A cell's rectangle in the rows area.
    QRect CellRect(qint64 row, qint64 column) const
    {
        int left = -int(list.ScrollPositionX());
        for (qint64 c = 0; c < column; ++c) {
            left += int(list.ColumnWidthActual(c));
        }
        return QRect(left, int((row - list.ScrollPosition()) * list.RowHeight()), int(list.ColumnWidthActual(column)),
                     int(list.RowHeight()));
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
