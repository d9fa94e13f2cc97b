#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded image: size, name and, while readable, its RGBA pixels. Owned through shared pointers; a
// texture that is dropped by all of them is gone (LiveCount tells tests that none is left behind). A decoded
// image is uploaded to whatever draws (the window installs the hooks; headless nothing does), which keeps
// its own copy while the texture lives. Main thread.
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

    // Unique in the process: what the drawing side keys its copy by.
    uint64_t id() const { return id_; }
    using UploadHook = std::function<void(const Texture2D& texture, std::span<const uint8_t> rgba)>;
    using ReleaseHook = std::function<void(uint64_t id)>;
    // Null hooks: nothing is uploaded.
    static void SetUploadHooks(UploadHook upload, ReleaseHook release);

  private:
    int width_;
    int height_;
    bool readable_ = true;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    bool uploaded_ = false;
    static inline std::atomic<size_t> live_{0};
    static inline std::atomic<uint64_t> nextId_{1};
};

}  // namespace engine
