#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <memory>

class MenuConfigurationDocument;

// The menu configuration file: its reader and its checker and the safe read
// of a chosen file (the chooser is the import window's). Nothing raises for bad input; every failure
// leaves one sentence in LastError and a line in the debug log. Main thread.
namespace MenuConfigurationTransfer {

using DocumentRef = std::shared_ptr<MenuConfigurationDocument>;

inline constexpr qint64 kMaximumBytes = 1048576;
inline constexpr qint64 kMaximumItems = 1000;
inline constexpr int kMaximumNesting = 8;

QString LastError();
void SetError(const QString& message);

// The file's bytes, checked for size, encoding and nesting before the JSON
// reader sees them, then rule by rule. Null on failure.
DocumentRef Decode(const QByteArray& text);
// The records as the complete envelope, re-checked as a file would be; the
// indented UTF-8 text, empty on failure.
QByteArray Encode(const QVariantList& pins, const QVariantList& exclusions);
// The size in bytes of Encode's text, with the same checks and messages;
// -1 on failure. All a preview needs of it.
qint64 EncodedSize(const QVariantList& pins, const QVariantList& exclusions);
QVariantMap EnvelopeFor(const QVariantList& pins, const QVariantList& exclusions);
DocumentRef ValidateEnvelope(const QVariant& value);
bool HasBoundedNesting(const QByteArray& text);

bool HasExactKeys(const QVariantMap& record, const QStringList& keys);
bool ReadText(const QVariantMap& record, const QString& key, qint64 maximum, QString& value);
bool ReadFolderPath(const QVariantMap& record, QString& path);
bool ReadIdentity(const QVariantMap& record, QString& path, QString& bundleIdentifier);

// Reads a chosen file without ever blocking on it: only a regular file, its
// size checked on the open descriptor before and after the read.
DocumentRef ReadFile(const QString& file);
// The reason an exception gives, as the end of a sentence for the user.
QString ReadingErrorText(const std::exception& error);

} // namespace MenuConfigurationTransfer
