/*
 * Builds a report window around one form: the constructor applies the settings a subclass hands
 * over, then creates the form as central widget. The form is not kept in a member but found again
 * by its object name, so the name set at creation and the one searched must stay alike.
 */
#include "bugreporter/wndBugReporterHost.h"

#include "bugreporter/ccBugReporter.h"

wndBugReporterHost::wndBugReporterHost(const HostSettings& settings, QWidget* parent)
    : WindowBVK(parent)
{
    _Layout(settings);
    CreateControls();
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
    // Comes after the first resize, so the window already has the form's size when resizing is
    // switched off.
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

void wndBugReporterHost::Closing()
{
    // Without a form there is nothing to tell, and closing goes on.
    if (ccBugReporter* form = myBugReporter()) {
        form->Closing();
    }
}
