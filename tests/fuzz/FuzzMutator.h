#pragma once

#include <QByteArray>
#include <QList>

#include <random>

namespace Fuzz {

// Changes an input the way a byte-level fuzzer does: flips, inserts, deletes,
// repeats and splices bytes, and drops in tokens of the format, all drawn from
// a seeded generator so that a run can be repeated.
class Mutator {
public:
    Mutator(quint64 seed, QList<QByteArray> tokens);

    QByteArray Mutate(const QByteArray& input, const QList<QByteArray>& pool);

private:
    qsizetype Below(qsizetype bound);
    void MutateOnce(QByteArray& data, const QList<QByteArray>& pool);

    std::mt19937_64 mRandom;
    QList<QByteArray> mTokens;
};

} // namespace Fuzz
