#pragma once

#include <QCheckBox>
#include <QVariant>

// A checkbox that tells its owner of every change exactly once: a click
// raises ValueChanged once, and so does every state set by code, from the
// setter itself and never a second time through the box's own signal.
// States: 0 unchecked, 1 checked, 2 mixed. Main thread only.
class ValueCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit ValueCheckbox(const QString& caption = QString(), QWidget* parent = nullptr);

    // True only when checked; mixed reads false.
    bool Value() const { return State() == 1; }
    void SetValue(bool value);

    int State() const;
    // The state is written as given.
    void SetState(int state);
    void SetIndeterminate();

    // While true, clicks do not reach the owner; changes by code still do.
    bool ActionPaused = false;
    // A free value for the owner.
    QVariant Tag;

signals:
    void ValueChanged();

protected:
    // A click on a mixed box checks it; the user never makes it mixed.
    void nextCheckState() override;

private:
    void ChangeByCode(Qt::CheckState state);
    void BoxStateChanged();
};
