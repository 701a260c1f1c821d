/*
 * Makes altered copies of an input. Mutate applies one to ten edits through MutateOnce, and Below
 * draws every choice from the one seeded generator. The same seed, tokens and sequence of calls
 * therefore give the same bytes, while an added, dropped or reordered draw changes all that
 * follows.
 */
#include "fuzz/FuzzMutator.h"

namespace Fuzz {

namespace {

// Inputs stay small: the readers' limits are tested by their own tests.
constexpr qsizetype kLongestInput = 64 * 1024;

// clang-format off
const char* const kInteresting[] = {"0", "-1", "255", "65535", "2147483647", "-2147483648", "9223372036854775807",
                                    "1e308", "nan", "inf", "\xff", "\0", "\xef\xbb\xbf", "\xfe\xff", "\xc3\xa9",
                                    "\xf0\x9f\x98\x80", "\xed\xa0\x80", "%", "&", "<", ">", ";", "\r\n"};
// clang-format on

} // namespace

Mutator::Mutator(quint64 seed, QList<QByteArray> tokens)
    : mRandom(seed)
    , mTokens(std::move(tokens))
{
    for (const char* token : kInteresting) {
        // By qstrlen the token of one zero byte would have length 0, so its size is given as 1.
        mTokens.append(QByteArray(token, token[0] == 0 ? 1 : qsizetype(qstrlen(token))));
    }
}

qsizetype Mutator::Below(qsizetype bound)
{
    // An empty range gives 0 and uses up no draw.
    return bound <= 0 ? 0 : qsizetype(mRandom() % quint64(bound));
}

QByteArray Mutator::Mutate(const QByteArray& input, const QList<QByteArray>& pool)
{
    QByteArray data = input;
    // Each factor is 0 to 3, so there are 1 to 10 steps, and just one in 7 of 16 cases.
    const qsizetype steps = 1 + Below(4) * Below(4);
    for (qsizetype i = 0; i < steps; ++i) {
        MutateOnce(data, pool);
    }
    if (data.size() > kLongestInput) {
        data.truncate(kLongestInput);
    }
    return data;
}

void Mutator::MutateOnce(QByteArray& data, const QList<QByteArray>& pool)
{
    // The position may equal the size, which turns an insert into an append.
    const qsizetype at = Below(data.size() + 1);
    switch (Below(9)) {
    case 0: // flip a bit
        if (!data.isEmpty()) {
            const qsizetype i = Below(data.size());
            data[i] = char(data.at(i) ^ (1 << Below(8)));
        }
        break;
    case 1: // a random byte
        if (!data.isEmpty()) {
            data[Below(data.size())] = char(Below(256));
        }
        break;
    case 2: // insert random bytes
        for (qsizetype n = 1 + Below(8); n > 0; --n) {
            data.insert(at, char(Below(256)));
        }
        break;
    case 3: // delete a run
        data.remove(at, 1 + Below(16));
        break;
    case 4: // repeat a run
        if (!data.isEmpty()) {
            const qsizetype from = Below(data.size());
            const QByteArray run = data.mid(from, 1 + Below(64));
            data.insert(at, run.repeated(1 + Below(4)));
        }
        break;
    case 5:
    case 6: // a token of the format
        if (!mTokens.isEmpty()) {
            const QByteArray& token = mTokens.at(Below(mTokens.size()));
            if (Below(2) == 0 || data.isEmpty()) {
                data.insert(at, token);
            } else {
                // The length replaced is cut to what follows the position: a 6-byte token put 2
                // bytes before the end replaces 2 and lengthens the input by 4.
                data.replace(at, qMin(token.size(), data.size() - at), token);
            }
        }
        break;
    case 7: // splice a piece of another input
        if (!pool.isEmpty()) {
            const QByteArray& other = pool.at(Below(pool.size()));
            // An empty other input gives position 0 and an empty piece.
            const qsizetype from = Below(other.size());
            data.insert(at, other.mid(from, 1 + Below(256)));
        }
        break;
    default: // copy a run over another place
        if (data.size() > 1) {
            const qsizetype from = Below(data.size());
            const QByteArray run = data.mid(from, 1 + Below(32));
            data.replace(Below(data.size()), run.size(), run);
        }
        break;
    }
}

} // namespace Fuzz
