/*
 * Exercises lists of callbacks bound to a script by registered name, by member pointer or as plain
 * closures. Execute is checked for passing bound arguments, for carrying on after a failing entry
 * and for tolerating changes to the list made by the callbacks it is running. The script appends
 * each call to a vector, so the comparisons check both the arguments and the order.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/DelegateMethods.h"
#include "engine/ui/EventDelegate.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A screen script with handlers an editor would bind with arguments.
class MenuScript : public Behaviour {
  public:
    static void RegisterMethods(MethodTable& m) { m.Add("Fechar", &MenuScript::Fechar); }
    // The two methods with parameters are registered here, so a script instance has to be
    // constructed before their names can be bound.
    MenuScript() {
        DelegateMethods::Register("Clique", &MenuScript::Clique);
        DelegateMethods::Register("Abrir", &MenuScript::Abrir);
    }
    void Clique(int index, bool confirm) {
        calls.push_back("Clique " + std::to_string(index) + (confirm ? " sim" : " nao"));
    }
    void Abrir(std::string screen, float delay) {
        calls.push_back("Abrir " + screen + " " + std::to_string(delay));
    }
    void Fechar() { calls.push_back("Fechar"); }
    void Direct(int a, std::string b) { calls.push_back("Direct " + std::to_string(a) + " " + b); }
    std::vector<std::string> calls;
};

using Delegates = UiTest;

TEST_F(Delegates, BoundArgumentsReachTheMethod) {
    auto& script = Object("Menu").AddComponent<MenuScript>();
    DelegateList list;
    list.Add(EventDelegate::Of(script, "Clique", {Arg(2), Arg(false)}));
    list.Add(EventDelegate::Of(script, "Abrir", {Arg("Loja"), Arg(1)}));  // an int widens to the float
    list.Add(EventDelegate::Of(script, "Fechar"));                        // registered without arguments
    // Direct is registered under no name; the member pointer and its arguments are held by the
    // delegate itself.
    list.Add(EventDelegate::Bind(Ref<MenuScript>(&script), &MenuScript::Direct, 7, std::string("x")));
    list.Execute();
    EXPECT_EQ(script.calls,
              (std::vector<std::string>{"Clique 2 nao", "Abrir Loja 1.000000", "Fechar", "Direct 7 x"}));
}

TEST_F(Delegates, WrongOrMissingMethodsAreLoggedAndTheRestStillRun) {
    auto& script = Object("Menu").AddComponent<MenuScript>();
    DelegateList list;
    list.Add(EventDelegate::Of(script, "Clique", {Arg("two"), Arg(false)}));  // wrong argument type
    list.Add(EventDelegate::Of(script, "Sumiu"));                             // no such method
    list.Add([] { throw std::runtime_error("handler failed"); });
    list.Add(EventDelegate::Of(script, "Fechar"));
    list.Execute();
    EXPECT_EQ(script.calls, std::vector<std::string>{"Fechar"});
    // The argument mismatch and the thrown error account for the two exceptions; the unknown
    // method is logged as an error that names it.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Sumiu"));
}

TEST_F(Delegates, BoundDelegatesDoNothingOnceTheTargetIsGone) {
    auto& go = Object("Menu");
    auto& script = go.AddComponent<MenuScript>();
    std::vector<EventDelegate> delegates = {
        EventDelegate::Of(script, "Fechar"),
        EventDelegate::Bind(script, &MenuScript::Direct, 1, std::string("a"))};
    // The object is gone after the next frame, while the delegates still exist and have to notice
    // that themselves.
    GameObject::Destroy(go);
    Frame();
    for (auto& d : delegates) {
        EXPECT_FALSE(d.isValid());
        d.Execute();  // must not touch the freed script
    }
    EXPECT_EQ(log_->Count(LogLevel::Error), 0u);
}

TEST_F(Delegates, ListRunsASnapshotWhileDelegatesChangeIt) {
    DelegateList list;
    std::vector<std::string> ran;
    // Captured by reference, because the id is known only once the third delegate has been added
    // below, after the closure that removes it.
    DelegateList::Id later = 0;
    list.Add([&] {
        ran.push_back("self-removing");
        list.RemoveCurrent();
    });
    list.Add([&] {
        ran.push_back("adds and removes");
        list.Add([&] { ran.push_back("added"); });
        // The third delegate is already in the running snapshot, yet removing it here must still
        // keep it from running.
        list.Remove(later);
    });
    later = list.Add([&] { ran.push_back("removed before its turn"); });
    list.AddOnce([&] { ran.push_back("once"); });
    list.Execute();
    EXPECT_EQ(ran, (std::vector<std::string>{"self-removing", "adds and removes", "once"}));
    ran.clear();
    list.Execute();
    // The first run dropped three entries and added one. This run adds another "added", which has
    // to wait for a later run, so the word appears once.
    EXPECT_EQ(ran, (std::vector<std::string>{"adds and removes", "added"}));
}

// The running delegate's own state outlives a Clear or Set from inside it; a copy of the list runs the same
// delegates and keeps them when the original clears.
TEST_F(Delegates, ADelegateClearingItsListKeepsItsStateAndCopiesKeepTheirs) {
    DelegateList list;
    std::vector<std::string> ran;
    const std::string label(64, 'x');  // held on the heap by the closure
    list.Add([&ran, &list, label] {
        // Set drops the closure that is running, and label is read on the next line, so the list
        // must keep the closure alive until it returns.
        list.Set([&ran] { ran.push_back("replacement"); });
        ran.push_back(label.substr(0, 3));
    });
    DelegateList copy = list;
    list.Execute();
    list.Execute();
    // The copied closure still refers to list, so its Set replaces the contents of list and leaves
    // the copy with its one delegate.
    copy.Execute();
    EXPECT_EQ(ran, (std::vector<std::string>{"xxx", "replacement", "xxx"}));
    EXPECT_EQ(copy.size(), 1u);
}

TEST_F(Delegates, ListMayBeDestroyedByItsOwnDelegate) {
    auto list = std::make_unique<DelegateList>();
    int after = 0;
    // Resetting the pointer frees the list in the middle of Execute, which must then stop without
    // touching its members; the second delegate is dropped with the list.
    list->Add([&] { list.reset(); });
    list->Add([&] { ++after; });
    list->Execute();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
