/*
 * Keeps the list of Updates panes and carries progress reports and the periodic-check setting to
 * them. The panes enter and leave the list themselves, from their constructor and destructor.
 */
#include "controls/ValueCheckbox.h"
#include "update/ProductWeb.h"
#include "update/SoftwareUpdatePane.h"
#include "windows/WindowBase.h"

namespace {

QList<QPointer<SoftwareUpdatePane>> gUpdateGUIs;

} // namespace

namespace ProductWeb {

const QList<QPointer<SoftwareUpdatePane>>& xUpdateGUIs()
{
    return gUpdateGUIs;
}

void RegisterUpdateGUI(SoftwareUpdatePane* pane)
{
    gUpdateGUIs.append(QPointer<SoftwareUpdatePane>(pane));
}

void UnregisterUpdateGUI(SoftwareUpdatePane* pane)
{
    // Dead entries go along with the pane's own. Counting down means a removal moves just the
    // entries already looked at.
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
        // A copy, not a reference into the list, as the list can change while the pane updates.
        QPointer<SoftwareUpdatePane> pane = gUpdateGUIs[i];
        if (!pane) {
            gUpdateGUIs.removeAt(i);
            continue;
        }
        pane->UpdateFromStatus(value, maximum, checking, message);
    }
}

void SoftwareUpdateRefreshAutoCheckGUI(bool value)
{
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        if (!window->inherits("PreferencesWindow")) {
            continue;
        }
        if (auto* pane = window->findChild<SoftwareUpdatePane*>(QStringLiteral("SoftwareUpdatePane1"))) {
            pane->chkSUCheckAtStartup()->SetValue(value);
        }
        // The search ends at the first Preferences window, also when that window has no Updates
        // pane.
        return;
    }
}

} // namespace ProductWeb
