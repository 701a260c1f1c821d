#include "update/wndAbout.h"

#include "platform/ProductIdentity.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

wndAbout::wndAbout(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("About Vantrel"));
    IncludeInWindowMenu = false;
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    auto* name = new QLabel(ProductIdentity::Name(), content);
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    auto* version = new QLabel(QStringLiteral("Version ") + QCoreApplication::applicationVersion(), content);
    version->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    layout->addWidget(version);
    setCentralWidget(content);
}
