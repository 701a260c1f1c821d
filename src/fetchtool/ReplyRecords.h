#pragma once

#include <QByteArray>
#include <QString>

// The reply as the helper hands it to the program on standard output: one
// record per line, texts percent-encoded, data records followed by their
// bytes. The program reads them in the order written:
//
//   headers STATUS LENGTH     the status line has come (LENGTH -1: not announced)
//   realm REALM               the server asks for a user name and password
//   sent BYTES TOTAL          part of the request body is out
//   data COUNT\n<COUNT bytes> part of the body
//   toolarge                  the body would pass the limit; nothing more follows
//   error NUMBER MESSAGE      the request failed; nothing more follows
//   done                      the whole answer has come
namespace ReplyRecords {

// False once the program has stopped reading.
bool Headers(int status, qint64 length);
bool Realm(const QString& realm);
bool Sent(qint64 bytes, qint64 total);
bool Data(const QByteArray& bytes);
bool TooLarge();
bool Error(qint64 number, const QString& message);
bool Done();

} // namespace ReplyRecords
