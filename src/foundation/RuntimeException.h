#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The error family the shared library raises: a message for the user or the
// log, and an error number (13371337 for the library's own errors).
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(const QString& message = QString(), int errorNumber = 0)
        : mMessage(message)
        , mErrorNumber(errorNumber)
        , mWhat(message.toUtf8())
    {
    }

    const QString& Message() const { return mMessage; }
    int ErrorNumber() const { return mErrorNumber; }
    const char* what() const noexcept override { return mWhat.constData(); }

private:
    QString mMessage;
    int mErrorNumber;
    QByteArray mWhat;
};

// Raised where an operation needs an object (an image, a node) that is missing.
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};
