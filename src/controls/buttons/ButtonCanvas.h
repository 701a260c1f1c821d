#pragma once

#include "controls/Canvas.h"

#include <QString>

// A canvas drawn as a button: a caption, repainting at once when it changes,
// and Return, Enter and Space pushing it.
class ButtonCanvas : public Canvas {
    Q_OBJECT
public:
    explicit ButtonCanvas(QWidget* parent = nullptr, const QString& caption = QString());

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);

    virtual void Push() = 0;

protected:
    // Whether the keys push the button now.
    virtual bool PushesOnKeys() const { return true; }
    void keyPressEvent(QKeyEvent* event) override;

    QString mCaption;
};
