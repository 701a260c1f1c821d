/*
 * Answers small questions about the running system and reads loose values, mostly by asking the
 * object that Platform::Facts() returns. The version check builds on two others: the running
 * version is written as plain numbers, then compared field by field with the one asked for. Only
 * the font query keeps state: its first call fills gInstalledFonts, and later calls reuse that set
 * until it is reset.
 */
#include "foundation/SystemQueries.h"

#include "foundation/RuntimeException.h"
#include "foundation/SystemQueriesState.h"
#include "foundation/TextConversions.h"
#include "foundation/TextValues.h"
#include "foundation/VariantKinds.h"
#include "platform/SystemFacts.h"

#include <QHash>
#include <QUuid>

#include <cmath>
#include <memory>

namespace SystemQueries::Detail {

std::unique_ptr<QHash<QString, bool>> gInstalledFonts;

} // namespace SystemQueries::Detail

using namespace SystemQueries::Detail;

namespace SystemQueries {

int CompareVersions(const QString& first, const QString& second)
{
    QList<qint64> a = TextValues::SplitIntegerArray(first, QStringLiteral("."));
    QList<qint64> b = TextValues::SplitIntegerArray(second, QStringLiteral("."));
    a.resize(3, 0);
    b.resize(3, 0);
    for (int i = 0; i < 3; ++i) {
        if (b.at(i) < a.at(i)) {
            return 1;
        }
        if (a.at(i) < b.at(i)) {
            return -1;
        }
    }
    return 0;
}

bool IsAtLeastOSVersion(const QString& version)
{
    // The asked version goes first, so 1 means it is newer than the running system. Asking for
    // "12.1" on 12.0.5 ties on 12, then 1 beats 0, and the answer is false.
    return CompareVersions(version, GetSystemVersion(true)) != 1;
}

QString GetSystemVersion(bool numbersOnly)
{
    Platform::SystemFacts& facts = Platform::Facts();
    const Platform::OSVersion version = facts.SystemVersion();
    const QString numbers = QStringLiteral("%1.%2.%3").arg(version.Major).arg(version.Minor).arg(version.Patch);
    if (numbersOnly) {
        return numbers;
    }
    return facts.SystemName() + QLatin1Char(' ') + numbers;
}

QString GetBundleName()
{
    const QString name = Platform::Facts().BundleName();
    return name.isEmpty() ? QStringLiteral("Vantrel") : name;
}

int GetMenuBarHeight()
{
    return int(std::trunc(Platform::Facts().MenuBarHeight()));
}

QString GetFixedWidthSystemFont()
{
    Platform::SystemFacts& facts = Platform::Facts();
    // A null pointer means "not built yet"; an empty font list still leaves a set behind, so it is
    // not built again.
    if (!gInstalledFonts) {
        gInstalledFonts = std::make_unique<QHash<QString, bool>>();
        for (const QString& font : facts.InstalledFonts()) {
            if (!font.isEmpty()) {
                gInstalledFonts->insert(font.toLower(), true);
            }
        }
    }
    static const QStringList preferred{QStringLiteral("Menlo"), QStringLiteral("Monaco"), QStringLiteral("Courier New"),
                                       QStringLiteral("Courier")};
    for (const QString& font : preferred) {
        // Keys are lower-cased, so the lookup must be too. The name returned is spelled as in the
        // preferred list, whatever the installed spelling.
        if (gInstalledFonts->contains(font.toLower())) {
            return font;
        }
    }
    // The live list, so a font installed since the set was built still counts here.
    for (const QString& font : facts.InstalledFonts()) {
        if (font.contains(QLatin1String("mono"), Qt::CaseInsensitive)) {
            return font;
        }
    }
    return QStringLiteral("System");
}

QString GenerateUUID()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

bool IsSandboxed()
{
    // A query that throws counts as not sandboxed, so callers need no handler.
    try {
        return Platform::Facts().IsSandboxed();
    } catch (...) {
        return false;
    }
}

bool CBool(const QVariant& value)
{
    if (!value.isValid()) {
        return false;
    }
    const QString text = value.toString();
    if (text.isEmpty() || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (VariantKinds::IsNumericKind(value.metaType().id())) {
        return value.toDouble() != 0.0;
    }
    // Only text that is a number throughout is read as one: "0.0" is false, but "0 items" falls
    // through to true, although Val alone would read it as 0.
    if (TextConversions::IsNumeric(text)) {
        return TextConversions::Val(text) != 0.0;
    }
    return true;
}

void RaiseNewException(const QString& message)
{
    throw RuntimeException(message, kLibraryErrorNumber);
}

int FixFontSize(const QString&, int size)
{
    return size;
}

QString LiteralAsString(const QString& text)
{
    return text;
}

} // namespace SystemQueries
