/*
 * Builds the welcome window's controls at fixed frames, with no layout for the content, and finds
 * them again by object name. CreateControls, called from the constructor, names, places and
 * connects the controls; the handlers it connects and the code that fills in values belong to the
 * same class. Frames are written in window coordinates, and those on the preview's pages pass
 * through OnPanel first. Since nothing moves by itself, changing one frame means checking its
 * neighbours' numbers.
 */
#include "app/wndWelcome.h"

#include "controls/ApplicationButtonBVK.h"
#include "controls/ApplicationLabelBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/ApplicationSeparatorBVK.h"
#include "controls/CanvasBVK.h"
#include "controls/CheckboxBVK.h"
#include "foundation/PlatformWords.h"

#include <QLayout>

namespace {

// The content between the margins is 640 - 2 * 24 = 592 wide, which is also the separator's
// length.
constexpr int kWindowWidth = 640;
// The buttons end at 376 + 24 = 400, which leaves 26 below them.
constexpr int kWindowHeight = 426;
// The preview panel's place; controls on its pages are placed relative to it.
constexpr QPoint kPanelOrigin(24, 24);

// The frame counts from the parent's top left corner, not the window's. The control comes back
// with its own type, so making, naming and placing it fit in one expression.
template <class Control>
Control* Named(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

// The frame is final: a wrapping text breaks at its width, and the label does not move what lies
// below it.
ApplicationLabelBVK* NewLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text, bool wraps)
{
    auto* label = Named(new ApplicationLabelBVK(text, parent), name, frame);
    label->setWordWrap(wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A pixelSize of 0 leaves the size as it was. The frame set earlier is not touched by the new
// font.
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
    // Takes the panel's origin off: window point (44, 224) becomes (20, 200) on the page.
    return QRect(QPoint(left, top) - kPanelOrigin, QSize(width, height));
}

} // namespace

// Has to run before the lookups below are used, because until then they find nothing. The widgets
// belong to their Qt parents, so no pointer needs keeping.
void wndWelcome::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("WelcomeContent"));
    content->setFixedSize(kWindowWidth, kWindowHeight);
    setCentralWidget(content);

    auto* panel = Named(new ApplicationPagePanelBVK(content), "panMenuPreview", QRect(kPanelOrigin, QSize(260, 314)));
    auto* fallbackPage = new QWidget(panel);
    auto* artworkPage = new QWidget(panel);
    // ConfigureControls selects these pages by number: 0 without artwork, 1 once it is loaded.
    // Swapping the two calls would show the wrong page.
    panel->addWidget(fallbackPage);
    panel->addWidget(artworkPage);
    panel->setCurrentIndex(0);

    // On its page the icon starts at x = 90 - 24 = 66, which centres it: (260 - 128) / 2 = 66. It
    // has no picture yet; cvsWelcomeIcon_Opening sets that.
    auto* icon = Named(new CanvasBVK(fallbackPage), "cvsWelcomeIcon", OnPanel(90, 76, 128, 128));
    Q_UNUSED(icon);
    // Starts 20 below the icon, whose lower edge is at 76 + 128 = 204 in window coordinates.
    auto* caption = NewLabel(fallbackPage, "lblPreviewCaption", OnPanel(44, 224, 220, 42),
                             QStringLiteral("Vantrel lives in your ") + PlatformWords::MenuBar() + QStringLiteral("."),
                             true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The same frame as the panel's, so on the page it begins at (0, 0) and covers the whole of
    // it.
    auto* artwork = Named(new CanvasBVK(artworkPage), "cvsMenuScreenshot", OnPanel(24, 24, 260, 314));
    connect(artwork, &CanvasBVK::Paint, this, &wndWelcome::cvsMenuScreenshot_Paint);

    // The text column begins after margin, panel and gap, 24 + 260 + 24 = 308, and ends at 616,
    // which is 24 short of the window's edge. Its rows follow from each other: 36 + 56 + 16 = 108,
    // 108 + 64 + 16 = 188, and 188 + 17 + 11 = 216. A change in one height shifts the rows after
    // it.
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

    // Lies 16 below the panel, which ends at 24 + 314 = 338.
    Named(new ApplicationSeparatorBVK(content), "sepWelcomeActions", QRect(24, 354, 592, 1));

    // Two points lower than the buttons, because it is 20 high and they are 24: the middle of both
    // is at 388.
    auto* showAtLaunch = Named(new CheckboxBVK(QStringLiteral("Show this window at launch"), content),
                               "chkShowAtLaunch", QRect(24, 378, 300, 20));
    // The box has no stored value yet. ConfigureControls sets it later, under the flag that keeps
    // this handler from saving it again.
    connect(showAtLaunch, &CheckboxBVK::ValueChanged, this, &wndWelcome::chkShowAtLaunch_ValueChanged);

    // Ends at 504, 12 before Get Started, which in turn ends at 616 in line with the text column
    // and the separator.
    auto* settings = Named(new ApplicationButtonBVK(QStringLiteral("Settings\u2026"), content), "btnSettings",
                           QRect(404, 376, 100, 24));
    settings->setToolTip(QStringLiteral("Click to set or change the shortcut"));
    connect(settings, &ApplicationButtonBVK::Pressed, this, &wndWelcome::btnSettings_Pressed);

    auto* getStarted = Named(new ApplicationButtonBVK(QStringLiteral("Get Started"), content), "btnGetStarted",
                             QRect(516, 376, 100, 24));
    // keyPressEvent clicks this same button for a plain Return or Enter that reaches the window.
    getStarted->setDefault(true);
    connect(getStarted, &ApplicationButtonBVK::Pressed, this, &wndWelcome::btnGetStarted_Pressed);

    // Each call links one pair, so a new control in the row needs its own link between its
    // neighbours.
    setTabOrder(showAtLaunch, settings);
    setTabOrder(settings, getStarted);

    // The window takes the content's size, plus the menu bar once it has one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The lookups from here on match type and name together. A control renamed or given another class
// in CreateControls alone would come back null, and callers such as Opening use the result without
// a check.
ApplicationPagePanelBVK* wndWelcome::panMenuPreview() const
{
    return findChild<ApplicationPagePanelBVK*>(QStringLiteral("panMenuPreview"));
}

CanvasBVK* wndWelcome::cvsWelcomeIcon() const
{
    return findChild<CanvasBVK*>(QStringLiteral("cvsWelcomeIcon"));
}

ApplicationLabelBVK* wndWelcome::lblPreviewCaption() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblPreviewCaption"));
}

// Sits on the second page; the search goes through the pages' children too, whichever page is
// showing.
CanvasBVK* wndWelcome::cvsMenuScreenshot() const
{
    return findChild<CanvasBVK*>(QStringLiteral("cvsMenuScreenshot"));
}

ApplicationLabelBVK* wndWelcome::lblWelcomeTitle() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblWelcomeTitle"));
}

ApplicationLabelBVK* wndWelcome::lblWelcomeSwitch() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblWelcomeSwitch"));
}

ApplicationLabelBVK* wndWelcome::lblWelcomeCustomize() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblWelcomeCustomize"));
}

ApplicationLabelBVK* wndWelcome::lblWelcomeInstructions() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblWelcomeInstructions"));
}

ApplicationSeparatorBVK* wndWelcome::sepWelcomeActions() const
{
    return findChild<ApplicationSeparatorBVK*>(QStringLiteral("sepWelcomeActions"));
}

CheckboxBVK* wndWelcome::chkShowAtLaunch() const
{
    return findChild<CheckboxBVK*>(QStringLiteral("chkShowAtLaunch"));
}

ApplicationButtonBVK* wndWelcome::btnSettings() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnSettings"));
}

ApplicationButtonBVK* wndWelcome::btnGetStarted() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnGetStarted"));
}
