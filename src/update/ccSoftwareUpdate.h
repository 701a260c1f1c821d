#pragma once

#include "windows/ContainerBVK.h"

class ApplicationButtonBVK;
class ApplicationLabelBVK;
class ApplicationSeparatorBVK;
class CheckboxBVK;
class QProgressBar;

// The Updates page of the Preferences window: what the update check does,
// the check-at-launch box, "Check Now", and the outcome and date of the last
// check, or the progress of a check under way. Every live pane is told of
// every check through CoreWhiteLabel::SoftwareUpdateProgress.
class ccSoftwareUpdate : public ContainerBVK {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 481;
    static constexpr int kDesignHeight = 218;
    static constexpr int kOpenedHeight = 215;

    explicit ccSoftwareUpdate(QWidget* parent = nullptr);
    ~ccSoftwareUpdate() override;

    // ---- Controls, looked up by name --------------------------------------
    ApplicationLabelBVK* lblDescription() const;
    CheckboxBVK* chkSUCheckAtStartup() const;
    ApplicationButtonBVK* btnUpdateCheck() const;
    ApplicationSeparatorBVK* Separator1() const;
    // The caption set has one member, index 1.
    ApplicationLabelBVK* lblBigInfo(int index) const;
    ApplicationLabelBVK* lblSoftwareUpdateBigStatus() const;
    QProgressBar* progUpdates() const;
    ApplicationLabelBVK* lblSoftwareUpdateSmallStatus() const;

    void chkSUCheckAtStartup_ValueChanged();
    void btnUpdateCheck_Pressed();

    // Fills the controls from the stored settings; run when the pane opens.
    void LoadSettings();
    // Shows one progress report, or with checking false the stored outcome.
    void UpdateFromStatus(int value, int maximum, bool checking, const QString& message);

protected:
    void Opening() override;
    void Resizing() override;
    void Resized() override;

private:
    void CreateControls();
    void ApplyLayout();

    bool assigning_values = false;
};
