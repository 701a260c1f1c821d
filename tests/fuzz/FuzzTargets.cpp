/*
 * Feeds raw bytes to the program's readers and checks rules that must hold for whatever they make
 * of them, often by a round trip: what was read is written, read again and compared. The first
 * member of an Outcome tells whether the input got past the reader, and the second describes a
 * broken rule, empty while the rules hold. Targets pairs each function with a name and with tokens
 * of its format. Some state outlasts a call, such as the LastError of MenuConfigurationTransfer
 * and the folder the autostart entry is written to.
 */
#include "fuzz/FuzzTargets.h"

#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "controls/html/HtmlNewWindowLinks.h"
#include "controls/html/HtmlTagReader.h"
#include "files/FileItemEncoding.h"
#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "foundation/DateTexts.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextValues.h"
#include "foundation/XMLDataTextDecoding.h"
#include "platform/PlistValue.h"
#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/XdgAutostartLoginItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace Fuzz {

namespace {

using Platform::PlistValue;

// Equality with a NaN equal to itself: a real that was NaN is still NaN.
bool SameValue(const PlistValue& a, const PlistValue& b)
{
    // The getters below belong to one kind each, so both values must be of the same kind before
    // either is asked.
    if (a.GetKind() != b.GetKind()) {
        return false;
    }
    switch (a.GetKind()) {
    case PlistValue::Kind::Real:
        // A NaN is unequal even to itself, so two of them are matched by the second test. Zero and
        // minus zero count as equal by the first.
        return a.RealValue() == b.RealValue() || (std::isnan(a.RealValue()) && std::isnan(b.RealValue()));
    case PlistValue::Kind::Dictionary: {
        const auto& x = a.Entries();
        const auto& y = b.Entries();
        // The loop below watches only the end of x; equal sizes keep the iterator over y inside
        // its map.
        if (x.size() != y.size()) {
            return false;
        }
        for (auto it = x.cbegin(), other = y.cbegin(); it != x.cend(); ++it, ++other) {
            if (it.key() != other.key() || !SameValue(it.value(), other.value())) {
                return false;
            }
        }
        return true;
    }
    case PlistValue::Kind::Array: {
        const auto& x = a.Items();
        const auto& y = b.Items();
        if (x.size() != y.size()) {
            return false;
        }
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!SameValue(x.at(i), y.at(i))) {
                return false;
            }
        }
        return true;
    }
    default:
        // Plain equality will do for the remaining kinds. Arrays and dictionaries need the walk
        // above because a NaN nested in them would make them unequal.
        return a == b;
    }
}

// Whatever the reader takes, the writer stores and the reader gives back.
Outcome PropertyList(const QByteArray& input)
{
    const PlistValue value = PlistValue::FromXML(input);
    // A nil value means the reader refused the input, which breaks no rule.
    if (value.IsNil()) {
        return {};
    }
    const QByteArray written = value.XML();
    if (written.isEmpty()) {
        return {true, QStringLiteral("the reader took a value that the writer refuses")};
    }
    QString error;
    const PlistValue back = PlistValue::FromXML(written, &error);
    // The message carries both the reader's error and the written text, so a failed reading and a
    // changed value can be told apart.
    if (!SameValue(back, value)) {
        return {true, QStringLiteral("the written value reads back differently: ") + error + QLatin1Char('\n')
                          + QString::fromUtf8(written)};
    }
    return {true, {}};
}

// The view answers every getter; what the tree writes parses again.
Outcome XMLView(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const XMLData view = XMLData::CreateFromString(text);
    if (!view.Exists()) {
        return {};
    }
    // The star selects child elements of any name, so the getters can find something in inputs
    // whose element names are random. Their results are dropped: what counts is that each call
    // returns.
    const QString name = QStringLiteral("*");
    view.GetRawString(name, QString());
    view.GetInteger(name, 0);
    view.GetDouble(name, 0);
    view.GetBoolean(name, false);
    // Both values of the flag are tried, so that neither way through the getter is left out.
    view.GetURLDecodedString(name, QString(), true);
    view.GetURLDecodedString(name, QString(), false);
    view.GetColor(name, QColor());
    view.GetDate(name, QDateTime());
    view.GetHTMLDecodedString(name, QString());
    view.GetRawStrings(QStringLiteral("@*"));
    view.GetArray(name, name, true, false);
    view.GetAttribute(QStringLiteral("a"), QString());
    view.GetXMLData(name).GetElementName();
    XMLExtension::AsDictionaryFromXMLString(text);

    // Text that gave a view is expected to parse here too, so this first parse stands outside the
    // try. Only a failure to parse the tree's own writing is turned into a message.
    const XMLNode document = XMLNode::ParseDocument(text);
    const QString written = document.ToString();
    try {
        XMLNode::ParseDocument(written);
    } catch (const XMLException& error) {
        return {true,
                QStringLiteral("what the tree wrote does not parse: ") + error.Message() + QLatin1Char('\n') + written};
    }
    return {true, {}};
}

// Every encoding decodes anything; 8-bit encodings and valid UTF-8 give
// their bytes back.
Outcome TextDecoder(const QByteArray& input)
{
    for (TextEncoding encoding :
         {TextEncoding::UTF8, TextEncoding::UTF16, TextEncoding::UTF16LE, TextEncoding::UTF16BE, TextEncoding::UTF32,
          TextEncoding::UTF32LE, TextEncoding::UTF32BE, TextEncoding::Latin1, TextEncoding::MacRoman}) {
        const bool valid = TextEncodings::IsValidData(encoding, input);
        const QString text = TextEncodings::Decode(encoding, input);
        // The bytes are compared only where decoding loses nothing. Latin1 and MacRoman give every
        // byte a character of its own. UTF-8 has to be valid, since broken sequences are replaced,
        // and must not begin with a byte order mark, which need not come back. The UTF-16 and
        // UTF-32 forms are decoded without a comparison.
        const bool exact = encoding == TextEncoding::Latin1 || encoding == TextEncoding::MacRoman
                           || (encoding == TextEncoding::UTF8 && valid && !input.startsWith("\xEF\xBB\xBF"));
        if (exact && TextEncodings::Encode(encoding, text) != input) {
            return {true, QStringLiteral("%1 does not give its bytes back").arg(TextEncodings::InternetName(encoding))};
        }
    }
    QByteArray bytes = input;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // The order matters: the mark is read from the start of the stream, and ReadRemainder goes on
    // from where that left off.
    const std::optional<TextEncoding> mark = FileItems::ReadEncodingBits(&stream);
    const EncodedText rest = FileItems::ReadRemainder(&stream, mark);
    FileItems::DetectTextEncoding(rest.Bytes, mark);
    TextValues::EnsureUTF8Encoding(input);
    TextValues::DecodingFromURL(input);
    // Latin-1 turns each byte into one character, so 0xFF arrives as U+00FF. Decoding as UTF-8
    // would have put a replacement character there before the functions saw it.
    const QString latin = QString::fromLatin1(input);
    XMLDataTextDecoding::URLDecodedRaw(latin);
    XMLDataTextDecoding::URLDecodedText(latin);
    XMLDataTextDecoding::HTMLDecoded(QString::fromUtf8(input));
    return {true, {}};
}

// Every text ends quickly; a date it gives is written and read back as the
// same moment, to the second.
Outcome TimeStamp(const QByteArray& input)
{
    const QDateTime date = DateTexts::ParseTimeStamp(QString::fromUtf8(input));
    if (!date.isValid()) {
        return {};
    }
    const int year = date.date().year();
    // Local mean times can have odd seconds in their offset: Berlin's 53 minutes 28 seconds is
    // 3208 seconds, which leaves 28 after division by 60. Such a date counts as taken but is not
    // compared.
    if (year < 1 || year > 9999 || date.offsetFromUtc() % 60 != 0) {
        return {true, {}}; // the written form has four digits of year and whole minutes of offset
    }
    const QString written = DateTexts::ISO8601TimeStamp(date);
    const QDateTime back = DateTexts::ParseTimeStamp(written);
    // The written form stops at whole seconds, so the milliseconds are taken off before the
    // comparison: 12:00:00.250 has to come back as 12:00:00.
    const QDateTime whole = date.addMSecs(-date.time().msec());
    if (back != whole) {
        return {true, QStringLiteral("%1 reads back as %2").arg(written, back.toString(Qt::ISODateWithMs))};
    }
    return {true, {}};
}

// Two versions, one a line: the order is a total one.
Outcome VersionComparison(const QByteArray& input)
{
    const QList<QByteArray> lines = input.split('\n');
    // A line that is missing gives an empty text, so an input without a line break compares its
    // version with an empty one. Lines after the second are ignored.
    const QString a = QString::fromUtf8(lines.value(0));
    const QString b = QString::fromUtf8(lines.value(1));
    const int ab = SystemQueries::CompareVersions(a, b);
    const int ba = SystemQueries::CompareVersions(b, a);
    // Three rules in one: the result is -1, 0 or 1, swapping the versions flips its sign, so 1 one
    // way needs -1 the other, and a version equals itself.
    if (ab < -1 || ab > 1 || ab != -ba || SystemQueries::CompareVersions(a, a) != 0) {
        return {true, QStringLiteral("\"%1\" against \"%2\" gives %3, the other way %4").arg(a, b).arg(ab).arg(ba)};
    }
    return {true, {}};
}

// The entry is read from a file as at login; its Exec value splits, and an
// argument quoted for it splits back into itself.
Outcome AutostartEntry(const QByteArray& input)
{
    // One folder serves all calls and is removed when the program ends. The variable is set and
    // the subfolder made on the first call, before an item asks for its path; opening a file for
    // writing does not create missing folders.
    static QTemporaryDir folder;
    static const bool configured = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        return QDir().mkpath(folder.filePath(QStringLiteral("autostart")));
    }();
    Q_UNUSED(configured);
    Platform::Linux::XdgAutostartLoginItem item(QStringLiteral("fuzz.desktop"), QStringLiteral("/usr/bin/vantrel"));
    QFile file(item.EntryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return {false, QStringLiteral("the entry could not be written")};
    }
    // The file is closed before ReadStatus opens it by its path, because QFile may still hold the
    // bytes in its buffer until then.
    file.write(input);
    file.close();
    qint64 status = 0;
    QString error;
    const bool read = item.ReadStatus(status, error);

    const QString value = QString::fromUtf8(input);
    QStringList arguments;
    // The result is ignored: random text may well be no valid Exec value, and the call only has to
    // return.
    Platform::Linux::DesktopEntryExec::SplitArguments(value, arguments);
    QStringList back;
    // The whole input is quoted as one argument and must come back as exactly one: "a b" has to
    // give a list of one text, not two.
    if (!Platform::Linux::DesktopEntryExec::SplitArguments(Platform::Linux::DesktopEntryExec::QuoteArgument(value),
                                                           back)
        || back != QStringList{value}) {
        return {read, QStringLiteral("a quoted argument does not split back into itself")};
    }
    // The input counts as taken only if the entry was read and gave a status other than 0.
    return {read && status != 0, {}};
}

// Whether the preference store can write every text of the records, as
// their pins and exclusions are stored once imported.
bool StoreCanWrite(const QVariantList& records)
{
    for (const QVariant& element : records) {
        const QVariantMap record = element.toMap();
        QMap<QString, Platform::PlistValue> entries;
        for (auto field = record.constBegin(); field != record.constEnd(); ++field) {
            // Every field goes in as text, a number 1 as "1". The record is then checked as one
            // dictionary, so its keys are tested along with its values.
            entries.insert(field.key(), Platform::PlistValue::FromString(field.value().toString()));
        }
        if (!Platform::PlistValue::FromDictionary(entries).IsStorable()) {
            return false;
        }
    }
    return true;
}

// A taken configuration leaves no sentence, holds only records of the four
// kinds, can be written by the preference store, and encodes to a text that
// decodes to the same records.
Outcome Configuration(const QByteArray& input)
{
    const auto document = MenuConfigurationTransfer::Decode(input);
    if (!document) {
        // LastError is shared by the calls of MenuConfigurationTransfer, so it is read before the
        // next one. A refusal has to leave a sentence there, and a success has to leave it empty.
        if (MenuConfigurationTransfer::LastError().isEmpty()) {
            return {false, QStringLiteral("a refused configuration left no sentence")};
        }
        return {};
    }
    if (!MenuConfigurationTransfer::LastError().isEmpty() || document->EntryCount() > 1000) {
        return {true, QStringLiteral("a taken configuration broke its own limits")};
    }
    if (!StoreCanWrite(document->Pins) || !StoreCanWrite(document->Exclusions)) {
        return {true, QStringLiteral("a taken configuration holds a text the preference store cannot write")};
    }
    const QByteArray written = MenuConfigurationTransfer::Encode(document->Pins, document->Exclusions);
    // An empty text means that encoding failed. It is treated like a failed decoding, and the
    // message below adds what LastError holds at that point.
    const auto back = written.isEmpty() ? nullptr : MenuConfigurationTransfer::Decode(written);
    if (!back || back->Pins != document->Pins || back->Exclusions != document->Exclusions) {
        return {true, QStringLiteral("the encoded configuration reads back differently: ")
                          + MenuConfigurationTransfer::LastError()};
    }
    return {true, {}};
}

// What Qt's reader shows of a page: its text, and of every character of it
// the address of its link, empty where none is, and whether it lies in a
// link element (one of a click handler alone has no address).
struct ShownPage {
    QString Text;
    QStringList Addresses;
    QList<bool> InLink;
};

ShownPage Shown(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    ShownPage shown{.Text = document.toPlainText(), .Addresses = {}, .InLink = {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // One entry per character, not per fragment: the marked page may be divided into
            // fragments elsewhere, and the two pages could then not be compared by index.
            for (int i = 0; i < fragment.length(); ++i) {
                shown.Addresses << fragment.charFormat().anchorHref();
                shown.InLink << fragment.charFormat().isAnchor();
            }
        }
        // Stands for the line break that the plain text has between blocks and keeps the index in
        // step with it. The last block adds one too: blocks "ab" and "c" give a text of 4
        // characters and 5 entries.
        shown.Addresses << QString();
        shown.InLink << false;
    }
    return shown;
}

// Every link address Qt shows is one the tag reader read from a link of the
// part of the page Qt reads (a page with the marks of a copied fragment is
// read between them), and the marked page shows what the page shows, each
// link where it was, with its own address or a marked one.
Outcome NewWindowLinks(const QByteArray& input)
{
    const QString page = QString::fromUtf8(input);
    QStringView part(page);
    if (const qsizetype start = page.indexOf(QLatin1StringView("<!--StartFragment-->")); start >= 0) {
        // With the marks at 10 and 50 the part is the 40 characters from 10 on, the start mark
        // included. If the end mark is missing, which gives -1, or stands before the start mark,
        // the part runs to the end of the page.
        const qsizetype end = page.indexOf(QLatin1StringView("<!--EndFragment-->"));
        part = start < end ? part.sliced(start, end - start) : part.sliced(start);
    }
    QStringList read;
    HtmlTagReader reader(part);
    while (const std::optional<HtmlTagReader::Tag> tag = reader.NextTag()) {
        if (tag->Name == u"a") {
            HtmlTagReader::Attribute href(QLatin1StringView("href"));
            // The reader fills in just the attributes it is handed, here href alone. It is asked
            // before NextTag moves on to another tag.
            reader.ReadAttributes({&href, 1});
            read << href.Value;
        }
    }
    const ShownPage shown = Shown(page);
    // The check goes one way only: the tag reader may have read addresses that Qt does not show,
    // but not the reverse.
    for (const QString& address : shown.Addresses) {
        if (!address.isEmpty() && !read.contains(address)) {
            return {true, QStringLiteral("Qt shows a link to \"%1\" that the tag reader did not read").arg(address)};
        }
    }
    const ShownPage marked = Shown(HtmlNewWindowLinks::Mark(page));
    // Equal sizes are needed by the loop below, which uses one index for both pages.
    if (marked.Text != shown.Text || marked.Addresses.size() != shown.Addresses.size()) {
        return {true, QStringLiteral("the marked page shows another text")};
    }
    for (qsizetype i = 0; i < shown.Addresses.size(); ++i) {
        const QString& was = shown.Addresses.at(i);
        const QString& is = marked.Addresses.at(i);
        // An address may change only to one with the marking scheme, and only where the page
        // already had a link element. A link with just a click handler may therefore gain an
        // address, while plain text may not become a link.
        const bool markedLink = is.startsWith(QLatin1StringView("x-vantrel-new-window:")) && shown.InLink.at(i);
        if (is != was && !markedLink) {
            return {true,
                    QStringLiteral("the marked page shows a link to \"%1\" where the page shows \"%2\"").arg(is, was)};
        }
    }
    // A page counts as taken once the tag reader has found at least one link in it.
    return {!read.isEmpty(), {}};
}

} // namespace

const QList<Target>& Targets()
{
    // clang-format off
    static const QList<Target> targets = {
        {"plist", PropertyList,
         {"<plist version=\"1.0\">", "</plist>", "<dict>", "</dict>", "<array>", "</array>", "<key>", "</key>",
          "<string>", "</string>", "<integer>", "</integer>", "<real>", "</real>", "<date>", "</date>", "<data>",
          "</data>", "<true/>", "<false/>", "Z", "T", "-", ":", ".999", "+14:00", "-12:00", "0001", "9999",
          "&#xD;", "&amp;", "<![CDATA[", "]]>", "<!--", "-->", "<?xml version=\"1.0\"?>", "infinity", "-infinity"}},
        {"xml", XMLView,
         {"<a>", "</a>", "<b/>", " x=\"1\"", "<!--", "-->", "<?xml-stylesheet href=\"a\"?>", "<![CDATA[", "]]>",
          "&amp;", "&#x41;", "&lt;", "<!DOCTYPE a [<!ENTITY e \"x\">]>", "&e;", " datatype=\"Dictionary\"",
          " datatype=\"Array\"", " datatype=\"Integer\"", " datatype=\"ISO8601TimeStampBVK\"", " datatype=\"Color\"",
          " datatype=\"PNGPicture\"", " datatype=\"SmartFolderItemBVK\"", "array_", "%20", "#FF0000"}},
        {"text", TextDecoder, {"\xff\xfe", "\xfe\xff", "\x00\x00\xfe\xff", "\xff\xfe\x00\x00", "\r", "%2", "%C3%A9", "&amp;", "&#", ";"}},
        {"timestamp", TimeStamp,
         {"T", "Z", "+", "-", ":", ".", "+Europe/Berlin", "+EST5EDT,M3.2.0,M11.1.0", "+US/Eastern", "0001-01-01",
          "9999-12-31", "T23:59:59", "+14:00", "3000000000", "1e13", " "}},
        {"version", VersionComparison, {".", "\n", "-beta", "99999999999999999999", "0", "a", " "}},
        {"autostart", AutostartEntry,
         {"[Desktop Entry]\n", "Type=Application\n", "Exec=", "Hidden=true\n", "X-GNOME-Autostart-enabled=false\n",
          "\"", "\\", "%%", "%f", "/usr/bin/vantrel", "sh -c ", "env A=1 ", "\n[Other]\n", "Name[de]=", "#"}},
        {"configuration", Configuration,
         {"{", "}", "[", "]", ",", ":", "\"kind\"", "\"application\"", "\"separator\"", "\"folder\"", "\"file\"",
          "\"path\"", "\"label\"", "\"bundleIdentifier\"", "\"/A.app/\"", "\"/\"", "\"\\u0000\"", "\"\\n\"",
          "\\u001b", "\\ud800", "\\udc00", "\\uffff", "\\ud83d\\ude00", "\"version\": 1", "2e0", "1.5",
          "\xEF\xBB\xBF", "\\\"", "null", "true"}},
        {"links", NewWindowLinks,
         {"<", "< ", "<a", "<a ", ">", "/>", "</a>", "=", "\"", "'", "\\'", " href=", " HREF=", " h&#114;ef=",
          " target=_blank", " target=\"_&#115;elf\"", " onclick=\"window.open('https://o.example/w')\"",
          " onclick=menu.open()", "<base target=_blank>", "<!--", "-->", "< !--", "<!x>", "<script>", "</script>",
          "<script/>", "<title>", "</title>", "&amp;", "&#x73;", "&quot;", "&lt", "\xE2\x80\xA9", "\xC2\xA0",
          "<!--StartFragment-->", "<!--EndFragment-->", "https://h.example/", "javascript:open('x')", "text"}},
    };
    // clang-format on
    return targets;
}

} // namespace Fuzz
