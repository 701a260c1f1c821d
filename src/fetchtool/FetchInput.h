#pragma once

#include <QByteArray>
#include <QString>

// What the helper reads from standard input before it sends anything: the
// credentials when the command line announces them, then the body.
struct FetchInput {
    QString User;
    QString Password;
    QByteArray Body;
};

// False when standard input holds more than the helper takes or cannot be
// read.
bool ReadFetchInput(bool withCredentials, FetchInput& input);
