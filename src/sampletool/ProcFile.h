#pragma once

// A small file of /proc read again and again: kept open and read from its
// start each time, which makes the kernel write it afresh.
#include <string>

class ProcFile {
public:
    explicit ProcFile(std::string path);
    ~ProcFile();
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    // Its text now (at most 255 bytes), empty when it cannot be read.
    std::string Read();

private:
    std::string mPath;
    int mDescriptor = -1;
};
