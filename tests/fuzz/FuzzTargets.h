#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace Fuzz {

// What one input did to a reader: whether the reader took it (such inputs are
// kept to be changed further), and a broken promise, if any.
struct Outcome {
    bool Accepted = false;
    QString Failure;
};

struct Target {
    const char* Name; // also the corpus folder's name
    std::function<Outcome(const QByteArray&)> Run;
    QList<QByteArray> Tokens; // pieces of the format for the mutator
};

// Every reader of outside text.
const QList<Target>& Targets();

} // namespace Fuzz
