#include "programwindows/info/ApplicationInfoWindow.h"

#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/PlatformWords.h"
#include "foundation/TextValues.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/ApplicationInfoActions.h"
#include "programwindows/processes/ProcessActionQuestion.h"
#include "sampling/ApplicationDiagnostics.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/WindowGeometryStore.h"

namespace {

constexpr double kToolbarSymbolSize = 32;

std::shared_ptr<ToolbarItemSpec> InfoButton(const char* identifier, const QString& caption, const char* symbol)
{
    return std::make_shared<ToolbarItemSpec>(QLatin1String(identifier), caption, QVariant(),
                                             MenuSymbols::PictureAsset(QLatin1String(symbol), kToolbarSymbolSize),
                                             nullptr, ToolbarItemSpec::kPushButton, true, false);
}

bool IsInfoWord(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

void ApplicationInfoWindow::ToolbarInitialize()
{
    if (mToolbarReady) {
        mToolbar->TearDownToolbar();
    }
    mToolbarReady = false;
    const WindowPrefs stored = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    ToolbarController::Items items;
    if (!mProcessMode) {
        items.append(InfoButton("btnOpen", QStringLiteral("Open"), "document-open"));
    }
    items.append(InfoButton("btnReveal", PlatformWords::ShowInFolder(), "folder"));
    if (mProcessMode) {
        items.append(InfoButton("btnCopyPID", QStringLiteral("Copy PID"), "edit-copy"));
    }
    items.append(InfoButton("btnSample", QStringLiteral("Sample"), "view-statistics"));
    items.append(std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                                   ToolbarItemSpec::kFlexibleSpace, true, false));
    if (!mProcessMode) {
        items.append(InfoButton("btnVisibility", QStringLiteral("Hide"), "view-hidden"));
    }
    items.append(InfoButton("btnQuit", QStringLiteral("Quit"), "application-exit"));
    items.append(InfoButton("btnForceQuit", QStringLiteral("Force Quit"), "process-stop"));
    mToolbar->CreateToolbar(nullptr, QStringLiteral("CF:Vantrel:ApplicationInfo:Actions"), false, false,
                            stored.ToolbarViewMode > 0 ? stored.ToolbarViewMode : 1,
                            stored.ToolbarViewSize > 0 ? stored.ToolbarViewSize : 1, true, items);
    mToolbar->SetWindowToolbarStyle(1);
    ToolbarAppearance::Configure(mToolbar);
    mToolbarReady = true;
    mVisibilityToolbarTitle.clear();
    UpdateActions();
}

void ApplicationInfoWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    const QString command = ApplicationInfoActions::CommandFor(item->Identifier);
    if (!command.isEmpty()) {
        RequestAction(command);
    }
}

void ApplicationInfoWindow::RequestAction(const QString& command)
{
    if (mProcessMode) {
        if (mClosing || !mCurrentProcess) {
            return;
        }
        const std::optional<ProcessCommand> process = ProcessCommands::FromWord(command);
        if (!process) {
            // The catalogue refuses a word that names no command, and says so.
            ProcessCatalog::QueueAction(command, mCurrentProcess->Copy());
            return;
        }
        const ProcessRows rows = {mCurrentProcess->Copy()};
        if (ProcessActionQuestion::Confirmed(*process, rows)) {
            ProcessCatalog::QueueActions(*process, rows);
        }
        return;
    }
    if (mClosing || !mReference) {
        return;
    }
    QString word = command;
    EntryRef entry = mReference->Copy();
    if (IsInfoWord(word, "visibility") || IsInfoWord(word, "quit") || IsInfoWord(word, "forcequit")
        || IsInfoWord(word, "sample")) {
        if (!mCanManage || !mCurrentEntry) {
            return;
        }
        entry = mCurrentEntry->Copy();
        if (IsInfoWord(word, "visibility")) {
            word = entry->IsHidden ? QStringLiteral("show") : QStringLiteral("hide");
        }
    } else if (IsInfoWord(word, "open")) {
        if (mCurrentEntry) {
            entry = mCurrentEntry->Copy();
        } else {
            // Launched from its bundle, not aimed at an instance.
            entry->IsRunning = false;
            entry->IsActive = false;
            entry->IsHidden = false;
            entry->ProcessID = 0;
            entry->LaunchToken.clear();
            entry->NativeApplication.reset();
        }
    }
    StatusMenuItem::QueueAction(word, entry);
}

void ApplicationInfoWindow::UpdateActions()
{
    if (!mReady || mClosing || !mToolbarReady) {
        return;
    }
    using ApplicationInfoActions::Button;
    QList<Button> buttons;
    if (mProcessMode) {
        const ProcessEntry* process = mCurrentProcess.get();
        buttons = ApplicationInfoActions::ProcessButtons(
            process != nullptr,
            [process](const QString& word) { return ProcessCatalog::CanRequestAction(word, process); },
            [process](const QString& word) { return ProcessCatalog::SessionRefusal(word, process); },
            process && ApplicationDiagnostics::CanSampleProcess(process), ApplicationDiagnostics::IsBusy());
    } else {
        ApplicationInfoActions::ApplicationFacts facts;
        facts.Available = mReference && !mReference->IsMissing;
        facts.CanManage = mCanManage;
        facts.HasInstance = mCurrentEntry != nullptr;
        facts.InstanceIsFileManager = mCurrentEntry
                                      && ApplicationCatalog::IsDesktopShell(mCurrentEntry->BundleIdentifier);
        facts.CanSample = mCanManage && ApplicationDiagnostics::CanSample(mCurrentEntry);
        facts.SampleRunning = ApplicationDiagnostics::IsBusy();
        facts.SampleRefusal = ProcessCatalog::SessionRefusal(QStringLiteral("sample"), nullptr);
        buttons = ApplicationInfoActions::ApplicationButtons(facts);
    }
    for (const Button& button : std::as_const(buttons)) {
        mToolbar->SetButtonEnabled(button.Identifier, button.Enabled);
        // A button the session keeps off says why.
        if (ToolbarItem* item = mToolbar->GetToolbarItem(button.Identifier)) {
            item->setToolTip(button.Enabled ? QString() : button.Refusal);
        }
    }
    if (mProcessMode) {
        return;
    }
    const ApplicationInfoActions::Visibility visibility = ApplicationInfoActions::VisibilityFor(
        mCurrentEntry && mCurrentEntry->IsHidden);
    if (TextValues::SameText(visibility.Caption, mVisibilityToolbarTitle)) {
        return;
    }
    mVisibilityToolbarTitle = visibility.Caption;
    mToolbar->SetButtonCaption(QStringLiteral("btnVisibility"), visibility.Caption);
    mToolbar->SetButtonIcon(QStringLiteral("btnVisibility"),
                            MenuSymbols::PictureAsset(visibility.Symbol, kToolbarSymbolSize));
}
