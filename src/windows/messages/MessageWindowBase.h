#pragma once

#include "windows/WindowBase.h"

class MessagePane;

// The one build shared by the three message windows: an empty title, no
// minimise or maximise button, a size the user cannot change, and one message
// pane filling the window's content. The kinds differ in window type and
// close button.
class MessageWindowBase : public WindowBase {
    Q_OBJECT
public:
    static constexpr int kMinimumSize = 64;
    static constexpr int kMaximumSize = 32000;

    // The window's pane, the control named "ctnMsgBox".
    MessagePane* ctnMsgBox() const;

    // Sets the height of the window's content, which the pane fills; the
    // width stays at its design value.
    void SetMessageHeight(int height);

    // Centres the window on the screen that holds the reference window (the
    // active window, else the primary screen, when there is none).
    void CentreOnScreenOf(const QWidget* reference);

    // Attaches the window to the top of its parent, centred across it.
    void PlaceWindowModalOver(const QWidget* parent);

protected:
    MessageWindowBase(int type, bool hasCloseButton);

    void Opening() override;

private:
    void Layout(int type, bool hasCloseButton);
    void CreateControls();
    void CreateControls0();
    int MenuBarHeight() const;

    int mContentHeight = 0;
};
