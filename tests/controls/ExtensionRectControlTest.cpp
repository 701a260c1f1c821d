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

class wndAbout : public QWidget {
    Q_OBJECT
};

TEST(ControlClassMatches, OwnAndBaseClassNamesInAnyCase)
{
    QPushButton button;
    EXPECT_TRUE(ControlClassMatchesBVK(&button, QStringLiteral("QPushButton")));
    EXPECT_TRUE(ControlClassMatchesBVK(&button, QStringLiteral("qabstractbutton")));
    EXPECT_TRUE(ControlClassMatchesBVK(&button, QStringLiteral("QWIDGET")));
    EXPECT_TRUE(ControlClassMatchesBVK(&button, QStringLiteral("QObject")));
    EXPECT_FALSE(ControlClassMatchesBVK(&button, QStringLiteral("QLabel")));
    EXPECT_FALSE(ControlClassMatchesBVK(&button, QString()));
    EXPECT_THROW(ControlClassMatchesBVK(nullptr, QStringLiteral("QObject")), NilObjectException);
}

TEST(BestHeight, OneLineWhenItFitsElseWrapped)
{
    QLabel label;
    QFont font = label.font();
    font.setPointSizeF(13);
    label.setFont(font);
    const QFontMetricsF metrics(font);
    const int oneLine = static_cast<int>(std::trunc(metrics.height()));

    label.setText(QStringLiteral("Short"));
    label.resize(400, 5);
    EXPECT_EQ(GetBestHeightBVK(&label), oneLine);

    label.setText(QString());
    EXPECT_EQ(GetBestHeightBVK(&label), oneLine); // the font's own line

    label.setText(QStringLiteral("several words that cannot fit on one line of a narrow label"));
    label.resize(60, 500);
    const int wrapped = GetBestHeightBVK(&label);
    EXPECT_GT(wrapped, 2 * oneLine);
    EXPECT_EQ(wrapped, static_cast<int>(std::trunc(
                           metrics.boundingRect(QRectF(0, 0, 60, 999999), Qt::TextWordWrap, label.text()).height())));

    EXPECT_THROW(GetBestHeightBVK(nullptr), NilObjectException);
}

TEST(PathToControl, WindowClassThenEnclosingNames)
{
    wndAbout window;
    auto* version = new QLabel(&window);
    version->setObjectName(QStringLiteral("lblAppVersion"));
    EXPECT_EQ(PathToControlBVK(version), "wndAbout.lblAppVersion");

    auto* group = new QGroupBox(&window);
    group->setObjectName(QStringLiteral("grpOptions"));
    auto* inner = new QPushButton(group);
    inner->setObjectName(QStringLiteral("btnApply"));
    EXPECT_EQ(PathToControlBVK(inner), "wndAbout.grpOptions.btnApply");

    EXPECT_EQ(PathToControlBVK(nullptr), "");
    EXPECT_EQ(PathToControlBVK(&window), "");
}

TEST(PathToControl, UnnamedHoldersArePassedOver)
{
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* label = new QLabel(central);
    label->setObjectName(QStringLiteral("lblTitle"));
    EXPECT_EQ(PathToControlBVK(label), "QMainWindow.lblTitle");
}

} // namespace

#include "ExtensionRectControlTest.moc"
