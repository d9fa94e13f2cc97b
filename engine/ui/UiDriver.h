#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Drives the interface the way a finger would, by object path: used by tests and by the program's scripted
// input. A path is names from a root object down, "Root/Menu/Jogar" (a leading "/" is accepted); it finds
// inactive objects too. Everything is synchronous: the events are delivered inside the call.
//
// Click, Press and Drag deliver only when the target could really be tapped: active in the hierarchy, its
// tap area and button enabled, shown (alpha above zero and not clipped away), and the topmost tap area at
// its centre is the target or one of its children (the one hit receives the events, as under a finger).
// Otherwise they return false, deliver nothing, and log the reason at info level.
class UiDriver {
  public:
    static GameObject* Find(std::string_view path);
    // Whether Click would deliver; `why` gets the reason when not.
    static bool CanTap(std::string_view path, std::string* why = nullptr);

    static bool Click(std::string_view path);
    // Down on the target, held until Release.
    static bool Press(std::string_view path);
    // Up over the object at `path` (a click when that is what was pressed and nothing was dragged); false
    // when nothing is pressed.
    static bool Release(std::string_view path);
    // Down on the target, a move of `delta` virtual units (a drag once beyond the threshold) and up where
    // the finger ends.
    static bool Drag(std::string_view path, Vector2 delta);
    // Injects the back key (Escape) into engine::Input: down at the next frame, up at the one after.
    static void BackKey();

    // The shown text of the label, input field or canvas text at path (or of the first label below it);
    // empty when there is none.
    static std::string Text(std::string_view path);
    static bool IsShown(std::string_view path);
    // Types into the input field at path; false when there is none or nothing was accepted.
    static bool Type(std::string_view path, std::string_view text);
    static bool Submit(std::string_view path);

    // One line per object, indented two spaces a level: name, UI kinds in brackets, active or inactive,
    // size (widgets and rect transforms), shown text in quotes.
    static std::string Dump(const GameObject& root);
    static std::string Dump(std::string_view path);
    // "Root/Menu/Jogar" for an object.
    static std::string PathOf(const GameObject& object);
};

}  // namespace engine::ui
