#pragma once

#include "windows/WindowBase.h"

#include <QDate>

class ApplicationIconCanvas;
class QLabel;
class QPushButton;

// The About window: the program's icon, name, version, a line on what it
// does and the copyright notice with the current year, centred one under
// the other, and a Close button. Opened only by ProgramServices::ShowAboutWindow, one at a time;
// Escape, Ctrl+W, its Close button and the title bar's close it. It shows no menu bar and
// is never in the Window menu.
class AboutWindow : public WindowBase {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // "Version ^0" in the language (empty: the user's), looked up under
    // "AboutWindow.kLocal_Version"; the English text when there is no
    // translation.
    static QString kLocal_Version(const QString& language = QString());
    // The notice with every "[THIS_YEAR]" replaced by the year in four digits.
    static QString CopyrightText(const QString& notice, const QDate& today);

    // ---- Controls, looked up by name --------------------------------------
    ApplicationIconCanvas* cvsAppIcon() const;
    QLabel* lblAppName() const;
    QLabel* lblAppVersion() const;
    QLabel* lblAppInfo() const;
    QLabel* lblCopyright() const;
    // The default button; Escape closes the window too.
    QPushButton* btnClose() const;

protected:
    void Opening() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    // The name, version, description and notice with this year.
    void FillTexts();
};
