#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Texture2D.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

std::vector<uint8_t> Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 180);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<uint8_t*>(data);
            static_cast<std::vector<uint8_t>*>(context)->insert(
                static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

class TextureUploadTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Texture2D::SetUploadHooks(
            [this](const engine::Texture2D& texture, std::span<const uint8_t> rgba) {
                uploaded_[texture.id()] = rgba.size();
            },
            [this](uint64_t id) { released_.push_back(id); });
    }
    std::map<uint64_t, size_t> uploaded_;
    std::vector<uint64_t> released_;
};

// The window draws decoded images from its own copy, so one that keeps no pixels must still hand them over.
TEST_F(TextureUploadTest, ADecodedImageIsHandedToTheDrawingSideAndTakenBackWithTheTexture) {
    uint64_t id = 0;
    {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        id = texture->id();
        const auto png = Png(3, 2);
        ASSERT_TRUE(texture->LoadImage(png, true));
        EXPECT_FALSE(texture->isReadable());
        EXPECT_EQ(uploaded_[id], 3u * 2u * 4u);

        engine::Texture2D other(2, 2);
        const std::string text = "not an image";
        EXPECT_FALSE(other.LoadImage(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
        EXPECT_NE(other.id(), id);
        EXPECT_EQ(uploaded_.size(), 1u);
    }
    // Only what was handed over is taken back.
    EXPECT_EQ(released_, std::vector<uint64_t>{id});
}

// The hooks belong to the engine that installed them: a new one uploads nothing, and a texture made before
// it is not taken back from a drawing side that is gone.
TEST_F(TextureUploadTest, ANewEngineHasNoHooks) {
    const auto png = Png(2, 2);
    auto before = std::make_shared<engine::Texture2D>(2, 2);
    ASSERT_TRUE(before->LoadImage(png));
    StartEngine();
    engine::Texture2D after(2, 2);
    ASSERT_TRUE(after.LoadImage(png));
    before.reset();
    EXPECT_EQ(uploaded_.size(), 1u);
    EXPECT_TRUE(released_.empty());
}

}  // namespace
