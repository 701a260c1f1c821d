/*
 * Turns stored application references into existing files and reads the bundle facts that decide
 * whether they count as applications. ResolveFile and ResolveInfoFile both find the file through
 * the entry's bookmark or path, canonicalise it, inspect the bundle and compare identifiers.
 * ResolveFile also refreshes pinned and excluded entries in place, while ResolveInfoFile leaves
 * the entry as it was. Failures come back as an empty string or no value, and these two log
 * exceptions instead of passing them on.
 */
#include "catalog/ApplicationCatalog.h"

#include "core/DebugLog.h"
#include "foundation/PlatformWords.h"
#include "platform/FileBookmarks.h"

#include <QFileInfo>
#include <QUrl>

#include <exception>

namespace ApplicationCatalog {

namespace {

bool IsApplicationRecordOnly(const ApplicationEntryRef& entry)
{
    return entry && !entry->IsSeparator && !entry->IsFolder && !entry->IsFile;
}

// The item that the entry's bookmark, else its absolute path, names; not
// checked for existence.
QString FindRecordFile(const ApplicationEntry& entry, bool& stale)
{
    QString file;
    stale = false;
    if (!entry.Bookmark.isEmpty()) {
        const QByteArray data = QByteArray::fromBase64(entry.Bookmark.toLatin1());
        if (!data.isEmpty()) {
            Platform::BookmarkError error;
            QString found;
            if (Platform::Bookmarks().Resolve(data, found, stale, error)) {
                file = found;
            }
        }
    }
    // Also reached when a bookmark exists but does not decode or resolve. A relative path is
    // ignored, so the result may be empty.
    if (file.isEmpty() && entry.BundlePath.startsWith(QLatin1Char('/'))) {
        file = entry.BundlePath;
    }
    return file;
}

} // namespace

bool SamePath(const QString& a, const QString& b)
{
    // Exact text comparison. Two empty paths do not match, so entries without a path are not taken
    // for one another.
    return !a.isEmpty() && a == b;
}

QString CanonicalFile(const QString& file)
{
    if (file.isEmpty()) {
        return QString();
    }
    const QFileInfo item(file);
    // exists() follows links, so a link whose target is gone counts as missing.
    if (!item.exists()) {
        return QString();
    }
    const QString canonical = item.canonicalFilePath();
    // canonicalFilePath() is empty if the item vanished after the test above; the path as given is
    // then returned.
    return canonical.isEmpty() ? file : canonical;
}

QString FileForBundleURL(const QString& url)
{
    if (url.isEmpty()) {
        return QString();
    }
    const QUrl address(url);
    if (!address.isValid() || !address.isLocalFile()) {
        return QString();
    }
    return CanonicalFile(address.toLocalFile());
}

QString PathForURL(const QString& url)
{
    return FileForBundleURL(url);
}

std::optional<Platform::BundleInfo> BundleForFile(const QString& file)
{
    if (file.isEmpty()) {
        return std::nullopt;
    }
    Platform::BundleInfo info = Platform::Bundles().Inspect(file);
    if (!info.IsBundle) {
        return std::nullopt;
    }
    return info;
}

namespace {

// The application bundle at the file, inspected once; none when the file is
// no bundle of an application that shows.
std::optional<Platform::BundleInfo> ApplicationBundleAt(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file) || !Platform::Bundles().HasBundleForm(file)) {
        return std::nullopt;
    }
    std::optional<Platform::BundleInfo> bundle = BundleForFile(file);
    // Keep in step with IsEligibleBundleMetadata, which asks for the same identifier and
    // background conditions; BundleForFile has already tested IsBundle.
    if (!bundle || bundle->Identifier.isEmpty() || bundle->BackgroundOnly) {
        return std::nullopt;
    }
    return bundle;
}

} // namespace

bool IsApplicationBundle(const QString& file)
{
    return ApplicationBundleAt(file).has_value();
}

std::optional<Platform::BundleInfo> ReadBundleMetadata(const QString& file)
{
    // Background-only bundles and those without an identifier pass here; callers that mind, such
    // as EligibleBundleMetadata, filter the result themselves.
    if (file.isEmpty() || !QFileInfo::exists(file) || !Platform::Bundles().HasBundleForm(file)) {
        return std::nullopt;
    }
    Platform::BundleInfo info = Platform::Bundles().Inspect(file);
    if (!info.IsBundle) {
        return std::nullopt;
    }
    return info;
}

std::optional<Platform::BundleInfo> EligibleBundleMetadata(const QString& file)
{
    std::optional<Platform::BundleInfo> bundle = ReadBundleMetadata(file);
    if (!bundle || !IsEligibleBundleMetadata(*bundle)) {
        return std::nullopt;
    }
    return bundle;
}

bool IsEligibleBundleMetadata(const Platform::BundleInfo& bundle)
{
    return bundle.IsBundle && !bundle.Identifier.isEmpty() && !bundle.BackgroundOnly;
}

QString PlainTitle(const QString& text)
{
    QString plain;
    // Two UTF-16 units per code point are the most that a title at the limit can need.
    plain.reserve(qMin<qsizetype>(text.size(), kLabelMaxLength * 2));
    int codePoints = 0;
    // The limit counts code points, not QChars: a surrogate pair is appended whole and counted
    // once, so the cut never splits it. A letter, an emoji pair and a tab count as 3, while plain
    // receives 4 QChars.
    for (qsizetype i = 0; i < text.size() && codePoints < kLabelMaxLength; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            plain.append(c);
            plain.append(text.at(++i));
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
                   || c == QChar::ParagraphSeparator) {
            // One space for each control character or separator, so the title stays on one line.
            plain.append(QLatin1Char(' '));
        } else {
            plain.append(c);
        }
        ++codePoints;
    }
    return plain;
}

QString BundleTitle(const Platform::BundleInfo& bundle, const QString& file)
{
    QString title = bundle.Name; // already in the user's language
    if (title.isEmpty() && !file.isEmpty()) {
        title = QFileInfo(file).fileName();
    }
    const QString suffix = Platform::Bundles().BundleSuffix();
    // If the suffix is ".app", both "Notes.app" and "Notes.APP" become "Notes". This applies to
    // the bundle's own name as well as to the file name used in its place.
    if (!suffix.isEmpty() && title.endsWith(suffix, Qt::CaseInsensitive)) {
        title.chop(suffix.size());
    }
    return PlainTitle(title);
}

QString ResolveFile(const ApplicationEntryRef& entry)
{
    if (!IsApplicationRecordOnly(entry)) {
        return QString();
    }
    try {
        bool stale = false;
        const QString file = CanonicalFile(FindRecordFile(*entry, stale));
        // One reading of the entry: each costs a parse and a search of the
        // program's path, for every pin of a first opening.
        const std::optional<Platform::BundleInfo> bundle = ApplicationBundleAt(file);
        if (!bundle) {
            return QString();
        }
        // Another application that now sits at the path must not take over the record. An entry
        // without an identifier accepts whichever application is found.
        if (!entry->BundleIdentifier.isEmpty()
            && bundle->Identifier.compare(entry->BundleIdentifier, Qt::CaseInsensitive) != 0) {
            return QString();
        }
        // Other entries, such as running applications, are resolved without being changed. The
        // refresh happens in memory; nothing is saved here.
        if (entry->IsPinned || entry->IsExcluded) {
            entry->Title = BundleTitle(*bundle, file);
            if (stale || !SamePath(entry->BundlePath, file)) {
                entry->BundlePath = file;
                Platform::BookmarkError error;
                const QByteArray data = Platform::Bookmarks().Create(file, error);
                // If no bookmark can be made, the old one stays beside the new path.
                if (!data.isEmpty()) {
                    entry->Bookmark = QString::fromLatin1(data.toBase64());
                }
            }
        }
        return file;
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not resolve a pinned application: ")
                                   + QString::fromUtf8(error.what()));
        return QString();
    }
}

QString ResolveInfoFile(const ApplicationEntryRef& entry)
{
    if (!IsApplicationRecordOnly(entry)) {
        return QString();
    }
    try {
        bool stale = false;
        const QString file = CanonicalFile(FindRecordFile(*entry, stale));
        if (file.isEmpty() || !Platform::Bundles().HasBundleForm(file)) {
            return QString();
        }
        // Background-only applications are accepted here although ResolveFile refuses them; only
        // an identifier is required.
        const std::optional<Platform::BundleInfo> metadata = ReadBundleMetadata(file);
        if (!metadata || metadata->Identifier.isEmpty()) {
            return QString();
        }
        if (!entry->BundleIdentifier.isEmpty() && entry->BundleIdentifier != metadata->Identifier) {
            return QString();
        }
        return file;
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not inspect a ") + PlatformWords::ApplicationBundle()
                                   + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        return QString();
    }
}

QString NormalizedImportPath(const QString& path)
{
    QString normalized = path;
    // The size test preserves the root: "/" and "//" both give "/", while "/a/b//" gives "/a/b".
    // Empty text stays empty.
    while (normalized.size() > 1 && normalized.endsWith(QLatin1Char('/'))) {
        normalized.chop(1);
    }
    return normalized;
}

} // namespace ApplicationCatalog
