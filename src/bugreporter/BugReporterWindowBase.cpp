#include "bugreporter/BugReporterWindowBase.h"

#include "bugreporter/BugReporterPane.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// What a window manager's title bar and borders take at most, in pixels of
// the program's scale.
constexpr int kTitleAllowance = 40;
constexpr int kFrameAllowance = 16;

} // namespace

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
    // At twice the scale, or on a small screen, the form's drawn size may
    // not fit: the window then starts no larger than the screen's free
    // room, less a title bar and borders, and its layouts fit the form in.
    QSize room(32000, 32000);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        room = screen->availableGeometry().size() - QSize(kFrameAllowance, kTitleAllowance);
    }
    setMinimumSize(settings.MinimumSize.boundedTo(room));
    setMaximumSize(32000, 32000);
    resize(QSize(BugReporterPane::kFormWidth, BugReporterPane::kFormHeight).boundedTo(room));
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
