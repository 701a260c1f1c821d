/*
 * Counts stack samples in one tree per thread and writes the trees as indented text. AddSample
 * works on raw addresses; Text first folds each tree by function name and then prints it, so names
 * are looked up only at the end.
 */
#include "CallTree.h"

#include <algorithm>

namespace {

struct NamedNode {
    unsigned long count = 0;
    std::map<std::string, NamedNode> children;
};

// Adds the children of one node by name. Addresses 0x10 with count 3 and 0x18 with count 2, both
// named f, become one f with 5, and their own children are merged under it in the same way.
template <typename Node, typename NameOf>
void MergeByName(const Node& from, NamedNode& into, const NameOf& nameOf)
{
    for (const auto& [address, child] : from.children) {
        NamedNode& named = into.children[nameOf(address)];
        named.count += child->count;
        MergeByName(*child, named, nameOf);
    }
}

void WriteChildren(const NamedNode& node, int depth, std::string& out)
{
    std::vector<std::pair<const std::string*, const NamedNode*>> order;
    for (const auto& [name, child] : node.children)
        order.emplace_back(&name, &child);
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

} // namespace

void CallTree::AddSample(pid_t tid, const std::vector<unsigned long long>& frames)
{
    Thread& thread = mThreads[tid];
    ++thread.root.count;
    // The stored pointers stay valid because nodes are held by unique_ptr and never removed from
    // the tree.
    if (frames == thread.lastFrames && frames.size() == thread.lastPath.size()) {
        for (Node* node : thread.lastPath)
            ++node->count;
        return;
    }
    thread.lastFrames = frames;
    thread.lastPath.clear();
    Node* node = &thread.root;
    // Goes from the outermost call inward: frames {c, b, a} count the path a, b, c below the root.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        auto& child = node->children[*frame];
        if (!child)
            child = std::make_unique<Node>();
        node = child.get();
        ++node->count;
        thread.lastPath.push_back(node);
    }
}

void CallTree::SetThreadName(pid_t tid, const std::string& name)
{
    // May create a thread that has no samples yet, which is why ThreadCount and Text pass over a
    // root count of zero.
    if (!name.empty())
        mThreads[tid].name = name;
}

size_t CallTree::ThreadCount() const
{
    return static_cast<size_t>(
        std::count_if(mThreads.begin(), mThreads.end(), [](const auto& item) { return item.second.root.count > 0; }));
}

std::string CallTree::Text(const std::function<const std::string&(unsigned long long)>& nameOf) const
{
    std::vector<std::pair<pid_t, const Thread*>> order;
    for (const auto& [tid, thread] : mThreads) {
        if (thread.root.count > 0)
            order.emplace_back(tid, &thread);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->root.count > b.second->root.count; });
    std::string out;
    for (const auto& [tid, thread] : order) {
        out += "    " + std::to_string(thread->root.count) + " Thread_" + std::to_string(tid);
        if (!thread->name.empty())
            out += "   " + thread->name;
        out += "\n";
        NamedNode named;
        MergeByName(thread->root, named, nameOf);
        WriteChildren(named, 0, out);
    }
    return out;
}
