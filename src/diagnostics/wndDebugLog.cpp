/*
 * Shows the in-memory debug log as a one-column list, with toolbar buttons to save and to clear
 * it. DebugLogShow reuses an open window, or creates one, fills it through ConfigureControls and
 * shows it. Later lines come in through AddToOpen, which finds the window by itself. The list is
 * only a view: saving reads the log behind it, and clearing has to empty both.
 */
#include "diagnostics/wndDebugLog.h"

#include "controls/sidebarlistbox/SidebarListbox.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "core/DebugLog.h"
#include "core/TimerUpdateDebugLog.h"
#include "files/FolderItemExtension.h"
#include "foundation/PictureBVK.h"
#include "foundation/ProjectPictures.h"
#include "windows/WindowGeometryStore.h"

#include <QApplication>

wndDebugLog::wndDebugLog(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Debug Log"));
    resize(600, 400);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    mList = new SidebarListbox(this);
    mList->setObjectName(QStringLiteral("lstLog"));
    mList->SetColumnCount(1);
    mList->SetHasHeader(false);
    mList->SetDefaultRowHeight(24);
    mList->SetRowSelectionType(1);
    mList->SetRequiresSelection(false);
    mList->SearchOnKeydown = true;
    mList->DefaultSearchColumn = 0;
    mList->SetBackgroundStyle(1);
    mList->SetShowGridLines(false);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->setFrameShape(QFrame::NoFrame);
    setCentralWidget(mList);

    // Only created and connected here; Opening gives it its buttons.
    mToolbar = new CrossToolbarBVK(this);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mToolbar->Scaling = 0;
    connect(mToolbar, &CrossToolbarBVK::Action, this, &wndDebugLog::xToolbar_Action);
}

// The viewport's width leaves out a visible vertical scroll bar, so the column does not reach
// under it.
void wndDebugLog::Resized()
{
    // The one column spans the list, so whole lines show.
    mList->SetColumnWidthActual(0, mList->viewport()->width());
}

void wndDebugLog::Opening()
{
    Resized();
    // A repeated Opening fits the column again but must not build the toolbar twice.
    if (mToolbarBuilt) {
        return;
    }
    mToolbarBuilt = true;
    const WindowPrefs prefs = CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowDebugLog"));
    // The flexible space pushes Clear Log to the far end, away from Save As. The identifiers are
    // the ones xToolbar_Action compares, so change them in both places.
    const CrossToolbarBVK::Items items = {
        std::make_shared<CrossToolbarItemBVK>(QStringLiteral("btnExport"), QStringLiteral("Save As…"), QVariant(),
                                              std::make_shared<PictureBVK>(picToolbarExportModern(),
                                                                           picToolbarExportModern2x()),
                                              nullptr, CrossToolbarItemBVK::kPushButton, true, false),
        std::make_shared<CrossToolbarItemBVK>(QString(), QString(), QVariant(), nullptr, nullptr,
                                              CrossToolbarItemBVK::kFlexibleSpace, true, false),
        std::make_shared<CrossToolbarItemBVK>(QStringLiteral("btnClear"), QStringLiteral("Clear Log"), QVariant(),
                                              std::make_shared<PictureBVK>(picToolbarDeleteModern(),
                                                                           picToolbarDeleteModern2x()),
                                              nullptr, CrossToolbarItemBVK::kPushButton, true, false),
    };
    // Always visible: the stored record's visibility is not consulted.
    mToolbar->CreateToolbar(nullptr, QStringLiteral("CF:WindowDebugLog"), false, false, prefs.ToolbarViewMode,
                            prefs.ToolbarViewSize, true, items);
    mToolbar->SetWindowToolbarStyleBVK(3);
}

wndDebugLog* wndDebugLog::FindOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<wndDebugLog*>(widget);
        // A closed window can still be among the top-level widgets; passing over it lets
        // DebugLogShow create a fresh one.
        if (window && !window->ClosedForSureBVK()) {
            return window;
        }
    }
    return nullptr;
}

void wndDebugLog::AddToOpen(const QStringList& lines)
{
    wndDebugLog* window = FindOpen();
    if (!window) {
        return;
    }
    // Each line goes in on top, so the last one ends up first: A, B, C are shown as C, B, A.
    for (const QString& line : lines) {
        window->AddLog(line);
    }
}

void wndDebugLog::ConfigureControls()
{
    // The lines still waiting for delivery are in this copy already, and are
    // not delivered again.
    const QStringList lines = CoreBasicUI::DebugLogForNewWindow();
    // Appends in the order of the copy, where AddLog inserts on top. Nothing is cleared first, so
    // a second call on the same window would list the lines twice.
    for (const QString& line : lines) {
        mList->AddRowAt(mList->RowCount(), line, 0);
    }
}

void wndDebugLog::AddLog(const QString& line)
{
    mList->AddRowAt(0, line, 0);
    // Trims from the bottom, where the oldest lines are. It is a loop because ConfigureControls
    // does not apply the limit, so the first new line may have several rows to remove.
    while (mList->RowCount() > kMaxRows) {
        mList->RemoveAt(mList->RowCount() - 1);
    }
}

int wndDebugLog::RowCount() const
{
    return int(mList->RowCount());
}

// A row outside the list gives an empty string.
QString wndDebugLog::RowText(int row) const
{
    return row >= 0 && row < mList->RowCount() ? mList->CellTextAt(row, 0) : QString();
}

void wndDebugLog::xToolbar_Action(const std::shared_ptr<CrossToolbarItemBVK>& item)
{
    // A null item gets an empty identifier, matches no button and ends in the beep.
    const QString identifier = item ? item->Identifier : QString();
    if (identifier == QStringLiteral("btnExport")) {
        SaveAs();
    } else if (identifier == QStringLiteral("btnClear")) {
        ClearLog();
    } else {
        QApplication::beep();
    }
}

void wndDebugLog::SaveAs()
{
    const QFileInfo file = FolderItemExtension::GetSaveFileBVK(QStringLiteral("Save Debug Log"), QString(),
                                                               QStringLiteral("Debug Log for Vantrel.txt"),
                                                               QFileInfo());
    // An empty path means that no file was chosen, so nothing is written.
    if (file.filePath().isEmpty()) {
        return;
    }
    // Newest first, one line each, no line ending after the last.
    FolderItemExtension::SaveInfoToFileBVK(file, GlobalMethods::DebugLog().join(QLatin1Char('\n')), true, false);
}

void wndDebugLog::ClearLog()
{
    // Clearing the rows alone would let the old lines come back in the next window and in a saved
    // file.
    GlobalMethods::ClearDebugLog();
    mList->RemoveAllRows();
}

namespace CoreBasicUI {

void DebugLogShow()
{
    if (wndDebugLog* open = wndDebugLog::FindOpen()) {
        open->Show(QString(), false);
        return;
    }
    // No parent is given and no pointer is kept; later calls find the window again through
    // FindOpen.
    auto* window = new wndDebugLog();
    window->ConfigureControls();
    window->SetAnimationStyle(1);
    window->Show(QString(), false);
}

} // namespace CoreBasicUI
