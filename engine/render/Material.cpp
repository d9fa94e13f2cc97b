/*
 * Keeps a material's properties in separate maps by kind: floats, colours, vectors and texture
 * slots, with keywords in a set. Setters create an entry on first use and overwrite it later;
 * getters fall back to a default and add nothing. One name can exist in several maps at once, so
 * the order in which a getter searches decides which value it returns.
 */
#include "engine/render/Material.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The pointer leads into the map, and is null when the name is missing. The maps compare with
// std::less<>, so a string_view is looked up without building a string.
template <typename Map>
auto Lookup(const Map& map, std::string_view name) -> const typename Map::mapped_type* {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Builds the key string only when the name is new, so setting a property again each frame
// allocates no key.
template <typename Map, typename V>
void Store(Map& map, std::string_view name, V&& value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::forward<V>(value));
    } else {
        it->second = std::forward<V>(value);
    }
}

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    // Makes HasProperty true for both names from the start, and the main colour white rather than
    // clear.
    colors_.emplace(kColor, Color::white);
    textures_.emplace(kMainTex, TextureSlot{});
}

bool Material::HasProperty(std::string_view name) const {
    return floats_.contains(name) || colors_.contains(name) || vectors_.contains(name) ||
           textures_.contains(name);
}

void Material::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}
float Material::GetFloat(std::string_view name) const {
    auto* v = Lookup(floats_, name);
    return v ? *v : 0.0f;
}
int Material::GetInt(std::string_view name) const {
    // Integers are stored as floats, exact up to 2^24, so 16777217 reads back as 16777216.
    return Mathf::RoundToInt(GetFloat(name));
}

void Material::SetColor(std::string_view name, const Color& value) {
    Store(colors_, name, value);
}
Color Material::GetColor(std::string_view name) const {
    if (auto* v = Lookup(colors_, name)) return *v;
    // A colour set as a vector reads back as one, as shaders keep both in the same slots.
    if (auto* v = Lookup(vectors_, name)) return {v->x, v->y, v->z, v->w};
    return Color::clear;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    Store(vectors_, name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    if (auto* v = Lookup(vectors_, name)) return *v;
    if (auto* c = Lookup(colors_, name)) return {c->r, c->g, c->b, c->a};
    return Vector4::zero;
}

Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = textures_.find(name);
    // A new slot has offset zero and scale one, so an offset may be set before any texture; the
    // name then counts as a property.
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}
const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    return Lookup(textures_, name);
}

void Material::SetTexture(std::string_view name, std::string_view texture) {
    Slot(name).texture = &Names::Intern(texture);
}
const std::string& Material::GetTexture(std::string_view name) const {
    auto* s = FindSlot(name);
    return s ? *s->texture : Names::Intern({});
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Slot(name).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto* s = FindSlot(name);
    return s ? s->offset : Vector2::zero;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Slot(name).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto* s = FindSlot(name);
    return s ? s->scale : Vector2::one;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

// Each map is replaced, not merged: a property that only this material had is gone afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    renderQueue_ = other.renderQueue_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
}

}  // namespace engine
