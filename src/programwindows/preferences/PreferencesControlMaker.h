#pragma once

#include <QRect>
#include <QString>

class PushButton;
class PlainTextLabel;
class PagePanel;
class SeparatorLine;
class ValueCheckbox;
class QWidget;

// Makes the Preferences window's plain controls the same way every time: on
// their page, under their name, with their design frame and the settings
// the window gives every control of their kind.
namespace PreferencesControlMaker {

ValueCheckbox* Checkbox(QWidget* page, const char* name, const QRect& frame, const QString& caption);
// A label that takes no focus; multi-line labels wrap, small ones use the
// small system font.
PlainTextLabel* Label(QWidget* page, const char* name, const QRect& frame, const QString& text, bool multiLine = false,
                      bool small = false, bool rightAligned = false);
PushButton* Button(QWidget* page, const char* name, const QRect& frame, const QString& caption);
SeparatorLine* Separator(QWidget* page, const char* name, const QRect& frame);
// A page panel of two pages, the first (empty) shown; returns it and its
// second page through holder.
PagePanel* TwoPagePanel(QWidget* page, const char* name, const QRect& frame, QWidget** holder);
// The desktop's small system font applied to a widget.
void UseSmallFont(QWidget* widget);

} // namespace PreferencesControlMaker
