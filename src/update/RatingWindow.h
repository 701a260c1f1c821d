#pragma once

#include "windows/WindowBase.h"

#include <QDateTime>

class PushButton;
class ApplicationIconCanvas;
class QLabel;

// The rating prompt: the program's icon, an invitation, the days of use and
// the buttons Rate, Not Now and Don't Ask Again. ProgramServices::AskToRate
// decides when it is due, builds it and shows it; the window only records
// the answer. Return presses Rate, Escape Not Now.
class RatingWindow : public WindowBase {
    Q_OBJECT
public:
    explicit RatingWindow(QWidget* parent = nullptr);

    // Whole days between the two moments as their clocks read them, each in
    // its own zone: a change to or from daylight-saving time in between
    // shifts nothing, and a part day is dropped.
    static qint64 DaysOfUse(const QDateTime& now, const QDateTime& firstUse);
    // The maker's review page for the product.
    static QUrl ReviewPageURL();

    // ---- Controls, looked up by name --------------------------------------
    ApplicationIconCanvas* cvsAppIcon() const;
    QLabel* lblBigInfo() const;
    QLabel* lblSmallInfo() const;
    PushButton* btnRate() const;
    PushButton* btnNotNow() const;
    PushButton* btnDontAskAgain() const;

    // ---- Control events -----------------------------------------------------
    void btnRate_Pressed();
    void btnNotNow_Pressed();
    void btnDontAskAgain_Pressed();

protected:
    void Opening() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
};
