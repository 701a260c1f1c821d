/*
 * Reads standard input to its end, takes the user and password lines off the front when asked, and
 * keeps the remaining bytes unchanged as the body.
 */
#include "FetchInput.h"

#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace {

// A report with its logs is far below this.
constexpr qsizetype kLargestInput = 64 * 1024 * 1024;

// Removes the line and its newline from input; without a newline it takes everything.
// Percent-encoding lets a value contain a newline itself: "a%0Ab" is one line.
QString TakeLine(QByteArray& input)
{
    const qsizetype end = input.indexOf('\n');
    const QByteArray line = end < 0 ? input : input.left(end);
    input.remove(0, end < 0 ? input.size() : end + 1);
    return QUrl::fromPercentEncoding(line);
}

} // namespace

bool ReadFetchInput(bool withCredentials, FetchInput& input)
{
    QByteArray all;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        if (all.size() + got > kLargestInput) {
            return false;
        }
        all.append(buffer, got);
    }
    if (withCredentials) {
        input.User = TakeLine(all);
        input.Password = TakeLine(all);
    }
    input.Body = all;
    return true;
}
