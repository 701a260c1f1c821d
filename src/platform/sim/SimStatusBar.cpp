#include "platform/sim/SimStatusBar.h"

namespace Platform::Sim {

// Outlives the bar when items do: a test may install a new bar while the
// status menu still holds an item of the old one.
struct SimStatusBar::Shared {
    QList<SimStatusBarItem*> Items;
};

SimStatusBar::SimStatusBar()
    : mShared(std::make_shared<Shared>())
{
}

SimStatusBar::~SimStatusBar() = default;

std::unique_ptr<StatusBarItem> SimStatusBar::CreateItem(const QIcon& image, QString& error)
{
    if (!mRefusal.isEmpty()) {
        error = mRefusal;
        return nullptr;
    }
    return std::make_unique<SimStatusBarItem>(mShared, image);
}

QList<SimStatusBarItem*> SimStatusBar::Items() const
{
    return mShared->Items;
}

SimStatusBarItem::SimStatusBarItem(std::shared_ptr<SimStatusBar::Shared> shared, const QIcon& image)
    : mShared(std::move(shared))
    , mImage(image)
{
    mShared->Items.append(this);
}

SimStatusBarItem::~SimStatusBarItem()
{
    mShared->Items.removeAll(this);
}

} // namespace Platform::Sim
