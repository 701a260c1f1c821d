/*
 * Shows the program's debug log as a live list, newest line on top, with toolbar buttons to save
 * or clear it. DebugLogShow brings an open window forward or makes a new one, which
 * ConfigureControls fills with the lines so far. Later lines arrive through the linesDelivered
 * signal, and AddLines puts them in at the top. Saving and clearing work on the log itself, of
 * which the list is only a copy.
 */
#include "bugreporter/DebugLogListWindow.h"

#include "controls/sidebarlistbox/SidebarListbox.h"
#include "controls/toolbar/ToolbarController.h"
#include "core/DebugLog.h"
#include "core/TimerUpdateDebugLog.h"
#include "files/FileItems.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"
#include "windows/WindowGeometryStore.h"

#include <QApplication>

DebugLogListWindow::DebugLogListWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Debug Log"));
    resize(600, 400);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    mList = new SidebarListbox(this);
    mList->setObjectName(QStringLiteral("lstLog"));
    mList->setAccessibleName(QStringLiteral("Log lines, newest first"));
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

    mToolbar = new ToolbarController(this);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mToolbar->Scaling = 0;
    connect(mToolbar, &ToolbarController::Action, this, &DebugLogListWindow::xToolbar_Action);
    // Connected from construction on, so lines delivered after the first filling reach the list
    // without further calls.
    connect(&DebugLog::Instance(), &DebugLog::linesDelivered, this, &DebugLogListWindow::AddLines);
}

void DebugLogListWindow::Resized()
{
    // The one column spans the list, so whole lines show.
    mList->SetColumnWidthActual(0, mList->viewport()->width());
}

// The column is fitted on each opening, but the toolbar is built only on the first; the flag keeps
// a repeated opening from creating it again.
void DebugLogListWindow::Opening()
{
    Resized();
    if (mToolbarBuilt) {
        return;
    }
    mToolbarBuilt = true;
    const WindowPrefs prefs = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowDebugLog"));
    // The flexible space between the two buttons pushes Clear Log to the far end, away from Save
    // As.
    const ToolbarController::Items items = {
        std::make_shared<ToolbarItemSpec>(QStringLiteral("btnExport"), QStringLiteral("Save As…"), QVariant(),
                                          std::make_shared<DualPicture>(picToolbarExportModern(),
                                                                        picToolbarExportModern2x()),
                                          nullptr, ToolbarItemSpec::kPushButton, true, false),
        std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                          ToolbarItemSpec::kFlexibleSpace, true, false),
        std::make_shared<ToolbarItemSpec>(QStringLiteral("btnClear"), QStringLiteral("Clear Log"), QVariant(),
                                          std::make_shared<DualPicture>(picToolbarDeleteModern(),
                                                                        picToolbarDeleteModern2x()),
                                          nullptr, ToolbarItemSpec::kPushButton, true, false),
    };
    // Always visible: the stored record's visibility is not consulted.
    mToolbar->CreateToolbar(nullptr, QStringLiteral("CF:WindowDebugLog"), false, false, prefs.ToolbarViewMode,
                            prefs.ToolbarViewSize, true, items);
    mToolbar->SetWindowToolbarStyle(3);
}

// Finds the window by searching the application's top-level widgets, so no pointer to it has to be
// kept. Windows already closed but not yet deleted are passed over.
DebugLogListWindow* DebugLogListWindow::FindOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<DebugLogListWindow*>(widget);
        if (window && !window->ClosedForSure()) {
            return window;
        }
    }
    return nullptr;
}

void DebugLogListWindow::AddLines(const QStringList& lines)
{
    // A closed window may linger until it is deleted.
    if (ClosedForSure()) {
        return;
    }
    // Each line goes in at row 0, so the last one of a batch ends on top: "a", "b" gives "b" above
    // "a".
    for (const QString& line : lines) {
        AddLog(line);
    }
}

// Appends the copied lines in their given order, where AddLog inserts at the top. It does not
// empty the list first, so it is meant for a new window; on a filled one it would repeat the
// lines.
void DebugLogListWindow::ConfigureControls()
{
    // The lines still waiting for delivery are in this copy already, and are
    // not delivered again.
    const QStringList lines = DebugLogging::DebugLogForNewWindow();
    for (const QString& line : lines) {
        mList->AddRowAt(mList->RowCount(), line, 0);
    }
}

void DebugLogListWindow::AddLog(const QString& line)
{
    mList->AddRowAt(0, line, 0);
    // Drops the oldest rows from the bottom. It is a loop because ConfigureControls adds rows
    // without checking the limit: a list filled to five rows over it loses six here, one of them
    // for the new line.
    while (mList->RowCount() > kMaxRows) {
        mList->RemoveAt(mList->RowCount() - 1);
    }
}

// Buttons are told apart by the identifiers given in Opening, so the two places must agree. A
// missing item or an unknown identifier only beeps.
void DebugLogListWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    const QString identifier = item ? item->Identifier : QString();
    if (identifier == QStringLiteral("btnExport")) {
        SaveAs();
    } else if (identifier == QStringLiteral("btnClear")) {
        ClearLog();
    } else {
        QApplication::beep();
    }
}

void DebugLogListWindow::SaveAs()
{
    // An empty path means no file was chosen, and nothing is written.
    const QFileInfo file = FileItems::GetSaveFile(QStringLiteral("Save Debug Log"), QString(),
                                                  QStringLiteral("Debug Log for Vantrel.txt"), QFileInfo());
    if (file.filePath().isEmpty()) {
        return;
    }
    // Newest first, one line each, no line ending after the last.
    FileItems::SaveInfoToFile(file, DebugLogging::LogLines().join(QLatin1Char('\n')), true, false);
}

// Both have to be emptied: the list holds copies of the lines, and a log left as it was would fill
// the next window and the next saved file again.
void DebugLogListWindow::ClearLog()
{
    DebugLogging::ClearDebugLog();
    mList->RemoveAllRows();
}

namespace DebugLogOpener {

void DebugLogShow()
{
    // An open window is only shown again, not configured, because it has been receiving new lines
    // all along.
    if (DebugLogListWindow* open = DebugLogListWindow::FindOpen()) {
        open->Show(QString(), false);
        return;
    }
    auto* window = new DebugLogListWindow();
    // Filled before it is shown, so the window appears with its lines in place.
    window->ConfigureControls();
    window->SetAnimationStyle(1);
    window->Show(QString(), false);
}

} // namespace DebugLogOpener
