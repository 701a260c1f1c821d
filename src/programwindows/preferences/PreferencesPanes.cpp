/*
 * Holds the table that ties pane numbers to toolbar identifiers and titles, and the arithmetic for
 * choosing a pane and placing its rows. The functions keep no state and touch no widgets, so
 * results depend on the arguments alone. Unknown panes or identifiers give an empty string or -1,
 * while the clamping functions turn bad input into a usable value.
 */
#include "programwindows/preferences/PreferencesPanes.h"

#include <algorithm>
#include <cmath>

namespace PreferencesPanes {

namespace {

struct PaneName {
    int Pane;
    const char* Identifier;
    const char* Title;
};

// Rows are found by searching, so their order is free. kEmpty has no row, which is why it has
// neither identifier nor title.
constexpr PaneName kPaneNames[] = {
    {.Pane = kGeneral, .Identifier = "btnGeneral", .Title = "General"},
    {.Pane = kAppearance, .Identifier = "btnAppearance", .Title = "Appearance"},
    {.Pane = kUpdates, .Identifier = "btnSoftwareUpdate", .Title = "Updates"},
    {.Pane = kDebug, .Identifier = "btnDebug", .Title = "Debug"},
    {.Pane = kKeyboard, .Identifier = "btnKeyboard", .Title = "Keyboard"},
    {.Pane = kNotifications, .Identifier = "btnNotifications", .Title = "Notifications"},
};

} // namespace

int PaneForIdentifier(const QString& identifier)
{
    for (const PaneName& name : kPaneNames) {
        if (identifier.compare(QLatin1String(name.Identifier), Qt::CaseInsensitive) == 0) {
            return name.Pane;
        }
    }
    return -1;
}

QString IdentifierForPane(int pane)
{
    for (const PaneName& name : kPaneNames) {
        if (name.Pane == pane) {
            return QLatin1String(name.Identifier);
        }
    }
    return QString();
}

QString TitleForPane(int pane)
{
    for (const PaneName& name : kPaneNames) {
        if (name.Pane == pane) {
            return QLatin1String(name.Title);
        }
    }
    return QString();
}

int ValidPane(int pane, bool hasUpdates, bool hasDebug)
{
    if (pane < kGeneral || pane > kNotifications) {
        return kGeneral;
    }
    if ((pane == kUpdates && !hasUpdates) || (pane == kDebug && !hasDebug)) {
        return kGeneral;
    }
    return pane;
}

// The last page is the empty one, so the limit is pageCount - 2. With 7 pages, a stored 6 gives 5
// and -3 gives 0. Clamping before the conversion keeps a huge stored number from overflowing int.
int ClampLastPanel(qint64 stored, int pageCount)
{
    double value = double(stored);
    value = std::min(value, double(pageCount - 2));
    value = std::max(value, 0.0);
    return int(value);
}

int ContentHeight(int lastBottom)
{
    return std::max(kMinimumContentHeight, lastBottom + kMargin);
}

// A negative status means it could not be read. Otherwise 0 is off without marks, 1 is on and
// valid, 2 is on but shows the problem mark and the approval row, and higher values are unchecked
// with the problem mark.
LoginStatusView ViewForLoginStatus(qint64 status, bool wanted)
{
    LoginStatusView view;
    if (status < 0) {
        view.FollowsPreference = true;
        view.Checked = wanted;
        view.ProblemMark = true;
        return view;
    }
    view.Checked = status == 1 || status == 2;
    view.ValidMark = status == 1;
    view.ProblemMark = status != 0 && status != 1;
    view.ApprovalRow = status == 2;
    return view;
}

// A label 16 high beside a control 24 high at top 10 lands at 10 + (8 / 2 - 1) = 13. A label
// taller than the control stays at the control's top.
int CenteredLabelTop(int controlTop, int controlHeight, int labelHeight)
{
    // Integer division truncates toward zero, as the centring rule wants.
    return controlTop + std::max(0, (controlHeight - labelHeight) / 2 - 1);
}

int BaselineLabelTop(int controlTop, int controlHeight, int labelHeight, double labelBaseline, double controlBaseline)
{
    const int centred = CenteredLabelTop(controlTop, controlHeight, labelHeight);
    // Written as !(x > 0) so that NaN is refused along with zero and negative baselines. Up to 4
    // beyond the view's height is tolerated.
    if (!(labelBaseline > 0) || labelBaseline > labelHeight + 4 || !(controlBaseline > 0)
        || controlBaseline > controlHeight + 4) {
        return centred;
    }
    return int(std::round(controlTop + controlBaseline - labelBaseline));
}

// Rounds up, adds 2 and keeps the result within 17 to 80: 30.2 gives 33, 0 gives 17 and 200 gives
// 80.
int HelperLabelHeight(double textHeight)
{
    return std::max(17, std::min(80, int(std::ceil(textHeight)) + 2));
}

} // namespace PreferencesPanes
