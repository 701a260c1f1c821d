#include "platform/linux/widgets/DeferredIconEngine.h"

#include <QPainter>

#include <exception>
#include <utility>

namespace Platform::Linux {

DeferredIconEngine::DeferredIconEngine(Maker make)
    : mShared(std::make_shared<Shared>())
{
    mShared->Make = std::move(make);
}

DeferredIconEngine::DeferredIconEngine(std::shared_ptr<Shared> shared)
    : mShared(std::move(shared))
{
}

const QIcon& DeferredIconEngine::Made()
{
    if (!mShared->Icon) {
        // The maker's captures are let go once it has run. One that fails
        // leaves no icon: it is drawn in the middle of a paint.
        Maker make = std::exchange(mShared->Make, nullptr);
        try {
            mShared->Icon = make ? make() : QIcon();
        } catch (const std::exception&) {
            mShared->Icon = QIcon();
        }
    }
    return *mShared->Icon;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Made().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The size comes in device pixels; the icon asks in its own.
    const qreal ratio = scale > 0 ? scale : 1.0;
    return Made().pixmap((QSizeF(size) / ratio).toSize(), ratio, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A menu sizes every row before it draws any: the size asked is what an
    // application's icon has at menu sizes, and a row is taller than it.
    if (!mShared->Icon) {
        return size;
    }
    return mShared->Icon->actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Made().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return Made().name();
}

bool DeferredIconEngine::isNull()
{
    return mShared->Icon ? mShared->Icon->isNull() : false;
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(mShared);
}

} // namespace Platform::Linux
