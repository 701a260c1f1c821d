#pragma once

#include <QFrame>

class QLineEdit;
class QTextEdit;

// A small bar over the top of a text area for Find, Find Next and Find
// Previous: a search field and two arrows. Return finds the next match,
// Shift+Return the previous one, Escape closes the bar. Searches ignore
// letter case and wrap around the text.
class TextFindBar : public QFrame {
    Q_OBJECT
public:
    explicit TextFindBar(QTextEdit* area);

    QString FindText() const;
    void SetFindText(const QString& text);
    // Shows the bar with its text selected and the keyboard in it.
    void ShowBar();
    // Selects the next (or previous) match in the area; false when none.
    bool FindAgain(bool backwards);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QTextEdit* mArea;
    QLineEdit* mField;
};
