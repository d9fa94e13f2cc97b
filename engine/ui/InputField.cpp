/*
 * Edits a UTF-8 value by whole code points. Setting and typing both pass through Clean, which
 * decodes, filters and limits the text; a changed value then refreshes the label before onChange
 * runs, so delegates see both up to date. While a list runs, current() names its field.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

InputField* g_current = nullptr;

// Next code point of s at i (advancing i), or -1 for a malformed sequence (skipping one byte).
long NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    long cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // The index i + extra is that of the sequence's last byte, so a sequence cut off by the end of
    // the text is refused before any read past it.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are refused.
    static constexpr long kMin[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, and are refused.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return -1;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool IsAsciiAlnum(long c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

InputField* InputField::current() {
    return g_current;
}

std::string InputField::Clean(std::string_view existing, std::string_view text, Validation validation,
                              int limit) {
    // The existing text is taken over unchecked; it is counted towards the limit but not filtered
    // again.
    std::string out(existing);
    size_t count = CodePoints(out);
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const long cp = NextCodePoint(text, i);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) continue;  // malformed or control
        bool ok = true;
        switch (validation) {
            case Validation::None:
                break;
            case Validation::Integer:
                // The sign passes only as the very first character, so "1-2" becomes "12".
                ok = (cp >= '0' && cp <= '9') || (cp == '-' && out.empty());
                break;
            case Validation::Alphanumeric:
                ok = IsAsciiAlnum(cp);
                break;
            case Validation::Username:
                ok = IsAsciiAlnum(cp) || cp == '_';
                break;
        }
        if (!ok) continue;
        // Tested after the validation, so refused characters use up none of the limit. Existing
        // text already over the limit is kept and nothing is added.
        if (limit > 0 && count >= static_cast<size_t>(limit)) break;
        out.append(text.substr(start, i - start));
        ++count;
    }
    return out;
}

Label* InputField::targetLabel() {
    if (!label) label = Ref<Label>(GetComponentInChildren<Label>(true));
    return label.get();
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::Update() {
    if (!selected_) return;
    // Handled before Return, so when both go down in one frame the submitted value is already
    // shortened.
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) Submit();
}

void InputField::OnPointerSelect(bool selected) {
    selected_ = selected;
    UpdateLabel();
}

void InputField::setValue(std::string_view text) {
    std::string cleaned = Clean({}, text, validation, characterLimit);
    if (cleaned == value_) {
        UpdateLabel();
        return;
    }
    value_ = std::move(cleaned);
    UpdateLabel();
    Run(onChange);
}

bool InputField::Insert(std::string_view typed) {
    std::string next = Clean(value_, typed, validation, characterLimit);
    // Clean only appends here, so an equal result means that nothing passed.
    if (next == value_) return false;
    value_ = std::move(next);
    UpdateLabel();
    Run(onChange);
    return true;
}

void InputField::Backspace() {
    if (value_.empty()) return;
    size_t end = value_.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a two-byte character goes as a
    // whole.
    while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80)
        --end;
    value_.erase(end);
    UpdateLabel();
    Run(onChange);
}

void InputField::Submit() {
    Run(onSubmit);
}

void InputField::setDefaultText(std::string_view text) {
    defaultText_ = std::string(text);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    Label* l = targetLabel();
    if (!l) return;
    // A selected empty field shows an empty text instead of the default. The default goes through
    // setText and may carry markup; the value goes through setPlainText and may not.
    if (value_.empty() && !selected_) {
        l->setText(defaultText_);
    } else {
        l->setPlainText(value_);
    }
}

void InputField::Run(DelegateList& list) {
    // A delegate may change another field and so run its lists; the outer field becomes current
    // again afterwards.
    InputField* outer = g_current;
    g_current = this;
    list.Execute();
    g_current = outer;
}

}  // namespace engine::ui
