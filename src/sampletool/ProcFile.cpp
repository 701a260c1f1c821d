/*
 * Opens a path once and rereads it through the same descriptor, or opens it anew for each read if
 * that first open failed.
 */
#include "ProcFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

ProcFile::ProcFile(std::string path)
    : mPath(std::move(path))
    , mDescriptor(open(mPath.c_str(), O_RDONLY | O_CLOEXEC))
{
}

ProcFile::~ProcFile()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
}

std::string ProcFile::Read()
{
    char buffer[256];
    ssize_t length = -1;
    if (mDescriptor >= 0) {
        length = pread(mDescriptor, buffer, sizeof buffer - 1, 0);
    } else {
        // Without a descriptor to keep (too many threads), one for each read.
        const int descriptor = open(mPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0) {
            length = read(descriptor, buffer, sizeof buffer - 1);
            close(descriptor);
        }
    }
    // An error (-1) and an empty file (0) both give an empty string.
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}
