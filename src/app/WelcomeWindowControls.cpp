/*
 * Builds the welcome window's control tree and its layouts, and hands the controls back to the
 * rest of the class by name. CreateControls gives each control a parent and an object name,
 * connects the signals to the window's handlers, and then nests grids and boxes that decide the
 * places. No pointer is kept here: the lookups at the end search for the same name strings, so a
 * name has to change in both places at once. The helpers above them append rows to a grid, which
 * makes the order of the calls the order on screen.
 */
#include "app/WelcomeWindow.h"

#include "controls/Canvas.h"
#include "controls/ExtensionRectControl.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "foundation/PlatformWords.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace {

// The design's measures at the desktop's default font: the window's margin,
// the preview's size and the text column's width. A larger font makes the
// rows taller and the window with them; nothing is cut.
constexpr int kMargin = 24;
// Used as a minimum, so the panel may grow taller when its caption needs more lines.
constexpr QSize kPanelSize(260, 314);
// With the margins, the panel and the gap this makes the design's width: 24 + 260 + 24 + 308 + 24
// = 640.
constexpr int kTextWidth = 308;
constexpr int kButtonSize = 100;

// Returns the pointer it was given, with its own type, so that a control can be made and named in
// one expression. The name is the key the lookups at the end of the file search for.
template <class Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Makes a named label set to the left and top; the preview caption replaces that alignment
// afterwards. With wraps false the text stays on one line.
PlainTextLabel* NewLabel(QWidget* parent, const char* name, const QString& text, bool wraps)
{
    auto* label = Named(new PlainTextLabel(text, parent), name);
    label->setWordWrap(wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The column's width decides where a wrapping text breaks.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// Changes a copy of the control's own font, so the family stays. A pixelSize of 0 keeps the size
// as well.
void MakeBold(QWidget* control, int pixelSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    control->setFont(font);
}

// A heading in a font of its own is exactly as high as its words at the
// column's width: a layout would round its lines up a pixel.
void FitHeading(QLabel* heading)
{
    // The width comes first because a wrapping text's height depends on it, and GetBestHeight is
    // handed nothing but the label. The height is then fixed, so a later change of font or text
    // needs another call.
    heading->resize(kTextWidth, heading->height());
    heading->setFixedHeight(ExtensionRectControl::GetBestHeight(heading));
}

// A row of the text column at least as tall as its design: the text keeps
// its place at the default font and pushes what follows down when it needs
// more room.
void AddTextRow(QGridLayout* column, QWidget* text, int designHeight)
{
    // rowCount() is the index just past the last row, so the text lands below whatever the grid
    // holds already.
    const int row = column->rowCount();
    column->addWidget(text, row, 0, Qt::AlignTop);
    column->setRowMinimumHeight(row, designHeight);
}

// Appends an empty row of a set height. Its Fixed policy keeps the gap from taking part in spare
// height, which goes to the stretch row at the grid's end.
void AddGap(QGridLayout* column, int height)
{
    column->addItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed), column->rowCount(), 0);
}

} // namespace

// Makes the controls first and arranges them afterwards. The local pointers may go out of scope
// because the widgets belong to their Qt parents, which delete them along with the window.
void WelcomeWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("WelcomeContent"));
    setCentralWidget(content);

    auto* panel = Named(new PagePanel(content), "panMenuPreview");
    panel->setMinimumSize(kPanelSize);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* fallbackPage = new QWidget(panel);
    auto* artworkPage = new QWidget(panel);
    // The order of adding sets the page numbers: 0 is the icon with its caption, 1 is the artwork.
    // Page 0 shows first, so the window has a picture before artwork is there.
    panel->addWidget(fallbackPage);
    panel->addWidget(artworkPage);
    panel->setCurrentIndex(0);

    auto* icon = Named(new Canvas(fallbackPage), "cvsWelcomeIcon");
    icon->setFixedSize(128, 128);
    auto* caption = NewLabel(fallbackPage, "lblPreviewCaption",
                             QStringLiteral("Vantrel lives in your ") + PlatformWords::MenuBar() + QStringLiteral("."),
                             true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* fallback = new QGridLayout(fallbackPage);
    // Side margins of 20 leave the caption 260 - 40 = 220 of the panel's width to wrap in.
    fallback->setContentsMargins(20, 0, 20, 0);
    fallback->setSpacing(0);
    AddGap(fallback, 52);
    fallback->addWidget(icon, fallback->rowCount(), 0, Qt::AlignHCenter | Qt::AlignTop);
    AddGap(fallback, 20);
    AddTextRow(fallback, caption, 42);
    // An empty last row takes the spare height. The rows above need 52 + 128 + 20 + 42 = 242, so
    // at the panel's minimum of 314 this row gets 72, and the icon and caption stay in place.
    fallback->setRowStretch(fallback->rowCount(), 1);

    auto* artwork = Named(new Canvas(artworkPage), "cvsMenuScreenshot");
    connect(artwork, &Canvas::Paint, this, &WelcomeWindow::cvsMenuScreenshot_Paint);
    auto* artworkFill = new QVBoxLayout(artworkPage);
    // Without this the style's default margins would leave a border around the artwork.
    artworkFill->setContentsMargins(0, 0, 0, 0);
    artworkFill->addWidget(artwork);

    auto* title = NewLabel(content, "lblWelcomeTitle",
                           QStringLiteral("Your ") + PlatformWords::Computer() + QStringLiteral(". One menu."), true);
    MakeBold(title, 20);
    // Has to follow MakeBold, since the height measured is that of the font set at that moment.
    FitHeading(title);
    auto* switchText = NewLabel(content, "lblWelcomeSwitch",
                                QStringLiteral("Click Vantrel in the ") + PlatformWords::MenuBar()
                                    + QStringLiteral(" to switch apps or open pinned items."),
                                true);
    auto* customize = NewLabel(content, "lblWelcomeCustomize", QStringLiteral("Make it yours"), false);
    MakeBold(customize);
    FitHeading(customize);
    auto* instructions = NewLabel(
        content, "lblWelcomeInstructions",
        QStringLiteral("Choose Organize Menu\u2026 to add apps and folders. Open Settings\u2026 to set a keyboard "
                       "shortcut and choose your ")
            + PlatformWords::MenuBarIcon() + QStringLiteral("."),
        true);
    auto* texts = new QGridLayout;
    texts->setSpacing(0);
    // The labels ignore their own width hint and so ask for no width; this minimum is what holds
    // the column open.
    texts->setColumnMinimumWidth(0, kTextWidth);
    AddGap(texts, 12);
    AddTextRow(texts, title, 56);
    AddGap(texts, 16);
    AddTextRow(texts, switchText, 64);
    AddGap(texts, 16);
    AddTextRow(texts, customize, 17);
    AddGap(texts, 11);
    AddTextRow(texts, instructions, 104);
    // The rows add up to 296 at the design's heights, 18 less than the panel beside them. The
    // stretch row takes that difference, which would otherwise be spread among the texts.
    texts->setRowStretch(texts->rowCount(), 1);

    auto* separator = Named(new SeparatorLine(content), "sepWelcomeActions");
    separator->setFixedHeight(1);

    auto* showAtLaunch = Named(new ValueCheckbox(QStringLiteral("Show this window at launch"), content),
                               "chkShowAtLaunch");
    showAtLaunch->setMinimumSize(300, 20);
    connect(showAtLaunch, &ValueCheckbox::ValueChanged, this, &WelcomeWindow::chkShowAtLaunch_ValueChanged);

    auto* settings = Named(new PushButton(QStringLiteral("Settings\u2026"), content), "btnSettings");
    settings->setToolTip(QStringLiteral("Open Vantrel's settings"));
    connect(settings, &PushButton::Pressed, this, &WelcomeWindow::btnSettings_Pressed);

    auto* getStarted = Named(new PushButton(QStringLiteral("Get Started"), content), "btnGetStarted");
    getStarted->setDefault(true);
    connect(getStarted, &PushButton::Pressed, this, &WelcomeWindow::btnGetStarted_Pressed);
    for (PushButton* button : {settings, getStarted}) {
        button->setMinimumSize(kButtonSize, 24);
    }

    auto* top = new QHBoxLayout;
    top->setSpacing(kMargin);
    // Aligned to the top, so the panel is not stretched when a larger font makes the text column
    // the taller of the two.
    top->addWidget(panel, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(showAtLaunch, 1, Qt::AlignVCenter);
    // The layout adds its own spacing of 12 once between the checkbox and Settings, so a spacer of
    // 68 makes a gap of 80. The row is then 300 + 80 + 100 + 12 + 100 = 592 wide, the same as the
    // panel, gap and text column above.
    actions->addSpacing(80 - 12);
    actions->addWidget(settings);
    actions->addWidget(getStarted);
    auto* page = new QVBoxLayout(content);
    // The heights add up to the design's 426: 24 + 314 + 16 + 1 + 21 + 24 + 26, with the last 24
    // being the button row.
    page->setContentsMargins(kMargin, kMargin, kMargin, 26);
    page->setSpacing(0);
    page->addLayout(top);
    page->addSpacing(16);
    page->addWidget(separator);
    page->addSpacing(21);
    page->addLayout(actions);

    // The pairs form one chain: checkbox, Settings, Get Started.
    setTabOrder(showAtLaunch, settings);
    setTabOrder(settings, getStarted);

    // The window takes the content's size, plus the menu bar once it has one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Like the lookups below, this searches the window's descendants for both type and name, and gives
// null when none matches, as before CreateControls has run.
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

// Found even while page 0 is showing: the search goes by parentage, not by visibility.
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
