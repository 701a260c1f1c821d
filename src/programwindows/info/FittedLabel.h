#pragma once

#include "controls/PlainTextLabel.h"

// A plain label that asks a layout for exactly the height its text needs at
// the width it is given, measured as the window's height check measures it,
// so a laid-out label is never a pixel off what its content needs.
class FittedLabel : public PlainTextLabel {
    Q_OBJECT
public:
    explicit FittedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The height of the text at that width, wrapped at words when it is
    // wider.
    int TextHeightAt(int width) const;
};
