/*
 * Stores a behaviour class's named methods in a flat list and finds them by linear search, giving
 * an index or -1.
 */
#include "engine/core/MethodTable.h"

namespace engine {

void MethodTable::AddEntry(std::string name, Method method) {
    for (auto& e : entries_) {
        if (e.name == name) {
            // Replacing in place keeps the entry's index, so indices already held stay valid.
            e.method = method;
            return;
        }
    }
    entries_.push_back({std::move(name), method});
}

int MethodTable::Find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int MethodTable::Find(Method method) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].method == method) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
