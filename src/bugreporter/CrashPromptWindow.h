#pragma once

#include "files/FileReference.h"
#include "windows/WindowBase.h"

class ApplicationIconCanvas;
class QLabel;
class QPushButton;
class TextAreaUndo;

// "Report Crash": shown at the start after a crashed run, with the crash log
// that run saved and the choice to report it, ignore it or see the debug log.
class CrashPromptWindow final : public WindowBase {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxShownCharacters = 2000000;

    explicit CrashPromptWindow(QWidget* parent = nullptr);

    // When the last run crashed: clears the crashed flag and the reference
    // first, so a crash while the prompt fills cannot bring it back at every
    // start, then fills and shows the prompt. Null when the run did not crash.
    static CrashPromptWindow* ShowAfterCrashedRun();

    // Fills the labels and the crash-log area from the referenced file, or a
    // sentence that says why it cannot be shown.
    void ConfigureControls(const FileReference::Ptr& lastCrashReport);

    ApplicationIconCanvas* cvsAppIcon() const { return mIcon; }
    QLabel* lblBigInfo() const { return mBigInfo; }
    QLabel* lblSmallInfo() const { return mSmallInfo; }
    QPushButton* btnReport() const { return mReport; }
    QPushButton* btnIgnore() const { return mIgnore; }
    QPushButton* btnShowDebugLog() const { return mShowDebugLog; }
    TextAreaUndo* txtCrashLog() const { return mCrashLog; }

    void btnReport_Pressed();
    void btnIgnore_Pressed();
    void btnShowDebugLog_Pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    QString CrashLogText(const FileReference::Ptr& lastCrashReport) const;

    ApplicationIconCanvas* mIcon = nullptr;
    QLabel* mBigInfo = nullptr;
    QLabel* mSmallInfo = nullptr;
    QPushButton* mReport = nullptr;
    QPushButton* mIgnore = nullptr;
    QPushButton* mShowDebugLog = nullptr;
    TextAreaUndo* mCrashLog = nullptr;
};
