#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class PromptInstance;

// A button that opens a dialog of the stack by name.
class AbrePromptUI : public engine::Behaviour {
  public:
    std::string PromptName;
    void Abrir();
    // False (and no dialog) when there is no stack; else true, with the dialog or nullptr when it failed.
    bool TryOpen(PromptInstance*& instance);
};
