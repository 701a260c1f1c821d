#pragma once

#include <QToolButton>
#include <QVariant>

// One segment of a SegmentedButtonBVK: a momentary button whose Tag names
// it for the owner (always text for segments the row made).
class SegmentBVK : public QToolButton {
    Q_OBJECT
public:
    explicit SegmentBVK(QWidget* parent = nullptr);

    QVariant Tag;
    QString TagText() const { return Tag.toString(); }
};
