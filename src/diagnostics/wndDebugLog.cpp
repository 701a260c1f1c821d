#include "diagnostics/wndDebugLog.h"

#include "core/DebugLog.h"
#include "core/TimerUpdateDebugLog.h"

#include <QApplication>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMaxRows = 1000;
}

wndDebugLog::wndDebugLog(QWidget* parent)
    : WindowBVK(parent)
    , lstLog(new QListWidget(this))
{
    setWindowTitle(tr("Debug Log"));
    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(lstLog);
    resize(640, 420);
}

wndDebugLog* wndDebugLog::FindOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<wndDebugLog*>(widget);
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
    for (const QString& line : lines) {
        window->AddLog(line);
    }
}

void wndDebugLog::ConfigureControls()
{
    lstLog->clear();
    lstLog->addItems(CoreBasicUI::DebugLogForNewWindow());
}

void wndDebugLog::AddLog(const QString& line)
{
    lstLog->insertItem(0, line);
    while (lstLog->count() > kMaxRows) {
        delete lstLog->takeItem(lstLog->count() - 1);
    }
}

int wndDebugLog::RowCount() const
{
    return lstLog->count();
}

QString wndDebugLog::RowText(int row) const
{
    const QListWidgetItem* item = lstLog->item(row);
    return item ? item->text() : QString();
}

namespace CoreBasicUI {

void DebugLogShow()
{
    if (wndDebugLog* open = wndDebugLog::FindOpen()) {
        open->Show(QString(), false);
        return;
    }
    auto* window = new wndDebugLog();
    window->ConfigureControls();
    window->SetAnimationStyle(1);
    window->Show(QString(), false);
}

} // namespace CoreBasicUI
