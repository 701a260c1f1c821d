#include "bugreporter/BugReporterWindowBase.h"

#include "bugreporter/BugReporterPane.h"

BugReporterWindowBase::BugReporterWindowBase(const HostSettings& settings, QWidget* parent)
    : WindowBase(parent)
{
    _Layout(settings);
    CreateControls();
}

BugReporterPane* BugReporterWindowBase::myBugReporter() const
{
    return findChild<BugReporterPane*>(QStringLiteral("myBugReporter"));
}

void BugReporterWindowBase::_Layout(const HostSettings& settings)
{
    SetType(settings.WindowType);
    SetHasCloseButton(settings.HasTitleBarButtons);
    SetHasMinimizeButton(settings.HasTitleBarButtons);
    SetHasMaximizeButton(settings.HasTitleBarButtons);
    ShowsMainMenu = settings.WindowType == kDocument;
    setWindowTitle(QString());
    setMinimumSize(settings.MinimumSize);
    setMaximumSize(32000, 32000);
    resize(BugReporterPane::kFormWidth, BugReporterPane::kFormHeight);
    if (!settings.Resizable) {
        SetResizeable(false);
    }
}

void BugReporterWindowBase::CreateControls()
{
    auto* form = new BugReporterPane(this);
    form->setObjectName(QStringLiteral("myBugReporter"));
    setCentralWidget(form);
}

void BugReporterWindowBase::Closing()
{
    if (BugReporterPane* form = myBugReporter()) {
        form->Closing();
    }
}

bool BugReporterWindowBase::HoldsUnsentText() const
{
    const BugReporterPane* form = myBugReporter();
    return form && form->HoldsUnsentText();
}
