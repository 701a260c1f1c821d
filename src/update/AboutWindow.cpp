#include "update/AboutWindow.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/PlatformWords.h"
#include "platform/ProductIdentity.h"
#include "update/LabelHeightFit.h"
#include "update/SmallWindowsClock.h"
#include "update/SmallWindowsFont.h"

#include "VantrelVersion.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kAboutWidth = 284;

QLabel* NewAboutLabel(QWidget* parent, const char* name, const QString& text, bool small, bool wraps)
{
    auto* label = new PlainTextLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(wraps);
    // Selectable by mouse and keys, so each text takes the focus in turn and
    // a screen reader reads it; the user may copy the version and notice.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (small) {
        label->setFont(SmallWindowsFont::Small());
    }
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QString());
    // The title bar stays empty; a screen reader still names the window.
    setAccessibleName(QStringLiteral("About ") + ProductIdentity::Name());
    // A small window of its own: no menu bar, the bar's keys still work.
    ShowsMainMenu = false;
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    // Set before the first show so no rebuild of the Window menu lists it.
    IncludeInWindowMenu = false;
    CreateControls();
}

QString AboutWindow::kLocal_Version(const QString& language)
{
    // Only the user's own language has a catalogue loaded; another one falls
    // back to the English text.
    if (!language.isEmpty()) {
        return QStringLiteral("Version ^0");
    }
    return QCoreApplication::translate("AboutWindow", "Version ^0", "kLocal_Version");
}

QString AboutWindow::CopyrightText(const QString& notice, const QDate& today)
{
    QString text = notice;
    return text.replace(QStringLiteral("[THIS_YEAR]"), QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
}

void AboutWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("AboutContent"));
    content->setFixedWidth(kAboutWidth);
    setCentralWidget(content);

    auto* icon = new ApplicationIconCanvas(content);
    icon->setObjectName(QStringLiteral("cvsAppIcon"));
    icon->setFixedSize(ApplicationIconCanvas::IconSize, ApplicationIconCanvas::IconSize);
    icon->setFocusPolicy(Qt::NoFocus);

    QLabel* name = NewAboutLabel(content, "lblAppName", QStringLiteral("AppName"), false, false);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    QLabel* version = NewAboutLabel(content, "lblAppVersion", QStringLiteral("Version ^0"), true, false);
    QLabel* info = NewAboutLabel(content, "lblAppInfo", QStringLiteral("SMALL\rAPP\rDESCRIPTION"), true, true);
    QLabel* copyright = NewAboutLabel(content, "lblCopyright", QStringLiteral("AppCopyright"), true, true);

    auto* close = new PushButton(QStringLiteral("Close"), content);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &PushButton::Pressed, this, &QWidget::close);

    // The texts one under the other at the spacing they were drawn with.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 24, 12);
    column->setSpacing(0);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(name);
    column->addSpacing(7);
    column->addWidget(version);
    column->addSpacing(8);
    column->addWidget(info);
    column->addSpacing(7);
    column->addWidget(copyright);
    column->addSpacing(12);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addStretch(1);
    column->addLayout(buttons);

    setTabOrder(close, name);
    setTabOrder(name, version);
    setTabOrder(version, info);
    setTabOrder(info, copyright);

    // Not resizable: the window takes the content's size, plus the menu bar
    // once it has one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The texts are in before the window first shows, so each is measured
    // with what it says.
    for (QLabel* label : {name, version, info, copyright}) {
        LabelHeightFit::Follow(label);
    }
    FillTexts();
}

void AboutWindow::Opening()
{
    FillTexts();
    layout()->activate();
    SetWindowCenter();
    btnClose()->setFocus(Qt::OtherFocusReason);
}

void AboutWindow::FillTexts()
{
    const QDateTime now = SmallWindowsClock::Now();
    IncludeInWindowMenu = false;
    lblAppVersion()->setText(
        GlobalLocalization::Localize(kLocal_Version(), QStringList{QString::fromUtf8(VantrelVersion::kShort)}));
    lblAppName()->setText(ProductIdentity::Name());
    lblCopyright()->setText(CopyrightText(QString::fromUtf8(VantrelVersion::kCopyright), now.date()));
    lblAppInfo()->setText(QStringLiteral("Your applications, in your order, from the ") + PlatformWords::MenuBar()
                          + QStringLiteral("."));
    for (QLabel* label : {lblAppName(), lblAppVersion(), lblAppInfo(), lblCopyright()}) {
        LabelHeightFit::Fit(label);
    }
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it as well, though Close is the default button.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    WindowBase::keyPressEvent(event);
}

ApplicationIconCanvas* AboutWindow::cvsAppIcon() const
{
    return findChild<ApplicationIconCanvas*>(QStringLiteral("cvsAppIcon"));
}

QLabel* AboutWindow::lblAppName() const
{
    return findChild<QLabel*>(QStringLiteral("lblAppName"));
}

QLabel* AboutWindow::lblAppVersion() const
{
    return findChild<QLabel*>(QStringLiteral("lblAppVersion"));
}

QLabel* AboutWindow::lblAppInfo() const
{
    return findChild<QLabel*>(QStringLiteral("lblAppInfo"));
}

QLabel* AboutWindow::lblCopyright() const
{
    return findChild<QLabel*>(QStringLiteral("lblCopyright"));
}

QPushButton* AboutWindow::btnClose() const
{
    return findChild<QPushButton*>(QStringLiteral("btnClose"));
}
