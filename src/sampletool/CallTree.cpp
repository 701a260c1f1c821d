#include "CallTree.h"

#include <algorithm>

void CallTree::AddSample(pid_t tid, const std::string& threadName, const std::vector<std::string>& frames)
{
    Thread& thread = mThreads[tid];
    if (!threadName.empty())
        thread.name = threadName;
    Node* node = &thread.root;
    ++node->count;
    for (const std::string& frame : frames) {
        auto& child = node->children[frame];
        if (!child)
            child = std::make_unique<Node>();
        node = child.get();
        ++node->count;
    }
}

void CallTree::WriteChildren(const Node& node, int depth, std::string& out)
{
    std::vector<std::pair<const std::string*, const Node*>> order;
    for (const auto& [name, child] : node.children)
        order.emplace_back(&name, child.get());
    // Heaviest first; equal counts keep the order of their names.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
    for (const auto& [name, child] : order) {
        out += "    + ";
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += std::to_string(child->count) + " " + *name + "\n";
        WriteChildren(*child, depth + 1, out);
    }
}

std::string CallTree::Text() const
{
    std::vector<std::pair<pid_t, const Thread*>> order;
    for (const auto& [tid, thread] : mThreads)
        order.emplace_back(tid, &thread);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->root.count > b.second->root.count; });
    std::string out;
    for (const auto& [tid, thread] : order) {
        out += "    " + std::to_string(thread->root.count) + " Thread_" + std::to_string(tid);
        if (!thread->name.empty())
            out += "   " + thread->name;
        out += "\n";
        WriteChildren(thread->root, 0, out);
    }
    return out;
}
