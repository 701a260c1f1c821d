#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform::Linux {

// One record of the reply stream that vantrel-fetch writes.
struct FetchToolRecord {
    enum class Kind { Headers, Realm, Sent, Data, TooLarge, Error, Done, Malformed };
    Kind What = Kind::Malformed;
    qint64 First = 0;  // status, bytes sent or error number
    qint64 Second = 0; // announced length or total bytes
    QString Text;      // realm or error message
    QByteArray Bytes;  // body data
};

// Cuts the helper's output into records as it arrives. A record that does
// not read, or data larger than the helper ever writes at once, ends the
// stream with a Malformed record.
class FetchToolReplyParser {
public:
    QList<FetchToolRecord> Feed(const QByteArray& bytes);

private:
    QByteArray mPending;
    bool mBroken = false;
};

} // namespace Platform::Linux
