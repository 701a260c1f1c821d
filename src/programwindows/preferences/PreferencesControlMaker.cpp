#include "programwindows/preferences/PreferencesControlMaker.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"

#include <QFontDatabase>

namespace PreferencesControlMaker {

ValueCheckbox* Checkbox(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    auto* box = new ValueCheckbox(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(frame);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

PlainTextLabel* Label(QWidget* page, const char* name, const QRect& frame, const QString& text, bool multiLine,
                      bool small, bool rightAligned)
{
    auto* label = new PlainTextLabel(text, page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    if (small) {
        UseSmallFont(label);
    }
    return label;
}

PushButton* Button(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    auto* button = new PushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(frame);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

SeparatorLine* Separator(QWidget* page, const char* name, const QRect& frame)
{
    auto* separator = new SeparatorLine(page);
    separator->setObjectName(QLatin1String(name));
    separator->setGeometry(frame);
    separator->setFocusPolicy(Qt::NoFocus);
    return separator;
}

PagePanel* TwoPagePanel(QWidget* page, const char* name, const QRect& frame, QWidget** holder)
{
    auto* panel = new PagePanel(page);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(frame);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(new QWidget);
    *holder = new QWidget;
    panel->addWidget(*holder);
    panel->setCurrentIndex(0);
    return panel;
}

void UseSmallFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(std::max(7.0, font.pointSizeF() - 2));
    widget->setFont(font);
}

} // namespace PreferencesControlMaker
