#pragma once

#include <QToolButton>
#include <QVariant>

// One segment of a SegmentedButton: a momentary button whose Tag names
// it for the owner (always text for segments the row made).
class Segment : public QToolButton {
    Q_OBJECT
public:
    explicit Segment(QWidget* parent = nullptr);

    QVariant Tag;
    QString TagText() const { return Tag.toString(); }
};
