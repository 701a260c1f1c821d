/*
 * Checks the argument vector from left to right and stops at the first mistake, so `error` speaks
 * of that one only. The options are filled in after every check has passed.
 */
#include "SampleOptions.h"

#include <charconv>
#include <string_view>

namespace {

// Plain decimal digits only: no sign, no blanks, no grouping.
bool ParseBoundedNumber(std::string_view text, long long low, long long high, long long& value)
{
    // Eighteen digits stay below the long long limit of about 9.2e18, so the conversion cannot
    // overflow. Leading zeros count toward the length and are otherwise harmless: "007" gives 7.
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

} // namespace

std::optional<SampleOptions> ParseSampleOptions(int argc, const char* const* argv, std::string& error)
{
    const std::string usage = "Usage: vantrel-sample PID seconds interval-ms -file PATH";
    // argv[0] is the program's own name, hence six entries for five words. Testing argc first
    // keeps argv[4] and argv[5] within the array.
    if (argc != 6 || std::string_view(argv[4]) != "-file" || argv[5][0] == '\0') {
        error = usage;
        return std::nullopt;
    }
    long long pid = 0;
    long long seconds = 0;
    long long interval = 0;
    if (!ParseBoundedNumber(argv[1], 1, 4194304, pid)) {
        error = "The process id must be a positive whole number.";
        return std::nullopt;
    }
    if (!ParseBoundedNumber(argv[2], 1, 3600, seconds)) {
        error = "The duration must be a whole number of seconds from 1 to 3600.";
        return std::nullopt;
    }
    if (!ParseBoundedNumber(argv[3], 1, 10000, interval)) {
        error = "The interval must be a whole number of milliseconds from 1 to 10000.";
        return std::nullopt;
    }
    SampleOptions options;
    options.pid = static_cast<pid_t>(pid);
    options.seconds = static_cast<int>(seconds);
    options.intervalMs = static_cast<int>(interval);
    options.outputPath = argv[5];
    return options;
}
