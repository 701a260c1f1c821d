#include "ReplyRecords.h"

#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace {

bool WriteOut(const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

QByteArray Line(const QByteArray& name, const QByteArray& fields = QByteArray())
{
    return fields.isEmpty() ? name + '\n' : name + ' ' + fields + '\n';
}

} // namespace

namespace ReplyRecords {

bool Headers(int status, qint64 length)
{
    return WriteOut(Line("headers", QByteArray::number(status) + ' ' + QByteArray::number(length)));
}

bool Realm(const QString& realm)
{
    return WriteOut(Line("realm", QUrl::toPercentEncoding(realm)));
}

bool Sent(qint64 bytes, qint64 total)
{
    return WriteOut(Line("sent", QByteArray::number(bytes) + ' ' + QByteArray::number(total)));
}

bool Data(const QByteArray& bytes)
{
    return WriteOut(Line("data", QByteArray::number(bytes.size())) + bytes);
}

bool TooLarge()
{
    return WriteOut(Line("toolarge"));
}

bool Error(qint64 number, const QString& message)
{
    return WriteOut(Line("error", QByteArray::number(number) + ' ' + QUrl::toPercentEncoding(message)));
}

bool Done()
{
    return WriteOut(Line("done"));
}

} // namespace ReplyRecords
