#pragma once

#include "windows/PaneBase.h"

class PushButton;
class PlainTextLabel;
class SeparatorLine;
class ValueCheckbox;
class QProgressBar;

// The Updates page of the Preferences window: what the update check does,
// the check-at-launch box, "Check Now", and the outcome and date of the last
// check, or the progress of a check under way. Every live pane is told of
// every check through ProductWeb::SoftwareUpdateProgress.
class SoftwareUpdatePane : public PaneBase {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 481;
    static constexpr int kDesignHeight = 218;
    static constexpr int kOpenedHeight = 215;

    explicit SoftwareUpdatePane(QWidget* parent = nullptr);
    ~SoftwareUpdatePane() override;

    // ---- Controls, looked up by name --------------------------------------
    PlainTextLabel* lblDescription() const;
    ValueCheckbox* chkSUCheckAtStartup() const;
    PushButton* btnUpdateCheck() const;
    SeparatorLine* Separator1() const;
    // The caption set has one member, index 1.
    PlainTextLabel* lblBigInfo(int index) const;
    PlainTextLabel* lblSoftwareUpdateBigStatus() const;
    QProgressBar* progUpdates() const;
    PlainTextLabel* lblSoftwareUpdateSmallStatus() const;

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
