#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A list of handlers raised together. Raising works on a copy, so a handler may unhook itself or others.
template <typename... Args>
class Evento {
  public:
    using Id = uint64_t;
    Id Add(std::function<void(Args...)> fn) {
        _handlers.push_back({++_next, std::move(fn)});
        return _next;
    }
    bool Remove(Id id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first != id) continue;
            _handlers.erase(it);
            return true;
        }
        return false;
    }
    void Invoke(Args... args) {
        auto copia = _handlers;
        for (auto& [id, fn] : copia)
            if (fn) fn(args...);
    }
    size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

  private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> _handlers;
    Id _next = 0;
};
