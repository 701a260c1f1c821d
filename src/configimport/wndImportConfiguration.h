#pragma once

#include "windows/WindowBVK.h"

#include <memory>

class MenuConfigurationDocument;

// The configuration-import window. Until the import arrives it only keeps
// the document and the message it was given.
class wndImportConfiguration : public WindowBVK {
    Q_OBJECT
public:
    explicit wndImportConfiguration(QWidget* parent = nullptr);

    void Configure(const std::shared_ptr<MenuConfigurationDocument>& document, const QString& message);

    std::shared_ptr<MenuConfigurationDocument> Document() const { return mDocument; }
    QString Message() const { return mMessage; }

private:
    std::shared_ptr<MenuConfigurationDocument> mDocument;
    QString mMessage;
};
