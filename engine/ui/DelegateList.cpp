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
    state_->entries.push_back({id, std::make_shared<const EventDelegate>(std::move(d)), once});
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
    // Those there now, in order: ids rise, so the next to run is the first past the last one run, and one
    // added meanwhile lies past `last`.
    const Id last = state->entries.back().id;
    const Id outer = state->current;
    for (Id done = 0; !state->destroyed;) {
        auto it = std::upper_bound(state->entries.begin(), state->entries.end(), done,
                                   [](Id id, const Entry& x) { return id < x.id; });
        if (it == state->entries.end() || it->id > last) break;
        done = it->id;
        // Held: the delegate may clear the list, and with it the entry it runs from.
        std::shared_ptr<const EventDelegate> d = it->delegate;
        if (it->once) state->entries.erase(it);
        state->current = done;
        SafeCall("EventDelegate", [&] { d->Execute(); });
    }
    state->current = outer;
}

}  // namespace engine::ui
