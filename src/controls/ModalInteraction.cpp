/*
 * Answers from the toolkit's present state at each call and remembers nothing.
 */
#include "controls/ModalInteraction.h"

#include <QApplication>
#include <QWidget>

namespace ModalInteraction {

bool Active()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return true;
    }
    if (QApplication::activeModalWidget()) {
        return true;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A hidden dialog keeps its modality, so visibility has to be tested as well.
        if (window->isVisible() && window->windowModality() == Qt::WindowModal) {
            return true;
        }
    }
    return false;
}

} // namespace ModalInteraction
