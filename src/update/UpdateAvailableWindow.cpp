#include "update/UpdateAvailableWindow.h"

#include "controls/ExtensionRectControl.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "foundation/GlobalLocalization.h"
#include "platform/DesktopActions.h"
#include "platform/ProductIdentity.h"
#include "update/ProductWeb.h"
#include "windows/WindowHelpers.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMargins>
#include <QPainter>
#include <QSysInfo>

#include <algorithm>

UpdateAvailableWindow::UpdateAvailableWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Update Available"));
    SetType(kDocument);
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(true);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);
    CreateControls();
}

QString UpdateAvailableWindow::InstalledSystemText()
{
    // The distribution's own words ("Debian GNU/Linux 12 (bookworm)"), not
    // a version number made up in another system's form.
    return QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion();
}

void UpdateAvailableWindow::RegisterEditCommands()
{
    // The viewer answers the Edit menu while it has the focus. It is
    // read-only, so cut, paste and clear change nothing, as in a web page.
    const auto viewerCommand = [this](std::function<void(HtmlViewer*)> action) {
        return [this, action] {
            HtmlViewer* viewer = htmlReleaseNotes();
            if (!viewer || !viewer->hasFocus()) {
                return false;
            }
            action(viewer);
            return true;
        };
    };
    AddMenuHandler(MenuCommand::EditCopy, viewerCommand([](HtmlViewer* viewer) { viewer->copy(); }));
    AddMenuHandler(MenuCommand::EditSelectAll, viewerCommand([](HtmlViewer* viewer) { viewer->selectAll(); }));
    AddMenuHandler(MenuCommand::EditCut, viewerCommand([](HtmlViewer* viewer) { viewer->cut(); }));
    AddMenuHandler(MenuCommand::EditPaste, viewerCommand([](HtmlViewer* viewer) { viewer->paste(); }));
    AddMenuHandler(MenuCommand::EditClear, viewerCommand([](HtmlViewer*) {}));
}

void UpdateAvailableWindow::Opening()
{
    lblInstalledVersion()->setText(
        GlobalLocalization::Localize(lblInstalledVersion()->text(), QCoreApplication::applicationVersion()));
    lblMessage()->setText(GlobalLocalization::Localize(lblMessage()->text(), ProductIdentity::Name()));
    lblInstalledOSVersion()->setText(InstalledSystemText());
    PlaceDownloadButton(true);
}

void UpdateAvailableWindow::PlaceDownloadButton(bool browser)
{
    PushButton* button = btnDownload();
    button->setText(browser ? QStringLiteral("Download in Browser…") : QStringLiteral("Download"));
    // The widths it was drawn with; a larger font widens it.
    button->setMinimumWidth(browser ? 180 : 100);
    FitStatusLine();
}

void UpdateAvailableWindow::FitStatusLine()
{
    PlainTextLabel* status = lblDownloadProgress();
    if (!status) {
        return; // a resize before the controls exist
    }
    // As wide as its text, before Download; a longer text takes room to the
    // left, up to the check boxes' column, and wraps beyond that.
    const QMargins margins = status->contentsMargins();
    const int needed = status->fontMetrics().horizontalAdvance(status->text()) + margins.left() + margins.right()
                       + status->margin() * 2;
    const int room = panUpdate()->width() - 20
                     - std::max(btnDownload()->sizeHint().width(), btnDownload()->minimumWidth()) - 12
                     - chkDoNotRemind()->x();
    status->setFixedWidth(std::max(1, std::min(needed, room)));
    // Its width is set here, so its height follows at once, hidden or not.
    status->setFixedHeight(ExtensionRectControl::GetBestHeight(status));
    if (QLayout* layout = panUpdate()->layout()) {
        layout->activate();
    }
}

void UpdateAvailableWindow::Resized()
{
    FitStatusLine();
}

void UpdateAvailableWindow::chkUpdates_Opening()
{
    const bool saved = assigning_values;
    assigning_values = true;
    chkUpdates()->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    assigning_values = saved;
}

void UpdateAvailableWindow::chkUpdates_ValueChanged()
{
    if (assigning_values) {
        return;
    }
    const bool value = chkUpdates()->Value();
    ProductWeb::SoftwareUpdateRefreshAutoCheckGUI(value);
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, value);
}

void UpdateAvailableWindow::chkDoNotRemind_ValueChanged()
{
    if (assigning_values) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion,
                                   chkDoNotRemind()->Value() ? foundVersion : QString());
}

void UpdateAvailableWindow::btnDownload_Pressed()
{
    if (DownloadURL.isEmpty()) {
        Platform::Desktop().OpenWebPage(QUrl(MakerWebSite::Address(QStringLiteral("/"))));
        close();
        return;
    }
    BeginDownload(DownloadURL);
}

// The three value labels take the secondary colour of the appearance in
// force now and keep it.
void UpdateAvailableWindow::lblInstalledVersion_Opening()
{
    QPalette palette = lblInstalledVersion()->palette();
    palette.setColor(QPalette::WindowText, WindowHelpers::SecondaryLabelColor());
    lblInstalledVersion()->setPalette(palette);
}

void UpdateAvailableWindow::lblInstalledOSVersion_Opening()
{
    QPalette palette = lblInstalledOSVersion()->palette();
    palette.setColor(QPalette::WindowText, WindowHelpers::SecondaryLabelColor());
    lblInstalledOSVersion()->setPalette(palette);
}

void UpdateAvailableWindow::lblRequirements_Opening()
{
    QPalette palette = lblRequirements()->palette();
    palette.setColor(QPalette::WindowText, WindowHelpers::SecondaryLabelColor());
    lblRequirements()->setPalette(palette);
}

void UpdateAvailableWindow::Paint(QPainter& g)
{
    // A frame one point outside the release notes, drawn also when they are
    // empty.
    const QRect viewer = htmlReleaseNotes()->geometry().translated(panUpdate()->pos());
    g.save();
    g.setPen(palette().color(QPalette::Dark));
    g.setBrush(Qt::NoBrush);
    g.drawRect(viewer.adjusted(-1, -1, 0, 0));
    g.restore();
}

void UpdateAvailableWindow::Closing()
{
    CancelDownload(QString());
}

void UpdateAvailableWindow::ShowUpdateReleaseNotes()
{
    panUpdate()->setMinimumHeight(kMinimumHeight);
    SetHeight(kMinimumHeight);
    update();
}
