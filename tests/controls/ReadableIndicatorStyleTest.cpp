// Check boxes and radio buttons, drawn by a real widget in Fusion: in a dark
// palette their indicator's outline stands out from the window; in a light
// one the drawing is Fusion's own.
#include "controls/ReadableIndicatorStyle.h"
#include "foundation/ReadablePalette.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The colours of dark desktop themes: window and fields alike (as the dark
// desktop of the end-to-end run gives them), and darker fields.
QPalette IndicatorDarkPalette(const QColor& window, const QColor& base)
{
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(230, 232, 234));
    }
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    return palette;
}

struct IndicatorShot {
    QImage Image;
    QRect Rect;
};

IndicatorShot RenderIndicator(QAbstractButton& button, QStyle* style, const QPalette& palette)
{
    button.setStyle(style);
    button.setPalette(palette);
    button.resize(button.sizeHint());
    QStyleOptionButton option;
    option.initFrom(&button);
    const bool box = qobject_cast<QCheckBox*>(&button) != nullptr;
    const QRect rect = style->subElementRect(box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                             &option, &button);
    return {button.grab().toImage(), rect};
}

// The strongest contrast against the window along the indicator's middle
// row, over its left edge: the outline's, as the field inside is the
// window's colour too.
double IndicatorOutlineContrast(const IndicatorShot& indicator, const QColor& window)
{
    double strongest = 1.0;
    const int y = indicator.Rect.center().y();
    for (int x = indicator.Rect.left(); x <= indicator.Rect.left() + 3; ++x) {
        strongest = std::max(strongest, ReadablePalette::Contrast(indicator.Image.pixelColor(x, y), window));
    }
    return strongest;
}

std::unique_ptr<QAbstractButton> IndicatorButton(bool box)
{
    if (box) {
        return std::make_unique<QCheckBox>(QStringLiteral("Show All Processes"));
    }
    return std::make_unique<QRadioButton>(QStringLiteral("Show All Processes"));
}

} // namespace

TEST(ReadableIndicatorStyle, OutlinesStandOutInADarkPaletteAndLightOnesStayFusions)
{
    ReadableIndicatorStyle readable(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = fusion->standardPalette();
    const QPalette darks[] = {IndicatorDarkPalette(QColor(42, 46, 50), QColor(42, 46, 50)),
                              IndicatorDarkPalette(QColor(0x2b, 0x2b, 0x2b), QColor(0x1e, 0x1e, 0x1e))};
    for (const bool box : {true, false}) {
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(std::string(box ? "check box" : "radio button") + (checked ? ", checked" : ""));
            const auto button = IndicatorButton(box);
            button->setChecked(checked);
            EXPECT_EQ(RenderIndicator(*button, &readable, light).Image,
                      RenderIndicator(*button, fusion.get(), light).Image);

            // The same button, after the palette turned dark.
            for (const QPalette& dark : darks) {
                const IndicatorShot shown = RenderIndicator(*button, &readable, dark);
                const QColor window = dark.color(QPalette::Window);
                EXPECT_GE(IndicatorOutlineContrast(shown, window), 3.0) << window.name().toStdString();
                // Inside the outline, the check mark and the field are Fusion's.
                const IndicatorShot before = RenderIndicator(*button, fusion.get(), dark);
                const QRect inside = shown.Rect.adjusted(3, 3, -3, -3);
                EXPECT_EQ(shown.Image.copy(inside), before.Image.copy(inside)) << window.name().toStdString();
            }
        }
    }
}

// The keyboard's focus keeps Fusion's highlighted outline.
TEST(ReadableIndicatorStyle, KeyboardFocusKeepsTheHighlight)
{
    ReadableIndicatorStyle readable(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionButton option;
    option.palette = IndicatorDarkPalette(QColor(42, 46, 50), QColor(42, 46, 50));
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    for (const QStyle::PrimitiveElement element : {QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton}) {
        QImage shown(16, 16, QImage::Format_ARGB32_Premultiplied);
        QImage before = shown;
        shown.fill(Qt::transparent);
        before.fill(Qt::transparent);
        QPainter onShown(&shown);
        readable.drawPrimitive(element, &option, &onShown);
        onShown.end();
        QPainter onBefore(&before);
        fusion->drawPrimitive(element, &option, &onBefore);
        onBefore.end();
        EXPECT_EQ(shown, before) << element;
    }
}
