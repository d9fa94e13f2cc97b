#pragma once

#include <string>

enum class CharAlignment { Left = 0, Right = 1 };

// A number text of a fixed width, rewritten in place: Value() is the same string object every time, so a
// label can show it without a new string per change.
class StaticString {
  public:
    explicit StaticString(int width);

    CharAlignment Alignment = CharAlignment::Left;

    // Left: sign, digits, then spaces; Right: spaces, sign, digits. Too many characters for the width drop
    // the lowest digits. Set(0) writes "0".
    void Set(int value);
    const std::string& Value() const { return _sb; }
    int width() const { return width_; }

  private:
    int width_;
    std::string _sb;
};
