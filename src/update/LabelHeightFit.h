#pragma once

#include <QObject>

class QLabel;

// Keeps a label in a layout exactly as high as its text needs at the width
// the layout gives it: the height the windows' control check measures, which
// a label's own size hint (a whole line with leading) may pass by a pixel.
class LabelHeightFit : public QObject {
    Q_OBJECT
public:
    // Fits the label now and again whenever its width changes.
    static void Follow(QLabel* label);
    // Fits it once, after its text changed; nothing while no layout has
    // given it a width yet.
    static void Fit(QLabel* label);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LabelHeightFit(QLabel* label);
};
