#pragma once

// The command line of the sampling tool: PID seconds interval-ms -file PATH.
#include <optional>
#include <string>
#include <sys/types.h>

struct SampleOptions {
    pid_t pid = 0;
    int seconds = 0;
    int intervalMs = 0;
    std::string outputPath;
};

// The options, or nothing with one sentence for the user in `error`.
std::optional<SampleOptions> ParseSampleOptions(int argc, const char* const* argv, std::string& error);
