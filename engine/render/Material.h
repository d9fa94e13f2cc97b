#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Names.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// Surface settings of a renderer: a shader name and named properties. The main colour and texture are the
// properties "_Color" and "_MainTex", as shaders name them, so both spellings reach the same value.
// Copying a material makes an independent instance.
class Material {
  public:
    static constexpr int kDefaultRenderQueue = 2000;
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";

    explicit Material(std::string name = "Material", std::string shader = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    Color color() const { return GetColor(kColor); }
    void setColor(const Color& c) { SetColor(kColor, c); }
    const std::string& mainTexture() const { return GetTexture(kMainTex); }
    void setMainTexture(std::string_view texture) { SetTexture(kMainTex, texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void setMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void setMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }

    // A property exists once set; "_Color" and "_MainTex" always do. Reading a missing one gives zero (white
    // for "_Color", no texture, offset zero and scale one).
    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    // Texture names are interned (engine::Names): setting one already seen copies no string.
    void SetTexture(std::string_view name, std::string_view texture);
    const std::string& GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Takes every property of other, keeping this material's name and shader.
    void CopyPropertiesFromMaterial(const Material& other);

  private:
    struct TextureSlot {
        const std::string* texture = &Names::Intern({});
        Vector2 offset = Vector2::zero;
        Vector2 scale = Vector2::one;
    };
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string name_;
    std::string shader_;
    int renderQueue_ = kDefaultRenderQueue;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
