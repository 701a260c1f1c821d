#include "platform/linux/FetchToolReplyParser.h"

#include <QUrl>

namespace Platform::Linux {

namespace {

// The helper hands on what it has read, a few hundred kilobytes at most.
constexpr qint64 kLargestDataRecord = 16 * 1024 * 1024;
// A line longer than this is not one the helper writes.
constexpr qsizetype kLongestLine = 64 * 1024;

bool Number(const QByteArray& text, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

// The record a line names, without the bytes of a data record.
FetchToolRecord ReadLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    const QByteArray& name = fields.first();
    FetchToolRecord record;
    const auto numbers = [&fields, &record](qsizetype count) {
        return fields.size() == count + 1 && Number(fields[1], record.First)
               && (count < 2 || Number(fields[2], record.Second));
    };
    if (name == "headers" && numbers(2)) {
        record.What = FetchToolRecord::Kind::Headers;
    } else if (name == "sent" && numbers(2)) {
        record.What = FetchToolRecord::Kind::Sent;
    } else if (name == "data" && numbers(1) && record.First >= 0 && record.First <= kLargestDataRecord) {
        record.What = FetchToolRecord::Kind::Data;
    } else if (name == "realm" && fields.size() <= 2) {
        record.What = FetchToolRecord::Kind::Realm;
        record.Text = QUrl::fromPercentEncoding(fields.value(1));
    } else if (name == "error" && fields.size() <= 3 && Number(fields.value(1), record.First)) {
        record.What = FetchToolRecord::Kind::Error;
        record.Text = QUrl::fromPercentEncoding(fields.value(2));
    } else if (name == "toolarge" && fields.size() == 1) {
        record.What = FetchToolRecord::Kind::TooLarge;
    } else if (name == "done" && fields.size() == 1) {
        record.What = FetchToolRecord::Kind::Done;
    }
    return record;
}

} // namespace

QList<FetchToolRecord> FetchToolReplyParser::Feed(const QByteArray& bytes)
{
    QList<FetchToolRecord> records;
    if (mBroken) {
        return records;
    }
    mPending += bytes;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = mPending.indexOf('\n', at);
        if (end < 0) {
            if (mPending.size() - at > kLongestLine) {
                mBroken = true;
                records.append(FetchToolRecord{});
            }
            break;
        }
        FetchToolRecord record = ReadLine(mPending.mid(at, end - at));
        if (record.What == FetchToolRecord::Kind::Data) {
            if (mPending.size() - (end + 1) < record.First) {
                break; // its bytes are still on the way
            }
            record.Bytes = mPending.mid(end + 1, record.First);
            at = end + 1 + record.First;
        } else {
            at = end + 1;
        }
        const bool last = record.What == FetchToolRecord::Kind::Malformed || record.What == FetchToolRecord::Kind::Error
                          || record.What == FetchToolRecord::Kind::TooLarge
                          || record.What == FetchToolRecord::Kind::Done;
        records.append(record);
        if (last) {
            mBroken = true;
            break;
        }
    }
    mPending.remove(0, at);
    return records;
}

} // namespace Platform::Linux
