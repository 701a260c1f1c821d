#pragma once

#include "platform/Appearance.h"

#include <QObject>

namespace Platform::Linux {

// Light or dark as the application palette shows it: dark when the window
// colour is darker than its text. Theme and palette changes are watched on
// the application object, and only a switch between the two is reported.
class PaletteAppearance final : public QObject, public Appearance {
public:
    PaletteAppearance() = default;
    ~PaletteAppearance() override;

    bool IsDark() const override;
    void Watch(std::function<void()> changed) override;
    void Stop() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();

    std::function<void()> mChanged;
    bool mWatching = false;
    bool mCheckPending = false;
    bool mLastDark = false;
};

} // namespace Platform::Linux
