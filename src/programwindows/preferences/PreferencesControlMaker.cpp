/*
 * Builds the controls in two layers. The forms without a frame create the control, name it and set
 * its sizes and focus policy; the forms with a frame call them first and then set the geometry.
 * Each control gets the page as its parent, and a settings change made in the first layer reaches
 * both forms.
 */
#include "programwindows/preferences/PreferencesControlMaker.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"

#include <QFontDatabase>

namespace PreferencesControlMaker {

namespace {

void SetLeastSize(QWidget* control, const QSize& design)
{
    // Negative sizes are raised to 0, which means no least size: an empty QSize(), which is -1 by
    // -1, becomes 0 by 0.
    control->setMinimumSize(std::max(0, design.width()), std::max(0, design.height()));
}

} // namespace

ValueCheckbox* Checkbox(QWidget* page, const char* name, const QSize& design, const QString& caption)
{
    auto* box = new ValueCheckbox(caption, page);
    box->setObjectName(QLatin1String(name));
    SetLeastSize(box, design);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

ValueCheckbox* Checkbox(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    ValueCheckbox* box = Checkbox(page, name, frame.size(), caption);
    // Geometry comes after the least size, which here equals the frame's own size, so a layout or
    // a later resize cannot make the box smaller than its frame.
    box->setGeometry(frame);
    return box;
}

PlainTextLabel* Label(QWidget* page, const char* name, const QString& text, bool multiLine, bool small,
                      bool rightAligned)
{
    auto* label = new PlainTextLabel(text, page);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    if (multiLine) {
        // The row's width decides where the words break.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    if (small) {
        UseSmallFont(label);
    }
    return label;
}

PlainTextLabel* Label(QWidget* page, const char* name, const QRect& frame, const QString& text, bool multiLine,
                      bool small, bool rightAligned)
{
    PlainTextLabel* label = Label(page, name, text, multiLine, small, rightAligned);
    label->setGeometry(frame);
    return label;
}

PushButton* Button(QWidget* page, const char* name, const QSize& design, const QString& caption)
{
    auto* button = new PushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    SetLeastSize(button, design);
    // In a QDialog an auto-default button would answer Enter when focused; both flags are cleared
    // so that Enter is not bound to it.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

PushButton* Button(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    PushButton* button = Button(page, name, frame.size(), caption);
    button->setGeometry(frame);
    return button;
}

SeparatorLine* Separator(QWidget* page, const char* name)
{
    auto* separator = new SeparatorLine(page);
    separator->setObjectName(QLatin1String(name));
    separator->setFixedHeight(1);
    separator->setFocusPolicy(Qt::NoFocus);
    return separator;
}

SeparatorLine* Separator(QWidget* page, const char* name, const QRect& frame)
{
    SeparatorLine* separator = Separator(page, name);
    separator->setGeometry(frame);
    return separator;
}

// The holder pointer is written without a test, so it must not be null. Callers put their controls
// into the widget it receives and switch the panel to index 1 to show them.
PagePanel* TwoPagePanel(QWidget* page, const char* name, QWidget** holder)
{
    auto* panel = new PagePanel(page);
    panel->setObjectName(QLatin1String(name));
    panel->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(new QWidget);
    *holder = new QWidget;
    panel->addWidget(*holder);
    panel->setCurrentIndex(0);
    return panel;
}

PagePanel* TwoPagePanel(QWidget* page, const char* name, const QRect& frame, QWidget** holder)
{
    PagePanel* panel = TwoPagePanel(page, name, holder);
    panel->setGeometry(frame);
    return panel;
}

void UseSmallFont(QWidget* widget)
{
    QFont font = widget->font();
    // Two points less than the widget's present font, but at least 7: 10 becomes 8, and 8 becomes
    // 7. A font set in pixels reports -1 and also ends at 7. Because it starts from the present
    // font, a second call shrinks it again.
    font.setPointSizeF(std::max(7.0, font.pointSizeF() - 2));
    widget->setFont(font);
}

} // namespace PreferencesControlMaker
