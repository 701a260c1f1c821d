/*
 * Checks helpers that read facts from a live widget: whether a class name matches its inheritance
 * chain, how tall its text needs to be, and the dotted path from its window down to it. The
 * widgets are never shown; the tests set the text, font, size, parents and object names that the
 * results depend on.
 */
#include "controls/ExtensionRectControl.h"
#include "foundation/NilObjectException.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ExtensionRectControl;

// Q_OBJECT gives the class its own meta-object, and with it the name "AboutWindow" that the path
// starts with; without it the meta-object would report QWidget. The moc file included at the end
// supplies the code.
class AboutWindow : public QWidget {
    Q_OBJECT
};

TEST(ControlClassMatches, OwnAndBaseClassNamesInAnyCase)
{
    QPushButton button;
    EXPECT_TRUE(ControlClassMatches(&button, QStringLiteral("QPushButton")));
    EXPECT_TRUE(ControlClassMatches(&button, QStringLiteral("qabstractbutton")));
    EXPECT_TRUE(ControlClassMatches(&button, QStringLiteral("QWIDGET")));
    EXPECT_TRUE(ControlClassMatches(&button, QStringLiteral("QObject")));
    EXPECT_FALSE(ControlClassMatches(&button, QStringLiteral("QLabel")));
    EXPECT_FALSE(ControlClassMatches(&button, QString()));
    EXPECT_THROW(ControlClassMatches(nullptr, QStringLiteral("QObject")), NilObjectException);
}

TEST(BestHeight, OneLineWhenItFitsElseWrapped)
{
    QLabel label;
    QFont font = label.font();
    font.setPointSizeF(13);
    label.setFont(font);
    const QFontMetricsF metrics(font);
    // The height is cut, not rounded, so a font height of 20.8 counts as 20.
    const int oneLine = static_cast<int>(std::trunc(metrics.height()));

    label.setText(QStringLiteral("Short"));
    // A height of 5 is less than the line needs, which shows that the answer comes from the text
    // and width and not from the current height.
    label.resize(400, 5);
    EXPECT_EQ(GetBestHeight(&label), oneLine);

    label.setText(QString());
    EXPECT_EQ(GetBestHeight(&label), oneLine); // the font's own line

    label.setText(QStringLiteral("several words that cannot fit on one line of a narrow label"));
    label.resize(60, 500);
    const int wrapped = GetBestHeight(&label);
    EXPECT_GT(wrapped, 2 * oneLine);
    // The width is the label's own 60, while 999999 leaves the wrapped text practically unlimited
    // room downwards.
    EXPECT_EQ(wrapped, static_cast<int>(std::trunc(
                           metrics.boundingRect(QRectF(0, 0, 60, 999999), Qt::TextWordWrap, label.text()).height())));

    EXPECT_THROW(GetBestHeight(nullptr), NilObjectException);
}

TEST(PathToControl, WindowClassThenEnclosingNames)
{
    AboutWindow window;
    auto* version = new QLabel(&window);
    version->setObjectName(QStringLiteral("lblAppVersion"));
    EXPECT_EQ(PathToControl(version), "AboutWindow.lblAppVersion");

    auto* group = new QGroupBox(&window);
    group->setObjectName(QStringLiteral("grpOptions"));
    auto* inner = new QPushButton(group);
    inner->setObjectName(QStringLiteral("btnApply"));
    EXPECT_EQ(PathToControl(inner), "AboutWindow.grpOptions.btnApply");

    EXPECT_EQ(PathToControl(nullptr), "");
    // The window itself has no path: the result is empty, not its class name.
    EXPECT_EQ(PathToControl(&window), "");
}

TEST(PathToControl, UnnamedHoldersArePassedOver)
{
    // The central widget has no object name and adds no segment, so the path has no empty part
    // between two dots.
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* label = new QLabel(central);
    label->setObjectName(QStringLiteral("lblTitle"));
    EXPECT_EQ(PathToControl(label), "QMainWindow.lblTitle");
}

} // namespace

#include "ExtensionRectControlTest.moc"
