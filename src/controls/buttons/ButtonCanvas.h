#pragma once

#include "controls/Canvas.h"

#include <QString>

class QFont;

// A canvas drawn as a button: a caption with its text style, each setter
// repainting at once, and Return, Enter and Space pushing it.
class ButtonCanvas : public Canvas {
    Q_OBJECT
public:
    explicit ButtonCanvas(QWidget* parent = nullptr, const QString& caption = QString());

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool bold);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool italic);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool underline);

    virtual void Push() = 0;

protected:
    // Whether the keys push the button now.
    virtual bool PushesOnKeys() const { return true; }
    void keyPressEvent(QKeyEvent* event) override;
    // Switches the caption's styles on as asked, never off.
    void ApplyTextStyle(QFont& font) const;

    QString mCaption;
    bool mTextBold = false;
    bool mTextItalic = false;
    bool mTextUnderline = false;
};
