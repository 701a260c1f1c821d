/*
 * Adjusts palette text colours until they contrast enough with their grounds, and keeps the
 * application's palette that way. Follow installs an event filter, whose Apply runs the current
 * palette through Readable and sets the result if it differs. Readable calls ReadableOn for each
 * pair of text and ground, and that measures with Contrast.
 */
#include "foundation/ReadablePalette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace ReadablePalette {

namespace {

constexpr double kReadable = 4.5;

double Luminance(const QColor& colour)
{
    // Turns the sRGB-encoded channel into linear light, since the weights below hold only for
    // linear values.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor Opaque(const QColor& colour, const QColor& ground)
{
    // A translucent text colour is seen over its ground.
    const double alpha = colour.alphaF();
    if (alpha >= 1.0) {
        return colour;
    }
    const QColor c = colour.toRgb();
    const QColor g = ground.toRgb();
    // Half-transparent black on white comes out as mid grey, 0.5 in each channel.
    return QColor::fromRgbF(float(c.redF() * alpha + g.redF() * (1 - alpha)),
                            float(c.greenF() * alpha + g.greenF() * (1 - alpha)),
                            float(c.blueF() * alpha + g.blueF() * (1 - alpha)));
}

// Watches the application for palette changes; one per process.
class PaletteWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object also sees events meant for other objects, so the
        // receiver is checked as well as the type.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
            Apply();
        }
        return QObject::eventFilter(watched, event);
    }

    static void Apply()
    {
        // Setting the palette raises the change again, while it is applied.
        static bool applying = false;
        if (applying) {
            return;
        }
        const QPalette current = QGuiApplication::palette();
        const QPalette readable = Readable(current);
        // Setting only a changed palette ends the cycle: one that is already readable raises no
        // further event.
        if (readable != current) {
            applying = true;
            QGuiApplication::setPalette(readable);
            applying = false;
        }
    }
};

} // namespace

double Contrast(const QColor& a, const QColor& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& ground, const QColor& otherGround)
{
    const QColor seen = Opaque(text, ground);
    const auto weakest = [&](const QColor& colour) {
        return std::min(Contrast(colour, ground), Contrast(colour, otherGround));
    };
    if (weakest(seen) >= kReadable) {
        // The original goes back with its alpha, so Readable sees no change; an adjusted colour is
        // opaque.
        return text;
    }
    // Away from the grounds: white on dark grounds, black on light ones.
    const double grounds = (Luminance(ground) + Luminance(otherGround)) / 2;
    // Near luminance 0.18 white and black contrast about equally: 1.05 / 0.23 is 4.57 and 0.23 /
    // 0.05 is 4.6.
    const QColor far = grounds < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = seen.toRgb();
    // Mid grey (0.5) on white has about 3.98:1. Step 1 gives 0.475 and 4.35, step 2 gives 0.45 and
    // 4.76, which is returned.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(from.redF() + (far.redF() - from.redF()) * t),
                                              float(from.greenF() + (far.greenF() - from.greenF()) * t),
                                              float(from.blueF() + (far.blueF() - from.blueF()) * t));
        if (weakest(mixed) >= kReadable) {
            return mixed;
        }
    }
    // Reached when no step passes on both grounds, which can happen when they differ widely in
    // brightness.
    return far;
}

QPalette Readable(const QPalette& palette)
{
    struct Pair {
        QPalette::ColorRole Text;
        QPalette::ColorRole Ground;
        QPalette::ColorRole OtherGround;
    };
    // Placeholder colours also serve the program's secondary labels, which
    // sit on the window.
    static constexpr Pair kPairs[] = {
        {.Text = QPalette::WindowText, .Ground = QPalette::Window, .OtherGround = QPalette::Window},
        {.Text = QPalette::Text, .Ground = QPalette::Base, .OtherGround = QPalette::AlternateBase},
        {.Text = QPalette::ButtonText, .Ground = QPalette::Button, .OtherGround = QPalette::Button},
        {.Text = QPalette::ToolTipText, .Ground = QPalette::ToolTipBase, .OtherGround = QPalette::ToolTipBase},
        {.Text = QPalette::PlaceholderText, .Ground = QPalette::Base, .OtherGround = QPalette::Window},
        {.Text = QPalette::Link, .Ground = QPalette::Base, .OtherGround = QPalette::Window},
    };
    QPalette readable = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const Pair& pair : kPairs) {
            const QColor text = palette.color(group, pair.Text);
            const QColor fixed = ReadableOn(text, palette.color(group, pair.Ground),
                                            palette.color(group, pair.OtherGround));
            if (fixed != text) {
                readable.setColor(group, pair.Text, fixed);
            }
        }
    }
    return readable;
}

void Follow()
{
    static PaletteWatch* watch = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application nothing is recorded, so a later call can still succeed; once the
    // watch exists, further calls do nothing.
    if (!application || watch) {
        return;
    }
    // The application is the parent and deletes the watch.
    watch = new PaletteWatch(application);
    application->installEventFilter(watch);
    // The palette already in place raises no event, so it is handled here.
    PaletteWatch::Apply();
}

} // namespace ReadablePalette
