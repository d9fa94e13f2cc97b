#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;

// The methods of one behaviour class that can be called by name: named timers (Invoke, InvokeRepeating),
// SendMessage, and animation and widget events bound by name. Built once per class, at the first
// AddComponent of it, from the class's
//
//     static void RegisterMethods(engine::MethodTable& m) {
//         Base::RegisterMethods(m);  // when the base has its own
//         m.Add("Aceleracao", &ControlaGameplay::Aceleracao);
//     }
//
// A later Add of a name replaces the earlier one, so a class may take over a name of its base. Timers keep
// the method's index, never its name.
class MethodTable {
  public:
    using Method = void (Behaviour::*)();
    struct Entry {
        std::string name;
        Method method;
    };

    explicit MethodTable(std::string_view className) : className_(className) {}

    template <typename T>
    void Add(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Behaviour, T>, "named methods belong to behaviours");
        AddEntry(std::move(name), static_cast<Method>(method));
    }

    // The index of the method, or -1.
    int Find(std::string_view name) const;
    int Find(Method method) const;
    const Entry& operator[](int index) const { return entries_[static_cast<size_t>(index)]; }
    int size() const { return static_cast<int>(entries_.size()); }
    // The class's readable name ("game::ControlaGameplay"), for messages.
    std::string_view className() const { return className_; }

  private:
    void AddEntry(std::string name, Method method);

    std::string_view className_;
    std::vector<Entry> entries_;
};

}  // namespace engine
