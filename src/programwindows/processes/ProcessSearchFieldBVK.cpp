#include "programwindows/processes/ProcessSearchFieldBVK.h"

#include <QToolButton>

ProcessSearchFieldBVK::ProcessSearchFieldBVK(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    setAccessibleName(QStringLiteral("Search processes"));
    // The field's own clear button has no words of its own.
    for (QToolButton* clear : findChildren<QToolButton*>()) {
        clear->setAccessibleName(QStringLiteral("Clear search"));
    }
    connect(this, &QLineEdit::textChanged, this, [this] { emit TextChanged(); });
}
