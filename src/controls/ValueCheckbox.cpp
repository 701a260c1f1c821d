/*
 * Routes clicks and changes by code into one ValueChanged signal. Setters pause the box's own
 * signal, set the state and then emit themselves.
 */
#include "controls/ValueCheckbox.h"

#include <utility>

namespace {

// Puts the remembered value back on every way out, so a handler that throws
// cannot leave the box deaf to later clicks.
class PauseScope {
public:
    explicit PauseScope(bool& paused)
        : mPaused(paused)
        , mRemembered(std::exchange(paused, true))
    {
    }
    ~PauseScope() { mPaused = mRemembered; }
    PauseScope(const PauseScope&) = delete;
    PauseScope& operator=(const PauseScope&) = delete;

private:
    bool& mPaused;
    bool mRemembered;
};

} // namespace

ValueCheckbox::ValueCheckbox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, &ValueCheckbox::BoxStateChanged);
}

void ValueCheckbox::BoxStateChanged()
{
    if (!ActionPaused) {
        emit ValueChanged();
    }
}

void ValueCheckbox::nextCheckState()
{
    // Unchecked and mixed both go to checked; only checked goes to unchecked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

int ValueCheckbox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void ValueCheckbox::SetValue(bool value)
{
    ChangeByCode(value ? Qt::Checked : Qt::Unchecked);
}

void ValueCheckbox::SetState(int state)
{
    // Numbers other than 1 and 2, such as -1 or 7, uncheck the box.
    ChangeByCode(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void ValueCheckbox::SetIndeterminate()
{
    ChangeByCode(Qt::PartiallyChecked);
}

void ValueCheckbox::ChangeByCode(Qt::CheckState state)
{
    // Restores the earlier value rather than false, so an owner's own pause survives, as does the
    // outer one when a handler calls a setter.
    const PauseScope pause(ActionPaused);
    setCheckState(state);
    // Emitted even when the state was already the same, where setCheckState stays silent.
    emit ValueChanged();
}
