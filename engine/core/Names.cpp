/*
 * Keeps one shared copy of each distinct string in a process-wide table, so equal names yield the
 * same reference.
 */
#include "engine/core/Names.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

// Transparent hashing, with std::equal_to<>, lets find take a string_view without building a
// std::string first.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::mutex lock;
    std::unordered_set<std::string, Hash, std::equal_to<>> names;
};

Table& Interned() {
    static Table table;
    return table;
}

}  // namespace

const std::string& Names::Intern(std::string_view name) {
    static const std::string kNone;
    if (name.empty()) return kNone;
    Table& t = Interned();
    std::lock_guard hold(t.lock);
    auto it = t.names.find(name);
    if (it == t.names.end()) it = t.names.emplace(name).first;
    return *it;  // a set's nodes never move
}

}  // namespace engine
