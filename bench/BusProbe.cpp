// The start-up check of the two buses (BusStartupCheck), as every start runs
// it with both buses answering, against what the program pays for one bus
// anyway: Qt's own connection to it (handshake, Hello, match rule).
#include "platform/linux/BusStartupCheck.h"
#include "support/BenchRatio.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A bus of the benchmark's own, ended with the program.
class BenchBusDaemon {
public:
    BenchBusDaemon()
    {
        mDaemon.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (mDaemon.waitForStarted() && mDaemon.waitForReadyRead(10000)) {
            mAddress = mDaemon.readLine().trimmed();
        }
    }
    ~BenchBusDaemon()
    {
        mDaemon.terminate();
        mDaemon.waitForFinished(3000);
    }
    const QByteArray& Address() const { return mAddress; }

private:
    QProcess mDaemon;
    QByteArray mAddress;
};

const QByteArray& BenchBus()
{
    static BenchBusDaemon daemon;
    return daemon.Address();
}

void BM_CheckBothAnsweringBuses(benchmark::State& state)
{
    if (BenchBus().isEmpty()) {
        state.SkipWithError("no dbus-daemon");
        return;
    }
    for (auto _ : state) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", BenchBus());
        qputenv("DBUS_SESSION_BUS_ADDRESS", BenchBus());
        Platform::Linux::BusStartupCheck::Run();
        benchmark::DoNotOptimize(Platform::Linux::BusStartupCheck::TakeNotes());
    }
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS") != BenchBus()) {
        state.SkipWithError("the check set an answering bus aside");
    }
}

// The floor: one connection of Qt's own to the same bus, and its end.
void BM_QtConnectsToTheBus(benchmark::State& state)
{
    if (BenchBus().isEmpty()) {
        state.SkipWithError("no dbus-daemon");
        return;
    }
    const QString name = QStringLiteral("bench-bus");
    for (auto _ : state) {
        benchmark::DoNotOptimize(QDBusConnection::connectToBus(QString::fromUtf8(BenchBus()), name).isConnected());
        QDBusConnection::disconnectFromBus(name);
    }
}

void Repeated(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_CheckBothAnsweringBuses)->Apply(Repeated);
BENCHMARK(BM_QtConnectsToTheBus)->Apply(Repeated);

// Each bus's probe costs no more than the connection Qt makes to it anyway:
// the two together, with the thread that runs one of them, at most twice
// one connection.
VANTREL_RATIO(BM_CheckBothAnsweringBuses, BM_QtConnectsToTheBus, 2.0);

} // namespace
