#pragma once

#include "core/HttpClient.h"

// The update checker: sends the update check, reads the feed, records the
// outcome in the preferences, tells the Updates panes, and opens the
// update-available window for a newer version. One for the whole run.
class LegacyUpdateEngine : public HttpClient {
    Q_OBJECT
public:
    explicit LegacyUpdateEngine(QObject* parent = nullptr);

    // True for a check the user asked for: every outcome is then shown.
    bool showAllNotices = false;

    // Reads one feed, acts on it and returns the outcome sentence.
    virtual QString ParsePage(const QString& page);

    // The running version as three numbers ("3.1.0"), never a stage suffix.
    static QString RunningVersion();
    // The page the release-notes viewer shows around the feed's HTML.
    static QString ReleaseNotesPage(const QString& releaseNotes);
    // What failed in a check whose request did not complete, in one sentence
    // for the user; the host's own words go beneath it as the detail.
    static QString FailureSentence(const ErrorInfo& error);

protected:
    void Error(const ErrorInfo& error) override;
    void ContentReceived(const QString& url, int httpStatus, const QString& content) override;
    void ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData) override;

private:
    // Shows the outcome in a message box when the check is interactive.
    void Tell(const QString& outcome) const;
    QString OfferUpdate(const QString& version, const class XMLData& product);
};
