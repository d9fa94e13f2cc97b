/*
 * Makes small one-colour PNG images in memory for tests, by way of stb_image_write. The library's
 * implementation is compiled into each source file that includes this header, with static linkage
 * so that several of them can be linked together.
 */
#pragma once

#include <cstdint>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The bytes of a PNG file of the given size, one colour.
inline std::string TestPng(int width = 4, int height = 2, uint8_t shade = 200) {
    // Four bytes per pixel, so the default 4 by 2 image takes 32. The shade fills the alpha
    // channel too.
    std::string pixels(static_cast<size_t>(width * height * 4), static_cast<char>(shade));
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends instead of assigning, so output that arrives in several pieces is kept
            // whole.
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}
