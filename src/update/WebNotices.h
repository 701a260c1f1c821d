#pragma once

#include "core/HttpClient.h"

// The web-notice client: reads the maker's notice feed and shows a notice
// the user has neither acknowledged nor ignored, once per notice. One for
// the whole run; ProductWeb::CheckForWebNotices sends its requests.
class WebNotices : public HttpClient {
    Q_OBJECT
public:
    explicit WebNotices(QObject* parent = nullptr);

    // Reads one reply and shows its notice when it is due.
    void PageReceived(const QString& content);

protected:
    void Error(const ErrorInfo& error) override;
    void HeadersReceived(const QString& url, int httpStatus) override;
    void ContentReceived(const QString& url, int httpStatus, const QString& content) override;
    void FileReceived(const QString& url, int httpStatus, const QFileInfo& file) override;
};
