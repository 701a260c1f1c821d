#pragma once

#include <QCheckBox>

// A checkbox whose value can be assigned: every assignment raises
// ValueChanged exactly once, as does every change the user makes.
class CheckboxBVK : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckboxBVK(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void SetValue(bool value);

signals:
    void ValueChanged();
};
