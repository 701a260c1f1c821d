// Runs each reader of outside text over its corpus (tests/fuzz/corpus/<name>)
// and over inputs changed from it by a seeded mutator. In CI a fixed seed and
// count; scripts/fuzz sets VANTREL_FUZZ_SECONDS (and VANTREL_FUZZ_SEED) for a
// long run and reads the counts this prints.
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "fuzz/FuzzMutator.h"
#include "fuzz/FuzzTargets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int kCiInputs = 2000;
constexpr quint64 kCiSeed = 7;

QByteArray gCurrent; // the input under way, saved if it brings the program down
std::mutex gCurrentMutex;
std::atomic<qint64> gStartedMs = -1;

QString CrashFolder()
{
    const QString folder = qEnvironmentVariable("VANTREL_FUZZ_CRASHES");
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

void SaveCurrent(const QString& why)
{
    const QString path = CrashFolder() + QStringLiteral("/fuzz-") + why + QStringLiteral(".input");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(gCurrent);
        std::fprintf(stderr, "fuzz: the input is saved in %s\n", qPrintable(path));
    }
}

QString Printable(const QByteArray& input)
{
    return QString::fromLatin1(input.left(400).toPercentEncoding(" <>/=\":.-+_,;[]{}!?#()*'\n"));
}

QList<QByteArray> Corpus(const char* name)
{
    QList<QByteArray> inputs;
    const QDir folder(QStringLiteral(VANTREL_SOURCE_DIR "/tests/fuzz/corpus/") + QString::fromLatin1(name));
    for (const QString& entry : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(entry));
        if (file.open(QIODevice::ReadOnly)) {
            inputs.append(file.readAll());
        }
    }
    return inputs;
}

class FuzzReaders : public ::testing::TestWithParam<int> {};

TEST_P(FuzzReaders, KeepTheirPromisesOnCorpusAndChangedInputs)
{
    const Fuzz::Target& target = Fuzz::Targets().at(GetParam());
    QList<QByteArray> pool = Corpus(target.Name);
    ASSERT_FALSE(pool.isEmpty()) << "no corpus for " << target.Name;

    const qint64 seconds = qEnvironmentVariableIntValue("VANTREL_FUZZ_SECONDS");
    const quint64 seed = qEnvironmentVariableIsSet("VANTREL_FUZZ_SEED")
                             ? qEnvironmentVariable("VANTREL_FUZZ_SEED").toULongLong()
                             : kCiSeed;
    Fuzz::Mutator mutator(seed + quint64(GetParam()), target.Tokens);
    const qsizetype corpusSize = pool.size();
    QElapsedTimer clock;
    clock.start();
    qint64 tried = 0;
    int failures = 0;
    for (qsizetype i = 0;; ++i) {
        const bool fromCorpus = i < corpusSize;
        if (!fromCorpus && (seconds > 0 ? clock.elapsed() >= seconds * 1000 : i >= corpusSize + kCiInputs)) {
            break;
        }
        QByteArray input = fromCorpus ? pool.at(i) : mutator.Mutate(pool.at(qsizetype(i % pool.size())), pool);
        {
            std::lock_guard lock(gCurrentMutex);
            gCurrent = input;
        }
        gStartedMs = clock.elapsed();
        const Fuzz::Outcome outcome = target.Run(input);
        gStartedMs = -1;
        ++tried;
        if (!outcome.Failure.isEmpty() && failures++ < 5) {
            ADD_FAILURE() << target.Name << ": " << outcome.Failure.toStdString()
                          << "\ninput: " << Printable(input).toStdString();
            if (seconds > 0) {
                // The message shows the start only; a long run keeps the whole input.
                std::lock_guard lock(gCurrentMutex);
                SaveCurrent(QStringLiteral("%1-failure-%2").arg(QLatin1String(target.Name)).arg(failures));
            }
        }
        // Taken inputs go deeper when changed further; the pool stays small.
        if (outcome.Accepted && !fromCorpus && pool.size() < 2000) {
            pool.append(input);
        }
        if (i % 1000 == 0) {
            DebugLogTesting::Reset(); // the readers log what they refuse
        }
    }
    DebugLogTesting::Reset();
    std::printf("fuzz %s: %lld inputs in %lld ms, %d failures, pool %lld\n", target.Name, tried,
                qint64(clock.elapsed()), failures, qint64(pool.size()));
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReaders, ::testing::Range(0, int(Fuzz::Targets().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Fuzz::Targets().at(info.param).Name);
                         });

// In a long run an input that never ends is saved and the run stopped; a
// crash under the sanitizers saves its input too.
const bool kWatching = [] {
    const int limit = qEnvironmentVariableIntValue("VANTREL_FUZZ_HANG_SECONDS");
#if defined(__SANITIZE_ADDRESS__)
    if (qEnvironmentVariableIsSet("VANTREL_FUZZ_SECONDS")) {
        __sanitizer_set_death_callback([] { SaveCurrent(QStringLiteral("crash")); });
    }
#endif
    if (limit > 0) {
        std::thread([limit] {
            QElapsedTimer clock;
            clock.start();
            qint64 lastStart = -2;
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const qint64 started = gStartedMs;
                if (started < 0 || started != lastStart) {
                    lastStart = started;
                    clock.restart();
                    continue;
                }
                if (clock.elapsed() > qint64(limit) * 1000) {
                    std::lock_guard lock(gCurrentMutex);
                    std::fprintf(stderr, "fuzz: one input ran for more than %d s\n", limit);
                    SaveCurrent(QStringLiteral("hang"));
                    std::abort();
                }
            }
        }).detach();
    }
    return true;
}();

} // namespace
