#include "update/wndAbout.h"

#include "app/App.h"

#include <QLabel>
#include <QVBoxLayout>

wndAbout::wndAbout(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("About Vantrel"));
    IncludeInWindowMenu = false;
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    auto* name = new QLabel(QStringLiteral("Vantrel"), content);
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    auto* version = new QLabel(QStringLiteral("Version ") + (App::Instance() ? App::Instance()->Version() : QString()),
                               content);
    version->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    layout->addWidget(version);
    setCentralWidget(content);
}
