#pragma once

#include "windows/WindowBase.h"

#include <QRect>

class PushButton;
class ApplicationIconCanvas;
class PlainTextLabel;
class ValueCheckbox;
class HtmlViewer;
class QGroupBox;

// The update-available window: the offered version's release notes, the
// installed and required versions, the two update settings and the button
// that hands the download to the user's browser. The update check fills and
// shows it; it never downloads or installs anything itself.
class UpdateAvailableWindow : public WindowBase {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 750;
    static constexpr int kDesignHeight = 650;
    static constexpr int kMinimumWidth = 650;
    static constexpr int kMinimumHeight = 650;

    explicit UpdateAvailableWindow(QWidget* parent = nullptr);

    // ---- Filled by the update check ------------------------------------------
    QString DownloadURL;
    bool assigning_values = false;
    QString foundVersion;
    // The feed's requirement for macOS; nothing here is compared with it.
    QString RequiredSystemVersion;

    // ---- Controls, looked up by name --------------------------------------
    QWidget* panUpdate() const;
    ApplicationIconCanvas* cvsAppIcon() const;
    PlainTextLabel* lblMessage() const;
    PlainTextLabel* lblDetails() const;
    PlainTextLabel* lblWhatsNew() const;
    ValueCheckbox* chkUpdates() const;
    ValueCheckbox* chkDoNotRemind() const;
    PushButton* btnDownload() const;
    HtmlViewer* htmlReleaseNotes() const;
    PlainTextLabel* lblDownloadProgress() const;
    QGroupBox* GroupBox1() const;
    PlainTextLabel* lblInstalledVersion() const;
    PlainTextLabel* lblInstalledVersionLabel() const;
    QGroupBox* GroupBox2() const;
    PlainTextLabel* lblInstalledOSVersionLabel() const;
    PlainTextLabel* lblRequirementsLabel() const;
    PlainTextLabel* lblInstalledOSVersion() const;
    PlainTextLabel* lblRequirements() const;

    // ---- Control events -----------------------------------------------------
    void chkUpdates_ValueChanged();
    void chkUpdates_Opening();
    void chkDoNotRemind_ValueChanged();
    void btnDownload_Pressed();
    void lblInstalledVersion_Opening();
    void lblInstalledOSVersion_Opening();
    void lblRequirements_Opening();

    // The running system as the window names it: the distribution's own
    // name and version text, and the kernel.
    static QString InstalledSystemText();

protected:
    void Opening() override;
    void Paint(QPainter& g) override;
    void Closing() override;
    void Resized() override;

private:
    void CreateControls();
    void RegisterEditCommands();

    // The hand-off to the browser, and its reset.
    void BeginDownload(const QString& address);
    void CancelDownload(const QString& message);
    void ShowUpdateReleaseNotes();
    // Puts the Download button at its place for the caption and ends the
    // status line 12 points left of it.
    void PlaceDownloadButton(bool browser);
    // Ends the status line 12 points left of the button and gives it the
    // room its text needs.
    void FitStatusLine();

    // The status line's place as created.
    QRect mStatusLine;
};
