#include "update/LabelHeightFit.h"

#include "controls/ExtensionRectControl.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

LabelHeightFit::LabelHeightFit(QLabel* label)
    : QObject(label)
{
    label->installEventFilter(this);
}

void LabelHeightFit::Follow(QLabel* label)
{
    new LabelHeightFit(label);
    Fit(label);
}

void LabelHeightFit::Fit(QLabel* label)
{
    // Before a layout has given it a width, its own size hint stands.
    if (!label->testAttribute(Qt::WA_Resized)) {
        return;
    }
    const int height = ExtensionRectControl::GetBestHeight(label);
    if (label->minimumHeight() != height || label->maximumHeight() != height) {
        label->setFixedHeight(height);
    }
}

bool LabelHeightFit::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Only a new width changes what the text needs; a new height is ours.
        if (resize->size().width() != resize->oldSize().width()) {
            Fit(label);
        }
    } else if (label && event->type() == QEvent::FontChange) {
        Fit(label);
    }
    return QObject::eventFilter(watched, event);
}
