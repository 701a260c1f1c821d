/*
 * Places the Info window's controls by hand for a given content width and height. LayoutControls
 * first adjusts which labels take the focus, then hands the content's size to LayoutControlsAt.
 * There the caption widths come first, because the left edge and width of the values depend on
 * them; the process rows, the header, the overview rows and the stopped message follow. A closing
 * pass corrects label heights, so it must run after the widths are final.
 */
#include "programwindows/info/ApplicationInfoWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/text/TextAreaUndo.h"
#include "programwindows/info/ApplicationInfoTexts.h"
#include "programwindows/info/FittedLabel.h"

#include <QApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void InfoPlace(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
}

// Keeps the control's present height, so a height set by the closing pass of LayoutControlsAt
// carries over into the next layout.
void InfoPlaceRow(QWidget* control, int left, int top, int width)
{
    control->setGeometry(left, top, width, control->height());
}

void InfoPlaceColumn(QWidget* control, int left, int width)
{
    control->setGeometry(left, control->y(), width, control->height());
}

} // namespace

void ApplicationInfoWindow::LayoutControls()
{
    // Every change of the texts is laid out here: a value takes the focus
    // only while it shows something.
    for (PlainTextLabel* label : mLabels) {
        if (label->textInteractionFlags() & Qt::TextSelectableByMouse) {
            label->setFocusPolicy(label->text().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
        }
    }
    LayoutControlsAt(mContent->width(), mContent->height());
}

void ApplicationInfoWindow::LayoutControlsAt(int W, int H)
{
    // Named lists rather than temporaries: the pointer array behind an initializer_list lives as
    // long as the list initialised from it, and both lists are walked again further down.
    const std::initializer_list<PlainTextLabel*> overviewCaptions = {lblVersionCaption(),      lblBuildCaption(),
                                                                     lblIdentifierCaption(),   lblLocationCaption(),
                                                                     lblMenuStateCaption(),    lblPIDCaption(),
                                                                     lblArchitectureCaption(), lblOpenedCaption(),
                                                                     lblProcessStateCaption()};
    const std::initializer_list<PlainTextLabel*> processCaptions = {lblNativePIDCaption(), lblNativeParentCaption(),
                                                                    lblNativeUserCaption(), lblNativeStartedCaption(),
                                                                    lblNativeExecutableCaption()};
    // Each column of captions as wide as its widest at a larger font; its
    // values move right and give up the width.
    const int C = CaptionColumnWidth(overviewCaptions, 88);
    const int nativeC = CaptionColumnWidth(processCaptions, 110);
    // 32 is the left margin and 12 the gap between caption and value. With W 520 and C 88 the
    // values start at 132 and are 356 wide, so they end at 488, again 32 from the right edge.
    const int valueLeft = 32 + C + 12;
    const int nativeLeft = 32 + nativeC + 12;
    // Floors and halves in floating point, truncated to whole points.
    const int V = static_cast<int>(std::max(320.0, W - 76.0 - C));
    // The floor of 260 takes over once W drops under 336 + nativeC, 446 for the least column of
    // 110; below that the values run into the right margin instead of shrinking.
    const int processValues = static_cast<int>(std::max(260.0, W - 76.0 - nativeC));

    InfoPlace(mInfoKind, 20, 88, W - 40, H - 108);
    for (PlainTextLabel* caption : processCaptions) {
        InfoPlaceColumn(caption, 32, nativeC);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    for (PlainTextLabel* value : {lblNativePID(), lblNativeParent(), lblNativeUser(), lblNativeStarted()}) {
        InfoPlaceColumn(value, nativeLeft, processValues);
    }
    // The sentence under the executable keeps two lines of room, and all of
    // its lines when it wraps to more: the executable's box gives them up.
    PlainTextLabel* detail = lblNativeDetail();
    const auto* fittedDetail = qobject_cast<const FittedLabel*>(detail);
    const int detailHeight = std::max(kNativeDetailRoom, fittedDetail ? fittedDetail->TextHeightAt(W - 64) : 0);
    const int executableTop = mExecutable->y();
    // 42 is the gap of 12 above the sentence plus 30 left below it. With H 500, a top of 240 and a
    // detail height of 34 the box gets 184, and the sentence runs from 436 to 470. When the floor
    // of 64 applies, the sentence ends lower.
    const int executableHeight = static_cast<int>(
        std::max(64.0, static_cast<double>(H - executableTop - 42 - detailHeight)));
    InfoPlace(mExecutable, nativeLeft, executableTop, processValues, executableHeight);
    InfoPlace(detail, detail->x(), executableTop + executableHeight + 12, W - 64, detailHeight);

    InfoPlace(mIcon, 20, 20, mIcon->width(), mIcon->height());
    InfoPlaceRow(mAppName, 80, 24, W - 100);
    InfoPlaceRow(mState, 80, 48, W - 100);
    InfoPlace(mDetails, 20, 88, W - 40, H - 108);

    for (PlainTextLabel* caption : overviewCaptions) {
        InfoPlaceColumn(caption, 32, C);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    for (PlainTextLabel* value : {lblVersion(), lblBuild(), lblIdentifier(), lblLocation(), lblMenuState(), lblPID(),
                                  lblArchitecture(), lblOpened(), lblProcessState()}) {
        InfoPlaceColumn(value, valueLeft, V);
    }
    const int rowTops[] = {132, 158, 184, 210};
    InfoPlaceRow(lblVersionCaption(), 32, rowTops[0], C);
    InfoPlaceRow(lblVersion(), valueLeft, rowTops[0], V);
    InfoPlaceRow(lblBuildCaption(), 32, rowTops[1], C);
    InfoPlaceRow(lblBuild(), valueLeft, rowTops[1], V);
    InfoPlaceRow(lblIdentifierCaption(), 32, rowTops[2], C);
    InfoPlaceRow(lblIdentifier(), valueLeft, rowTops[2], V);
    InfoPlaceRow(lblLocationCaption(), 32, rowTops[3], C);
    InfoPlaceRow(lblLocation(), valueLeft, rowTops[3], V);

    // Worked out before the menu row is placed, because a wrapped path pushes that row down: a
    // height of 51 puts it at 210 + 51 + 14 = 275.
    const int locationHeight = FittedLabelHeight(lblLocation(), V, 51);
    InfoPlace(lblLocation(), valueLeft, rowTops[3], V, locationHeight);
    const int menuTop = rowTops[3] + locationHeight + 14;
    InfoPlaceRow(lblMenuStateCaption(), 32, menuTop, C);
    InfoPlace(lblMenuState(), valueLeft, menuTop, V, FittedLabelHeight(lblMenuState(), V, 34));

    InfoPlace(mProcessState, 32, 126, W - 64, H - 146);
    InfoPlaceRow(lblPIDCaption(), 32, rowTops[0], C);
    InfoPlaceRow(lblPID(), valueLeft, rowTops[0], V);
    InfoPlaceRow(lblArchitectureCaption(), 32, rowTops[1], C);
    InfoPlaceRow(lblArchitecture(), valueLeft, rowTops[1], V);
    InfoPlaceRow(lblOpenedCaption(), 32, rowTops[2], C);
    InfoPlaceRow(lblOpened(), valueLeft, rowTops[2], V);
    InfoPlaceRow(lblProcessStateCaption(), 32, rowTops[3], C);
    InfoPlaceRow(lblProcessState(), valueLeft, rowTops[3], V);

    // Centres on the geometry mProcessState received just above, so that call has to come first.
    // With H 401 the control is 255 high from 126, and 126 + 127.5 - 30 truncates to 223.
    const int stoppedTop = static_cast<int>(mProcessState->y() + mProcessState->height() / 2.0 - 30);
    InfoPlaceRow(lblStoppedTitle(), 48, stoppedTop, W - 96);
    InfoPlaceRow(lblStoppedDetail(), 48, stoppedTop + 26, W - 96);

    // Each text as high as it needs within the room its row gives it: the
    // rows keep their places, and no label is taller than its content.
    std::vector<PlainTextLabel*> labels(mLabels, mLabels + kLabelCount);
    labels.push_back(mAppName);
    labels.push_back(mState);
    for (PlainTextLabel* label : labels) {
        if (const auto* fitted = qobject_cast<const FittedLabel*>(label)) {
            const int needed = fitted->TextHeightAt(label->width());
            // A label without word wrap takes the needed height whether larger or smaller; a
            // wrapping one is only made lower here, so long text does not grow over the row
            // beneath.
            if (needed != label->height() && (!label->wordWrap() || needed < label->height())) {
                label->resize(label->width(), needed);
            }
        }
    }
}

// Returns the larger of least and the widest caption, each measured in its own font and rounded up
// so that no fraction is cut: 97.3 gives 98.
int ApplicationInfoWindow::CaptionColumnWidth(std::initializer_list<PlainTextLabel*> captions, int least)
{
    int width = least;
    for (const PlainTextLabel* caption : captions) {
        const QFontMetricsF metrics(caption->font());
        width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(caption->text()))));
    }
    return width;
}

int ApplicationInfoWindow::FittedLabelHeight(const PlainTextLabel* label, int width, int maxHeight)
{
    const QString text = label ? label->text() : QString();
    if (text.isEmpty()) {
        return ApplicationInfoTexts::FittedHeight(true, 0, maxHeight);
    }
    // Measured in the system font at its own size, whatever the label's font,
    // wrapped at words as the label wraps.
    const QFontMetricsF metrics(QApplication::font());
    // The width is kept at 1 or more and the height is practically unlimited, so the rectangle
    // takes in all wrapped lines; fitting that into maxHeight is left to FittedHeight.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1, width), 1.0e6), Qt::TextWordWrap, text);
    return ApplicationInfoTexts::FittedHeight(false, bounds.height(), maxHeight);
}
