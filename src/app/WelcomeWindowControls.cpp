#include "app/WelcomeWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "foundation/PlatformWords.h"

#include <QLayout>

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 426;
// The preview panel's place; controls on its pages are placed relative to it.
constexpr QPoint kPanelOrigin(24, 24);

template <class Control>
Control* Named(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

PlainTextLabel* NewLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text, bool wraps)
{
    auto* label = Named(new PlainTextLabel(text, parent), name, frame);
    label->setWordWrap(wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void MakeBold(QWidget* control, int pixelSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    control->setFont(font);
}

// A frame given in window coordinates, for a control on a page of the panel.
QRect OnPanel(int left, int top, int width, int height)
{
    return QRect(QPoint(left, top) - kPanelOrigin, QSize(width, height));
}

} // namespace

void WelcomeWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("WelcomeContent"));
    content->setFixedSize(kWindowWidth, kWindowHeight);
    setCentralWidget(content);

    auto* panel = Named(new PagePanel(content), "panMenuPreview", QRect(kPanelOrigin, QSize(260, 314)));
    auto* fallbackPage = new QWidget(panel);
    auto* artworkPage = new QWidget(panel);
    panel->addWidget(fallbackPage);
    panel->addWidget(artworkPage);
    panel->setCurrentIndex(0);

    auto* icon = Named(new Canvas(fallbackPage), "cvsWelcomeIcon", OnPanel(90, 76, 128, 128));
    Q_UNUSED(icon);
    auto* caption = NewLabel(fallbackPage, "lblPreviewCaption", OnPanel(44, 224, 220, 42),
                             QStringLiteral("Vantrel lives in your ") + PlatformWords::MenuBar() + QStringLiteral("."),
                             true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* artwork = Named(new Canvas(artworkPage), "cvsMenuScreenshot", OnPanel(24, 24, 260, 314));
    connect(artwork, &Canvas::Paint, this, &WelcomeWindow::cvsMenuScreenshot_Paint);

    auto* title = NewLabel(content, "lblWelcomeTitle", QRect(308, 36, 308, 56),
                           QStringLiteral("Your ") + PlatformWords::Computer() + QStringLiteral(". One menu."), true);
    MakeBold(title, 20);
    NewLabel(content, "lblWelcomeSwitch", QRect(308, 108, 308, 64),
             QStringLiteral("Click Vantrel in the ") + PlatformWords::MenuBar()
                 + QStringLiteral(" to switch apps or open pinned items."),
             true);
    auto* customize = NewLabel(content, "lblWelcomeCustomize", QRect(308, 188, 308, 17),
                               QStringLiteral("Make it yours"), false);
    MakeBold(customize);
    NewLabel(content, "lblWelcomeInstructions", QRect(308, 216, 308, 104),
             QStringLiteral("Choose Organize Menu\u2026 to add apps and folders. Open Settings\u2026 to set a keyboard "
                            "shortcut and choose your ")
                 + PlatformWords::MenuBarIcon() + QStringLiteral("."),
             true);

    Named(new SeparatorLine(content), "sepWelcomeActions", QRect(24, 354, 592, 1));

    auto* showAtLaunch = Named(new ValueCheckbox(QStringLiteral("Show this window at launch"), content),
                               "chkShowAtLaunch", QRect(24, 378, 300, 20));
    connect(showAtLaunch, &ValueCheckbox::ValueChanged, this, &WelcomeWindow::chkShowAtLaunch_ValueChanged);

    auto* settings = Named(new PushButton(QStringLiteral("Settings\u2026"), content), "btnSettings",
                           QRect(404, 376, 100, 24));
    settings->setToolTip(QStringLiteral("Click to set or change the shortcut"));
    connect(settings, &PushButton::Pressed, this, &WelcomeWindow::btnSettings_Pressed);

    auto* getStarted = Named(new PushButton(QStringLiteral("Get Started"), content), "btnGetStarted",
                             QRect(516, 376, 100, 24));
    getStarted->setDefault(true);
    connect(getStarted, &PushButton::Pressed, this, &WelcomeWindow::btnGetStarted_Pressed);

    setTabOrder(showAtLaunch, settings);
    setTabOrder(settings, getStarted);

    // The window takes the content's size, plus the menu bar once it has one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

PagePanel* WelcomeWindow::panMenuPreview() const
{
    return findChild<PagePanel*>(QStringLiteral("panMenuPreview"));
}

Canvas* WelcomeWindow::cvsWelcomeIcon() const
{
    return findChild<Canvas*>(QStringLiteral("cvsWelcomeIcon"));
}

PlainTextLabel* WelcomeWindow::lblPreviewCaption() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblPreviewCaption"));
}

Canvas* WelcomeWindow::cvsMenuScreenshot() const
{
    return findChild<Canvas*>(QStringLiteral("cvsMenuScreenshot"));
}

PlainTextLabel* WelcomeWindow::lblWelcomeTitle() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblWelcomeTitle"));
}

PlainTextLabel* WelcomeWindow::lblWelcomeSwitch() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblWelcomeSwitch"));
}

PlainTextLabel* WelcomeWindow::lblWelcomeCustomize() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblWelcomeCustomize"));
}

PlainTextLabel* WelcomeWindow::lblWelcomeInstructions() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblWelcomeInstructions"));
}

SeparatorLine* WelcomeWindow::sepWelcomeActions() const
{
    return findChild<SeparatorLine*>(QStringLiteral("sepWelcomeActions"));
}

ValueCheckbox* WelcomeWindow::chkShowAtLaunch() const
{
    return findChild<ValueCheckbox*>(QStringLiteral("chkShowAtLaunch"));
}

PushButton* WelcomeWindow::btnSettings() const
{
    return findChild<PushButton*>(QStringLiteral("btnSettings"));
}

PushButton* WelcomeWindow::btnGetStarted() const
{
    return findChild<PushButton*>(QStringLiteral("btnGetStarted"));
}
