/*
 * Turns a chosen file into a checked document, or null with the reason in LastError. ReadFile
 * gathers the first failure in one text, so opening, size and exception errors leave by the same
 * exit; only bytes that pass go on to Decode, which applies the content rules and sets its own
 * message.
 */
#include "configimport/MenuConfigurationTransfer.h"

#include "configimport/MenuConfigurationDocument.h"
#include "foundation/RuntimeException.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

#include <exception>

namespace MenuConfigurationTransfer {

namespace {

// A technical reason as the end of a sentence.
QString AsSentence(QString reason)
{
    // Returns early because an empty text has no first character to raise; "access denied" becomes
    // "Access denied."
    if (reason.isEmpty()) {
        return reason;
    }
    reason[0] = reason.at(0).toUpper();
    if (!reason.endsWith(QLatin1Char('.'))) {
        reason.append(QLatin1Char('.'));
    }
    return reason;
}

} // namespace

QString ReadingErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

DocumentRef ReadFile(const QString& file)
{
    SetError(QString());
    // An empty name gives null with LastError left empty, unlike the failures below.
    if (file.isEmpty()) {
        return nullptr;
    }
    QString failure;
    QByteArray bytes;
    try {
        const QFileInfo item(file);
        if (!item.exists() || item.isDir()) {
            failure = QStringLiteral("The selected configuration file is unavailable.");
        } else {
            // Opened without blocking and checked on the open descriptor, so a
            // pipe or a device chosen in the panel can neither hang nor feed us.
            QString reason;
            const std::unique_ptr<QIODevice> stream = Platform::FileSys().OpenRegularFile(file, reason);
            if (!stream) {
                // The opener's reason is shown only for a regular file; anything else gets the
                // fixed sentence.
                failure = QStringLiteral("The configuration file could not be read. ")
                          + (item.isFile() ? AsSentence(reason)
                                           : QStringLiteral("Only a regular file can be imported."));
            } else {
                const qint64 length = stream->size();
                if (length <= 0 || length > kMaximumBytes) {
                    failure = QStringLiteral("Choose a nonempty configuration no larger than 1 MiB.");
                } else {
                    // Asks for one byte over the limit, so a file that grew after the size check
                    // yields 1,048,577 bytes and is refused, not silently cut short.
                    bytes = stream->read(kMaximumBytes + 1);
                    if (bytes.size() > kMaximumBytes || stream->size() > kMaximumBytes) {
                        failure = QStringLiteral("The selected configuration exceeds 1 MiB.");
                    }
                }
                stream->close();
            }
        }
    } catch (const std::exception& error) {
        failure = QStringLiteral("The configuration file could not be read. ") + ReadingErrorText(error);
    }
    if (!failure.isEmpty()) {
        SetError(failure);
        return nullptr;
    }
    return Decode(bytes);
}

} // namespace MenuConfigurationTransfer
