#pragma once

// The frames seen in every sample, merged per thread into one tree whose
// nodes count the samples that passed through them.
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class CallTree {
public:
    // `frames` runs from the outermost call to the innermost.
    void AddSample(pid_t tid, const std::string& threadName, const std::vector<std::string>& frames);
    // One indented tree per thread, heaviest thread and heaviest calls first.
    std::string Text() const;
    size_t ThreadCount() const { return mThreads.size(); }

private:
    struct Node {
        unsigned long count = 0;
        std::map<std::string, std::unique_ptr<Node>> children;
    };
    struct Thread {
        std::string name;
        Node root;
    };

    static void WriteChildren(const Node& node, int depth, std::string& out);

    std::map<pid_t, Thread> mThreads;
};
