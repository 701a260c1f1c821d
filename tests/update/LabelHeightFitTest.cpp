// A label in a layout kept as high as the control check says its text needs,
// as the layout's width changes.
#include "support/AppFixture.h"

#include "controls/ExtensionRectControl.h"
#include "update/LabelHeightFit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

class LabelHeightFitTest : public TestSupport::AppFixture {};

TEST_F(LabelHeightFitTest, EveryWidthGivesTheHeightTheTextNeeds)
{
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    auto* line = new QLabel(QStringLiteral("Subject:"));
    auto* wrapped = new QLabel(QStringLiteral("Providing as much information as possible can help dramatically "
                                              "reduce the time required to isolate and fix bugs."));
    wrapped->setWordWrap(true);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    column->addWidget(line);
    column->addWidget(wrapped);
    // The stretch takes the height left over in the 400 pixel holder, so the labels are not pulled
    // taller than they need.
    column->addStretch(1);
    LabelHeightFit::Follow(line);
    LabelHeightFit::Follow(wrapped);
    holder.show();

    QList<int> heights;
    // The last width repeats the first, which shows that a label grown for 160 pixels also shrinks
    // back.
    for (const int width : {600, 300, 160, 600}) {
        holder.resize(width, 400);
        // Layout work is done through posted events, so the heights are read after those have run.
        QCoreApplication::processEvents();
        for (QLabel* label : {line, wrapped}) {
            EXPECT_EQ(label->height(), ExtensionRectControl::GetBestHeight(label)) << width;
        }
        heights.append(wrapped->height());
    }
    EXPECT_LT(heights.at(0), heights.at(2)) << "a narrower label takes more lines";
    EXPECT_EQ(heights.at(0), heights.at(3));

    wrapped->setText(QStringLiteral("Short."));
    // The width stays the same here, so the new text is fitted by an explicit call.
    LabelHeightFit::Fit(wrapped);
    EXPECT_EQ(wrapped->height(), ExtensionRectControl::GetBestHeight(wrapped));
}

} // namespace
