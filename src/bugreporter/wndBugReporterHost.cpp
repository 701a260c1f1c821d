#include "bugreporter/wndBugReporterHost.h"

#include "bugreporter/ccBugReporter.h"

wndBugReporterHost::wndBugReporterHost(const HostSettings& settings, QWidget* parent)
    : WindowBVK(parent)
{
    _Layout(settings);
    CreateControls();
    AddMenuHandlers();
}

ccBugReporter* wndBugReporterHost::myBugReporter() const
{
    return findChild<ccBugReporter*>(QStringLiteral("myBugReporter"));
}

void wndBugReporterHost::_Layout(const HostSettings& settings)
{
    SetType(settings.WindowType);
    SetHasCloseButton(settings.HasTitleBarButtons);
    SetHasMinimizeButton(settings.HasTitleBarButtons);
    SetHasMaximizeButton(settings.HasTitleBarButtons);
    ShowsMainMenuBVK = settings.WindowType == kDocument;
    setWindowTitle(QString());
    setMinimumSize(settings.MinimumSize);
    setMaximumSize(32000, 32000);
    resize(ccBugReporter::kFormWidth, ccBugReporter::kFormHeight);
    if (!settings.Resizable) {
        SetResizeableBVK(false);
    }
}

void wndBugReporterHost::CreateControls()
{
    auto* form = new ccBugReporter(this);
    form->setObjectName(QStringLiteral("myBugReporter"));
    setCentralWidget(form);
}

void wndBugReporterHost::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("WindowMinimize"), [this] { return WindowMinimize_Action(); });
    AddMenuHandler(QStringLiteral("WindowZoom"), [this] { return WindowZoom_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
    AddMenuHandler(QStringLiteral("ViewHideShowToolbar"), [this] { return ViewHideShowToolbar_Action(); });
    AddMenuHandler(QStringLiteral("ViewCustomizeToolbar"), [this] { return ViewCustomizeToolbar_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewIcons"), [this] { return ToolbarViewIcons_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewText"), [this] { return ToolbarViewText_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewIconsText"), [this] { return ToolbarViewIconsText_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewSmall"), [this] { return ToolbarViewSmall_Action(); });
}

void wndBugReporterHost::Closing()
{
    if (ccBugReporter* form = myBugReporter()) {
        form->Closing();
    }
}
