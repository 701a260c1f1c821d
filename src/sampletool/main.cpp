// vantrel-sample PID seconds interval-ms -file PATH
// Records the stack of every thread of a process at every interval and at
// the end writes a report with one call tree per thread. Each thread is
// halted on its own, only while its registers and the top of its stack are
// copied; a thread that still waits where it waited at the last sample is
// not halted at all. Fails with one sentence on standard error and a
// non-zero status. Everything it writes is UTF-8.
#include "ProcessSampler.h"
#include "SampleOptions.h"
#include "TargetProcess.h"
#include "TerminationSignals.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

int Fail(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", ValidUtf8(sentence).c_str());
    return 1;
}

std::string NotPermittedSentence(pid_t pid)
{
    // Only one program may trace a process at a time.
    if (const pid_t tracer = ReadTracerPid(pid); tracer > 0 && tracer != getpid()) {
        const std::string name = ReadThreadName(tracer, tracer);
        return "Vantrel cannot sample process " + std::to_string(pid) + " because another program ("
               + (name.empty() ? std::string() : name + ", ") + "process " + std::to_string(tracer)
               + ") is already tracing it.";
    }
    return "Vantrel is not permitted to sample process " + std::to_string(pid)
           + " (it belongs to another user, or this system restricts process tracing).";
}

std::string LocalTimeText(std::time_t seconds, long milliseconds)
{
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char date[64];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &parts);
    char zone[16];
    std::strftime(zone, sizeof zone, "%z", &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%s.%03ld %s", date, milliseconds, zone);
    return text;
}

std::string ReportText(const SampleOptions& options, const TargetProcess& target, std::time_t began,
                       double durationSeconds, ProcessSampler& sampler)
{
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.2f", durationSeconds);
    std::string text;
    text += "Process:         " + target.name + " [" + std::to_string(target.pid) + "]\n";
    text += "Path:            " + target.path + "\n";
    text += "Start Time:      " + LocalTimeText(target.startSeconds, target.startMilliseconds) + "\n";
    text += "Sampling Began:  " + LocalTimeText(began, 0) + "\n";
    text += "Duration:        " + std::string(duration) + " seconds\n";
    text += "Interval:        " + std::to_string(options.intervalMs) + " milliseconds\n";
    text += "Sample Count:    " + std::to_string(sampler.SampleCount()) + "\n";
    text += "Threads:         " + std::to_string(sampler.ThreadCount()) + "\n";
    text += "\nCall graph:\n";
    text += sampler.TreeText();
    return ValidUtf8(text);
}

// Closes the report file on every way out.
struct ReportFile {
    int descriptor = -1;
    ~ReportFile()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    bool Close()
    {
        const int result = close(descriptor);
        descriptor = -1;
        return result == 0;
    }
};

bool WriteAll(int descriptor, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t part = write(descriptor, text.data() + written, text.size() - written);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return false;
        written += static_cast<size_t>(part);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    TerminationSignals::Block();
    // One open file for each thread of the target keeps its wait state at hand.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 65536);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // Debug information comes from the machine only, never from the network.
    unsetenv("DEBUGINFOD_URLS");

    std::string error;
    const auto options = ParseSampleOptions(argc, argv, error);
    if (!options)
        return Fail(error);
    const pid_t pid = options->pid;
    if (pid == getpid())
        return Fail("The sampling tool cannot sample itself.");

    TargetProcess target;
    switch (ReadTargetProcess(pid, target)) {
    case TargetReadResult::Ok:
        break;
    case TargetReadResult::NotRunning:
        return Fail("Process " + std::to_string(pid) + " is not running.");
    case TargetReadResult::NotPermitted:
        return Fail(NotPermittedSentence(pid));
    case TargetReadResult::NoProgram:
        return Fail("Process " + std::to_string(pid) + " is a system process and cannot be sampled.");
    }

    ReportFile output{open(options->outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (output.descriptor < 0)
        return Fail("The report could not be written to " + options->outputPath + ": " + std::strerror(errno) + ".");

    const std::time_t began = std::time(nullptr);
    const auto start = std::chrono::steady_clock::now();
    ProcessSampler sampler(pid);
    const int attachError = sampler.Attach();
    if (attachError == EPERM || attachError == EACCES)
        return Fail(NotPermittedSentence(pid));
    if (attachError == ESRCH)
        return Fail("Process " + std::to_string(pid) + " is not running.");
    if (attachError != 0)
        return Fail("Vantrel could not sample process " + std::to_string(pid) + ": " + std::strerror(attachError)
                    + ".");
    if (!sampler.Open(error))
        return Fail(error);

    const auto interval = std::chrono::milliseconds(options->intervalMs);
    const auto deadline = start + std::chrono::seconds(options->seconds);
    auto nextSample = std::chrono::steady_clock::now();
    bool targetEnded = false;
    while (std::chrono::steady_clock::now() < deadline && TerminationSignals::Received() == 0) {
        if (!sampler.TakeSample()) {
            targetEnded = true;
            break;
        }
        // Samples keep to the interval's beat; one that ran long skips
        // the beats it missed rather than halting the target back to back.
        const auto now = std::chrono::steady_clock::now();
        nextSample += interval;
        if (nextSample <= now)
            nextSample += (now - nextSample) / interval * interval + interval;
        sampler.WaitUntil(std::min(nextSample, deadline));
    }
    sampler.Finish();
    const double duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (TerminationSignals::Received() != 0) {
        output.Close();
        TerminationSignals::ExitBySignal();
    }
    if (targetEnded)
        return Fail("Process " + std::to_string(pid) + " ended while it was being sampled.");
    const bool written = WriteAll(output.descriptor, ReportText(*options, target, began, duration, sampler));
    if (!output.Close() || !written)
        return Fail("The report could not be written to " + options->outputPath + ".");
    return 0;
}
