#include "update/AboutWindow.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/PlainTextLabel.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/PlatformWords.h"
#include "platform/ProductIdentity.h"
#include "update/SmallWindowsClock.h"
#include "update/SmallWindowsFont.h"

#include <QCoreApplication>
#include <QLayout>

namespace {

constexpr int kAboutWidth = 284;
constexpr int kAboutHeight = 226;

QLabel* NewAboutLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text, bool small,
                      bool wraps)
{
    auto* label = new PlainTextLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(wraps);
    // The user may select and copy the version and the notice.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    content->setFixedSize(kAboutWidth, kAboutHeight);
    setCentralWidget(content);

    auto* icon = new ApplicationIconCanvas(content);
    icon->setObjectName(QStringLiteral("cvsAppIcon"));
    icon->setGeometry(110, 8, ApplicationIconCanvas::IconSize, ApplicationIconCanvas::IconSize);
    icon->setFocusPolicy(Qt::NoFocus);

    QLabel* name = NewAboutLabel(content, "lblAppName", QRect(24, 84, 236, 18), QStringLiteral("AppName"), false,
                                 false);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    NewAboutLabel(content, "lblAppVersion", QRect(20, 109, 240, 14), QStringLiteral("Version ^0"), true, false);
    NewAboutLabel(content, "lblAppInfo", QRect(20, 131, 240, 42), QStringLiteral("SMALL\rAPP\rDESCRIPTION"), true,
                  true);
    NewAboutLabel(content, "lblCopyright", QRect(20, 180, 240, 26), QStringLiteral("AppCopyright"), true, true);

    // Not resizable: the window takes the content's size, plus the menu bar
    // once it has one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutWindow::Opening()
{
    const QDateTime now = SmallWindowsClock::Now();
    IncludeInWindowMenu = false;
    lblAppVersion()->setText(
        GlobalLocalization::Localize(kLocal_Version(), QStringList{QCoreApplication::applicationVersion()}));
    lblAppName()->setText(ProductIdentity::Name());
    const QObject* application = QCoreApplication::instance();
    const QString notice = application ? application->property("Copyright").toString() : QString();
    lblCopyright()->setText(CopyrightText(notice, now.date()));
    lblAppInfo()->setText(QStringLiteral("Your applications, in your order, from the ") + PlatformWords::MenuBar()
                          + QStringLiteral("."));
    layout()->activate();
    SetWindowCenter();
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
