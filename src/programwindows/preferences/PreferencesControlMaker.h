#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class PushButton;
class PlainTextLabel;
class PagePanel;
class SeparatorLine;
class ValueCheckbox;
class QWidget;

// Makes the Preferences window's plain controls the same way every time: on
// their page, under their name, with the settings the window gives every
// control of their kind. The forms with a size take it as the control's least
// size (its size in the design, at the default font; a width of 0 leaves the
// width to the layout): a layout places them. The forms with a frame also
// place them there, for a page that has no layout.
namespace PreferencesControlMaker {

ValueCheckbox* Checkbox(QWidget* page, const char* name, const QSize& design, const QString& caption);
PlainTextLabel* Label(QWidget* page, const char* name, const QString& text, bool multiLine = false, bool small = false,
                      bool rightAligned = false);
PushButton* Button(QWidget* page, const char* name, const QSize& design, const QString& caption);
SeparatorLine* Separator(QWidget* page, const char* name);
PagePanel* TwoPagePanel(QWidget* page, const char* name, QWidget** holder);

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
