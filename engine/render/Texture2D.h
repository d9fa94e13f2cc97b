#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded image: size, name and, while readable, its RGBA pixels. Owned through shared pointers; a
// texture that is dropped by all of them is gone (LiveCount tells tests that none is left behind).
class Texture2D {
  public:
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    // False once the pixels were dropped after the upload (markNonReadable).
    bool isReadable() const { return readable_; }
    // RGBA, row by row from the top; empty when not readable.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Decodes a PNG or JPEG file's bytes, replacing size and pixels. False, with the texture unchanged,
    // for anything else. With markNonReadable the pixels are not kept in memory.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);

    static size_t LiveCount() { return live_.load(); }

  private:
    int width_;
    int height_;
    bool readable_ = true;
    std::vector<uint8_t> pixels_;
    static inline std::atomic<size_t> live_{0};
};

}  // namespace engine
