/*
 * Converts between plain text and its percent-encoded or HTML-escaped forms. HTMLDecoded scans
 * once from left to right and passes each candidate reference to Decode, which reads numbers
 * itself and looks names up in a fixed table. Bad input is never an error there: what cannot be
 * decoded is copied through.
 */
#include "foundation/XMLDataTextDecoding.h"

#include "foundation/TextValues.h"

#include <QByteArray>
#include <QHash>

namespace XMLDataTextDecoding {

namespace {

// Built once, on first use. Lookup is case-sensitive, and a name not listed stays as written in
// the text.
const QHash<QString, char32_t>& NamedEntities()
{
    static const QHash<QString, char32_t> entities{
        {QStringLiteral("amp"), U'&'},      {QStringLiteral("lt"), U'<'},      {QStringLiteral("gt"), U'>'},
        {QStringLiteral("quot"), U'"'},     {QStringLiteral("apos"), U'\''},   {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("copy"), 0xA9},     {QStringLiteral("reg"), 0xAE},     {QStringLiteral("trade"), 0x2122},
        {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("ldquo"), 0x201C},
        {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("bull"), 0x2022},  {QStringLiteral("euro"), 0x20AC},
        {QStringLiteral("pound"), 0xA3},    {QStringLiteral("yen"), 0xA5},     {QStringLiteral("cent"), 0xA2},
        {QStringLiteral("sect"), 0xA7},     {QStringLiteral("deg"), 0xB0},     {QStringLiteral("middot"), 0xB7},
        {QStringLiteral("laquo"), 0xAB},    {QStringLiteral("raquo"), 0xBB},   {QStringLiteral("times"), 0xD7},
        {QStringLiteral("divide"), 0xF7},
    };
    return entities;
}

// Takes what stands between "&" and ";" and sets code only when it returns true. "euro", "#8364"
// and "#x20AC" all give 0x20AC; a bare "#" or "#x" has no digits and fails.
bool Decode(const QString& entity, char32_t& code)
{
    if (entity.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = entity.size() > 1 && (entity.at(1) == QLatin1Char('x') || entity.at(1) == QLatin1Char('X'));
        const uint value = hex ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
        // Surrogates and NUL are no characters of their own.
        if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        code = value;
        return true;
    }
    const auto found = NamedEntities().constFind(entity);
    if (found == NamedEntities().constEnd()) {
        return false;
    }
    code = *found;
    return true;
}

} // namespace

QString URLDecodedRaw(const QString& text)
{
    // Reading the bytes as Latin-1 keeps them apart: "%C3%A9" gives two characters, 0xC3 and 0xA9,
    // not one "é".
    return QString::fromLatin1(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString URLDecodedText(const QString& text)
{
    return TextValues::DecodingFromURL(text);
}

QString URLEncoded(const QString& text)
{
    // The encoded form is pure ASCII, so Latin-1 loses nothing; "é" becomes "%C3%A9".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString HTMLDecoded(const QString& text)
{
    QString result;
    result.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            const int end = text.indexOf(QLatin1Char(';'), i + 1);
            // Real references are short; a lone "&" is kept as it is.
            if (end > i + 1 && end - i <= 12) {
                char32_t code = 0;
                if (Decode(text.mid(i + 1, end - i - 1), code)) {
                    // Codes above 0xFFFF become two QChars. The scan resumes after the ";", so
                    // output is not decoded again: "&amp;lt;" yields "&lt;".
                    result.append(QString::fromUcs4(&code, 1));
                    i = end + 1;
                    continue;
                }
            }
        }
        result.append(c);
        ++i;
    }
    return result;
}

} // namespace XMLDataTextDecoding
