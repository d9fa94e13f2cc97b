/*
 * Keeps one process-wide table of methods that can be called by name. A lookup compares name and
 * argument count, then tests the target's dynamic type, and the first fit in the order added wins.
 * Invoke then runs the stored caller, which unpacks the arguments.
 */
#include "engine/ui/DelegateMethods.h"

#include <vector>

namespace engine::ui {
namespace {

struct Entry {
    std::type_index type;
    std::string name;
    size_t arity;
    bool (*matches)(Object&);
    std::function<bool(Object&, std::span<const DelegateArg>)> call;
};

std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

const Entry* FindEntry(Object& target, std::string_view name, size_t arity) {
    for (const auto& e : Entries()) {
        // An entry registered for a base class also fits derived targets, so if both registered
        // the same name and arity, the earlier registration is the one called.
        if (e.name == name && e.arity == arity && e.matches(target)) return &e;
    }
    return nullptr;
}

}  // namespace

void DelegateMethods::Add(std::type_index type, std::string name, size_t arity, Matcher matches,
                          Caller caller) {
    for (const auto& e : Entries()) {
        if (e.type == type && e.name == name && e.arity == arity) return;
    }
    Entries().push_back({type, std::move(name), arity, matches, std::move(caller)});
}

bool DelegateMethods::Has(Object& target, std::string_view name, size_t arity) {
    return FindEntry(target, name, arity) != nullptr;
}

bool DelegateMethods::Invoke(Object& target, std::string_view name, std::span<const DelegateArg> args) {
    const Entry* e = FindEntry(target, name, args.size());
    if (!e) return false;
    // A copy: the method may register others and move the table.
    auto call = e->call;
    return call(target, args);
}

void DelegateMethods::Clear() {
    Entries().clear();
}

}  // namespace engine::ui
