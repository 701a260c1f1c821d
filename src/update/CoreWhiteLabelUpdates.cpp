#include "controls/CheckboxBVK.h"
#include "update/CoreWhiteLabelWeb.h"
#include "update/ccSoftwareUpdate.h"
#include "windows/WindowBVK.h"

namespace {

QList<QPointer<ccSoftwareUpdate>> gUpdateGUIs;

} // namespace

namespace CoreWhiteLabel {

const QList<QPointer<ccSoftwareUpdate>>& xUpdateGUIs()
{
    return gUpdateGUIs;
}

void RegisterUpdateGUI(ccSoftwareUpdate* pane)
{
    gUpdateGUIs.append(QPointer<ccSoftwareUpdate>(pane));
}

void UnregisterUpdateGUI(ccSoftwareUpdate* pane)
{
    for (qsizetype i = gUpdateGUIs.size() - 1; i >= 0; --i) {
        if (!gUpdateGUIs[i] || gUpdateGUIs[i].data() == pane) {
            gUpdateGUIs.removeAt(i);
        }
    }
}

void SoftwareUpdateProgress(int value, int maximum, bool checking, const QString& message)
{
    // Backwards, so removing a dead entry keeps the rest in place.
    for (qsizetype i = gUpdateGUIs.size() - 1; i >= 0; --i) {
        if (i >= gUpdateGUIs.size()) {
            continue; // a pane went during an earlier report
        }
        QPointer<ccSoftwareUpdate> pane = gUpdateGUIs[i];
        if (!pane) {
            gUpdateGUIs.removeAt(i);
            continue;
        }
        pane->UpdateFromStatus(value, maximum, checking, message);
    }
}

void SoftwareUpdateRefreshAutoCheckGUI(bool value)
{
    for (QWidget* window : WindowBVK::ApplicationWindows()) {
        if (!window->inherits("wndPreferences")) {
            continue;
        }
        if (auto* pane = window->findChild<ccSoftwareUpdate*>(QStringLiteral("ccSoftwareUpdate1"))) {
            pane->chkSUCheckAtStartup()->SetValue(value);
        }
        return;
    }
}

} // namespace CoreWhiteLabel
