#include "programwindows/preferences/PreferencesControlMaker.h"

#include "controls/ApplicationButtonBVK.h"
#include "controls/ApplicationLabelBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/ApplicationSeparatorBVK.h"
#include "controls/CheckboxBVK.h"

#include <QFontDatabase>

namespace PreferencesControlMaker {

CheckboxBVK* Checkbox(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    auto* box = new CheckboxBVK(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(frame);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

ApplicationLabelBVK* Label(QWidget* page, const char* name, const QRect& frame, const QString& text, bool multiLine,
                           bool small, bool rightAligned)
{
    auto* label = new ApplicationLabelBVK(text, page);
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

ApplicationButtonBVK* Button(QWidget* page, const char* name, const QRect& frame, const QString& caption)
{
    auto* button = new ApplicationButtonBVK(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(frame);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

ApplicationSeparatorBVK* Separator(QWidget* page, const char* name, const QRect& frame)
{
    auto* separator = new ApplicationSeparatorBVK(page);
    separator->setObjectName(QLatin1String(name));
    separator->setGeometry(frame);
    separator->setFocusPolicy(Qt::NoFocus);
    return separator;
}

ApplicationPagePanelBVK* TwoPagePanel(QWidget* page, const char* name, const QRect& frame, QWidget** holder)
{
    auto* panel = new ApplicationPagePanelBVK(page);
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
