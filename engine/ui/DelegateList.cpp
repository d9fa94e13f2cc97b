#include "engine/ui/DelegateList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
DelegateList::Id NextId() {
    static DelegateList::Id next = 0;
    return ++next;
}
}  // namespace

DelegateList::DelegateList() : state_(std::make_shared<State>()) {}

DelegateList::~DelegateList() {
    state_->destroyed = true;
}

DelegateList::DelegateList(const DelegateList& other) : state_(std::make_shared<State>()) {
    state_->entries = other.state_->entries;
}

DelegateList& DelegateList::operator=(const DelegateList& other) {
    if (this != &other) state_->entries = other.state_->entries;
    return *this;
}

DelegateList::Id DelegateList::AddEntry(EventDelegate d, bool once) {
    const Id id = NextId();
    state_->entries.push_back({id, std::move(d), once});
    return id;
}

DelegateList::Id DelegateList::Add(EventDelegate d) {
    return AddEntry(std::move(d), false);
}

DelegateList::Id DelegateList::AddOnce(EventDelegate d) {
    return AddEntry(std::move(d), true);
}

bool DelegateList::Remove(Id id) {
    auto& e = state_->entries;
    auto it = std::find_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; });
    if (it == e.end()) return false;
    e.erase(it);
    return true;
}

bool DelegateList::RemoveCurrent() {
    return state_->current != 0 && Remove(state_->current);
}

DelegateList::Id DelegateList::Set(EventDelegate d) {
    state_->entries.clear();
    return Add(std::move(d));
}

void DelegateList::Clear() {
    state_->entries.clear();
}

size_t DelegateList::size() const {
    return state_->entries.size();
}

bool DelegateList::Contains(Id id) const {
    return std::any_of(state_->entries.begin(), state_->entries.end(),
                       [id](const Entry& x) { return x.id == id; });
}

void DelegateList::Execute() {
    // Held here so that a delegate destroying the list's owner leaves this run on valid memory.
    std::shared_ptr<State> state = state_;
    if (state->entries.empty()) return;
    std::vector<Id> ids;
    ids.reserve(state->entries.size());
    for (const auto& e : state->entries)
        ids.push_back(e.id);
    const Id outer = state->current;
    for (Id id : ids) {
        if (state->destroyed) break;
        auto it = std::find_if(state->entries.begin(), state->entries.end(),
                               [id](const Entry& x) { return x.id == id; });
        if (it == state->entries.end()) continue;
        // A copy: the delegate may clear the list, and with it the entry it runs from.
        EventDelegate d = it->delegate;
        if (it->once) state->entries.erase(it);
        state->current = id;
        SafeCall("EventDelegate", [&] { d.Execute(); });
    }
    state->current = outer;
}

}  // namespace engine::ui
