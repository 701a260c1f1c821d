#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// Finds a page's opening tags and their attributes where Qt's HTML reader
// (QTextDocument::setHtml) finds them, so what is read here is what the
// viewer shows. Its rules differ from a browser's: any '<' starts a tag
// (spaces may follow it); a comment runs to the first "-->", any other "<!"
// to the first '>'; a tag ends at the first '>' after its attributes, quoted
// or not; script and style text is read as markup like any other; of an
// attribute given twice the later counts; one with an empty value is
// dropped, one without a value reads "1".
//
// It keeps nothing of a tag but the attributes asked for, so a tag of
// millions of attributes costs no memory. One pass over the text.
class HtmlTagReader {
public:
    // An attribute asked for by name (lower case), filled in by ReadAttributes.
    struct Attribute {
        explicit Attribute(QLatin1StringView name)
            : Name(name)
        {
        }
        QLatin1StringView Name;
        bool Found = false;
        // The value as the viewer takes it, references resolved where Qt
        // resolves them (not in single quotes).
        QString Value;
        // Where the value's text starts in the page, inside any quote; -1
        // for an attribute given without one.
        qsizetype ValueStart = -1;
        qsizetype End = 0; // just after the attribute's last character
    };

    struct Tag {
        // Lower case; empty when longer than any name asked about. It holds
        // until the next tag is read.
        QStringView Name;
        qsizetype NameEnd = 0; // just after the name
    };

    explicit HtmlTagReader(QStringView page);

    // The next opening tag; comments, declarations and closing tags are read
    // past. Nothing once the page is read. ReadAttributes reads its attributes.
    std::optional<Tag> NextTag();
    // Reads the attributes of the tag NextTag gave, up to its end, keeping
    // of each one asked for its later value. False for a tag without a '>'
    // of its own: it runs to the page's end, and nothing of it shows.
    bool ReadAttributes(std::span<Attribute> wanted);

private:
    struct Word {
        qsizetype Start = 0; // inside any quote
        bool Empty = true;
    };

    void EatSpace();
    bool At(QChar c) const { return mPos < mPage.size() && mPage[mPos] == c; }
    // One word, quoted or bare; its text goes to `text`, when given, as far
    // as `limit` characters.
    Word ReadWord(QString* text, qsizetype limit);
    void ReadReference(QString& text, qsizetype limit);
    static void Keep(QString* text, qsizetype limit, QStringView part);
    // Whether there was one.
    bool SkipPast(QChar c);
    bool ReadRestOfTag(std::span<Attribute> wanted);

    QStringView mPage;
    qsizetype mPos = 0;
    bool mInTag = false; // NextTag gave a tag whose attributes are not read yet
    // The words read as names, reused.
    QString mTagName;
    QString mAttributeName;
};
