#pragma once

#include "core/PreferenceKeys.h"
#include "windows/WindowBase.h"

class PushButton;
class HtmlViewer;
class QFrame;
class QLabel;
class QUrl;

// One notice from the maker's web site: a red heading, the notice's HTML in
// a framed viewer, and the buttons Ignore, Remind Later and Done. The
// web-notice check builds it, sets ThisUUID and the page, and shows it.
// Whatever closes the window records the notice as acknowledged, so it
// never comes back; Ignore records it as ignored as well.
class WebNoticeWindow : public WindowBase {
    Q_OBJECT
public:
    explicit WebNoticeWindow(QWidget* parent = nullptr);

    // True while the opener fills the window in.
    bool assigning_values = false;
    // The notice shown.
    qint64 ThisUUID = 0;

    // ---- Controls, looked up by name --------------------------------------
    PushButton* btnDone() const;
    PushButton* btnRemindMeLater() const;
    PushButton* btnIgnore() const;
    QLabel* lblBigInfo() const;
    QFrame* Rectangle1() const;
    HtmlViewer* htmlMessage() const;

    // ---- Control events -----------------------------------------------------
    void btnDone_Pressed();
    void btnRemindMeLater_Pressed();
    void btnIgnore_Pressed();
    // A page's request for a window of its own: none is given, so nothing
    // opens and no browser starts.
    HtmlViewer* htmlMessage_NewWindow(HtmlViewer* viewer, const QUrl& url);

    // Appends the identifier to the list stored under the key, unless it
    // holds it already; then nothing is written.
    static void AppendNotice(const PreferenceKeys::TextKey& key, qint64 identifier);

protected:
    void Opening() override;
    void Closing() override;

private:
    void CreateControls();
};
