#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <optional>

namespace Platform::Linux {

// An icon made by a function at its first use: drawn, or asked for its
// pixmaps or sizes. A first opening of the tray menu lays out every pin's
// row but draws only those that fit on screen, so an icon never drawn costs
// no reading of its entry, no theme lookup and no decoding. Until then the
// icon counts as present and as large as asked (a menu measures each row's
// icon before it draws any); copies share what the first use made.
class DeferredIconEngine final : public QIconEngine {
public:
    using Maker = std::function<QIcon()>;

    explicit DeferredIconEngine(Maker make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Shared {
        Maker Make;
        std::optional<QIcon> Icon;
    };

    explicit DeferredIconEngine(std::shared_ptr<Shared> shared);
    const QIcon& Made();

    std::shared_ptr<Shared> mShared;
};

} // namespace Platform::Linux
