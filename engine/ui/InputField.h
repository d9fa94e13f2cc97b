#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Label;

// What an input field accepts. Integer: digits with an optional leading '-'. Alphanumeric: ASCII letters
// and digits. Username: ASCII letters, digits and '_'. None: any character but control characters.
enum class Validation { None, Integer, Alphanumeric, Username };

// A text entry box. Its value is plain text, always: it is shown with Label::setPlainText, and what does
// not pass the validation, exceeds characterLimit (code points; 0 is none) or is not valid UTF-8 is dropped.
// A press selects it; while selected, Backspace deletes and Return submits. Headless there is no
// keyboard: typing comes from Insert (the test driver's Type) or from setValue.
class InputField : public Behaviour, public PointerHandler {
  public:
    // Shows the value, or the default text while empty and not selected. The first label below when unset.
    Ref<Label> label;
    int characterLimit = 0;
    Validation validation = Validation::None;
    DelegateList onSubmit;
    DelegateList onChange;

    void Start() override;
    void Update() override;
    void OnPointerSelect(bool selected) override;

    const std::string& value() const { return value_; }
    // Cleaned as typing would be; onChange runs when the value changes.
    void setValue(std::string_view text);
    // Appends what passes; false when nothing did.
    bool Insert(std::string_view typed);
    void Backspace();
    void Submit();

    const std::string& defaultText() const { return defaultText_; }
    // A game text (markup allowed).
    void setDefaultText(std::string_view text);
    bool isSelected() const { return selected_; }

    // text cleaned for `validation`, appended to `existing`, within `limit` code points.
    static std::string Clean(std::string_view existing, std::string_view text, Validation validation,
                             int limit);

    // The field whose onSubmit or onChange runs, during it.
    static InputField* current();

  private:
    Label* targetLabel();
    void UpdateLabel();
    void Run(DelegateList& list);

    std::string value_;
    std::string defaultText_;
    bool selected_ = false;
};

}  // namespace engine::ui
