// A plain process that holds the given number of megabytes of resident
// memory (default 200) until it is ended.
#include <cstdlib>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    std::vector<char> held(static_cast<size_t>(megabytes) * 1000 * 1000);
    // Every page written through a volatile pointer, so all of it is resident.
    volatile char* pages = held.data();
    for (size_t at = 0; at < held.size(); at += 4096) {
        pages[at] = 1;
    }
    for (;;) {
        pause();
    }
}
