#include "game/ui/StaticString.h"

#include <cstdint>

#include "game/ui/StringBuilderExtensions.h"

StaticString::StaticString(int width) : width_(width < 0 ? 0 : width) {
    _sb.reserve(static_cast<size_t>(width_));
    _sb.assign(static_cast<size_t>(width_), ' ');
}

void StaticString::Set(int value) {
    const bool negative = value < 0;
    // Unsigned magnitude: negating the smallest int is undefined.
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    int digits = StringBuilderExtensions::DigitCount(magnitude);
    const int total = digits + (negative ? 1 : 0);
    const int spare = width_ - total;
    if (spare < 0) {
        // Drop the lowest digits that do not fit.
        for (int i = 0; i < -spare && digits > 0; ++i) {
            magnitude /= 10;
            --digits;
        }
    }
    char text[10];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }

    _sb.clear();
    const size_t pad = spare > 0 ? static_cast<size_t>(spare) : 0;
    if (Alignment == CharAlignment::Right) _sb.append(pad, ' ');
    // A width too small even for the sign keeps to the width.
    if (negative && static_cast<int>(_sb.size()) < width_) _sb.push_back('-');
    _sb.append(text, static_cast<size_t>(digits));
    if (Alignment == CharAlignment::Left) _sb.append(pad, ' ');
}
