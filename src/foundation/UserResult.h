#pragma once

#include <QString>

#include <optional>
#include <utility>

// What went wrong, as one sentence for the user (a header paragraph may be
// followed by details after a blank line).
struct UserError {
    QString Sentence;
};

// A value with the error that came with it. The value is there in either
// case, the fallback to go on with after an error, so a caller that only
// logs or ignores the error reads it as before; a window shows the error.
template <typename T>
struct UserResult {
    UserResult(T value = T()) // NOLINT(google-explicit-constructor): a plain value is a success
        : Value(std::move(value))
    {
    }

    static UserResult Failed(T fallback, QString sentence)
    {
        UserResult result(std::move(fallback));
        result.Error = UserError{std::move(sentence)};
        return result;
    }

    bool Ok() const { return !Error; }

    T Value;
    std::optional<UserError> Error;
};
