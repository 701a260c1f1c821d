/*
 * Brings user toggles and program assignments together in ValueChanged.
 */
#include "controls/CheckboxBVK.h"

CheckboxBVK::CheckboxBVK(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, &CheckboxBVK::ValueChanged);
}

void CheckboxBVK::SetValue(bool value)
{
    {
        // Keeps toggled from raising ValueChanged a second time when the value differs.
        const QSignalBlocker blocker(this);
        setChecked(value);
    }
    emit ValueChanged();
}
