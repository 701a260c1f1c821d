#pragma once

#include <QString>

// The fixed facts of the Preferences window's panes and the small rules that
// decide which pane shows and how its rows sit, kept apart from the window so
// they can be checked on their own.
namespace PreferencesPanes {

// Page indexes of the window's page panel.
enum Pane : int {
    kGeneral = 0,
    kAppearance = 1,
    kUpdates = 2,
    kDebug = 3,
    kKeyboard = 4,
    kNotifications = 5,
    // Shown only while the window changes its height on the way to a pane.
    kEmpty = 6,
};
inline constexpr int kPageCount = 7;

// Content heights: the last control's bottom plus the margin, at least the
// minimum, which is also the window's.
inline constexpr int kMargin = 20;
inline constexpr int kMinimumContentHeight = 64;

// The pane a toolbar item names, its identifier compared without regard to
// case; -1 for any other identifier.
int PaneForIdentifier(const QString& identifier);
QString IdentifierForPane(int pane);
// The window title of a pane; empty for the empty page.
QString TitleForPane(int pane);
// A requested pane made one the window offers: outside 0 to 5, or a pane the
// toolbar lacks, becomes General.
int ValidPane(int pane, bool hasUpdates, bool hasDebug);
// The stored last pane limited to the panes (never the empty page), clamped
// as floating-point numbers, upper limit first, then truncated.
int ClampLastPanel(qint64 stored, int pageCount);
// The larger of the minimum and the bottom plus the margin.
int ContentHeight(int lastBottom);

// What the General pane shows for a login-item status.
struct LoginStatusView {
    bool Checked = false;
    // The stored preference is shown instead and never overwritten.
    bool FollowsPreference = false;
    bool ValidMark = false;
    // A mark that says something is wrong; a login item that is simply off
    // shows neither mark.
    bool ProblemMark = false;
    bool ApprovalRow = false;
};
LoginStatusView ViewForLoginStatus(qint64 status, bool wanted);

// A label placed beside a control: centred, one point above the exact
// centre, never above the control's top.
int CenteredLabelTop(int controlTop, int controlHeight, int labelHeight);
// The label's top from the two text baselines, or the centred top when the
// baselines make no sense for their views.
int BaselineLabelTop(int controlTop, int controlHeight, int labelHeight, double labelBaseline, double controlBaseline);
// A wrapping help label's height for its measured text height.
int HelperLabelHeight(double textHeight);

} // namespace PreferencesPanes
