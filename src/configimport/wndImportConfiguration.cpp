/*
 * Holds the document, shared with its other holders, and the message for the window.
 */
#include "configimport/wndImportConfiguration.h"

#include "configimport/MenuConfigurationDocument.h"

wndImportConfiguration::wndImportConfiguration(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Import Configuration"));
    IncludeInWindowMenu = false;
    resize(560, 420);
}

void wndImportConfiguration::Configure(const std::shared_ptr<MenuConfigurationDocument>& document,
                                       const QString& message)
{
    // Once the window has closed, a late call changes neither value.
    if (ClosedForSureBVK()) {
        return;
    }
    mDocument = document;
    mMessage = message;
}
