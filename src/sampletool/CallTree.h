#pragma once

// The frames seen in every sample, merged per thread into one tree whose
// nodes count the samples that passed through them. Frames are kept by
// address while sampling and named once, when the report is written.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class CallTree {
public:
    // `frames` runs from the innermost call to the outermost.
    void AddSample(pid_t tid, const std::vector<unsigned long long>& frames);
    void SetThreadName(pid_t tid, const std::string& name);
    // One indented tree per thread, heaviest thread and heaviest calls
    // first; frames of the same name under one caller are one node.
    std::string Text(const std::function<const std::string&(unsigned long long)>& nameOf) const;
    // The threads that were sampled.
    size_t ThreadCount() const;

private:
    struct Node {
        unsigned long count = 0;
        std::map<unsigned long long, std::unique_ptr<Node>> children;
    };
    struct Thread {
        std::string name;
        Node root;
        // The last sample's frames and nodes: a thread that waits where it
        // waited before takes its next sample without a look-up.
        std::vector<unsigned long long> lastFrames;
        std::vector<Node*> lastPath;
    };

    std::map<pid_t, Thread> mThreads;
};
