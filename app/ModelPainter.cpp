/*
 * Turns models into shaded boxes and particle systems into small squares, as coloured triangles
 * without textures. DrawWorld gathers what lies outside the interface, sorts it by depth, lets
 * DrawBox and DrawParticles append to world_, then submits that list. What hangs under a UI root
 * goes another way: CollectInterfaceModels groups it by widget, and DrawInterfaceItems later draws
 * one group with its own vertex list. Both drawing entry points store the output height first,
 * because ToRender needs it to flip y. The groups hold plain pointers to engine objects, so they
 * must be collected again once those objects may have gone.
 */
#include "app/ModelPainter.h"

#if BRIMVALE_HAVE_SDL

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/DrawBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace app {
namespace {

// Clamping comes before the scaling, so a shade or colour outside 0 to 1 saturates instead of
// wrapping round in eight bits. Halves round up: 0.5 gives 127.5, stored as 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Shade darkens red, green and blue only; alpha has its own factor, so a dark face stays as opaque
// as a bright one.
SDL_Color ToSdl(const engine::Color& c, float shade = 1.0f, float alpha = 1.0f) {
    return SDL_Color{ToByte(c.r * shade), ToByte(c.g * shade), ToByte(c.b * shade), ToByte(c.a * alpha)};
}

// Cheap, stable scatter for particle points: the same index lands at the same offset every frame.
float Scatter(uint32_t n) {
    // The mixing relies on unsigned wraparound, which is well defined. The low 16 bits are then
    // mapped to -1 to 1 with both ends included: 0 gives -1 and 65535 gives 1.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

}  // namespace

// Both pointers are kept without ownership and must stay valid while the painter draws. A null
// batch makes DrawInterfaceItems submit its triangles itself.
ModelPainter::ModelPainter(SDL_Renderer* renderer, DrawBatch* batch) : renderer_(renderer), batch_(batch) {}

// The result points into itemsOn_, so it must not be kept past the next CollectInterfaceModels,
// which clears the map.
const ModelPainter::InterfaceItems* ModelPainter::ItemsOn(const engine::ui::Widget* widget) const {
    auto it = itemsOn_.find(widget);
    return it == itemsOn_.end() ? nullptr : &it->second;
}

// A convex polygon as a fan of triangles in the frame's world batch.
void ModelPainter::FillPolygon(const std::array<SDL_FPoint, 4>& points, SDL_Color colour) {
    // Four points give two triangles, 0-1-2 and 0-2-3. The points must run around the outline; in
    // crossed order the triangles would overlap and leave a gap.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]})
            world_.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
    }
}

void ModelPainter::DrawBox(const engine::Camera& camera, const engine::Renderer& r,
                           const engine::Color& colour) {
    // These are world bounds, so the box stays aligned with the axes however the object is turned.
    // That is why the face normals below can be constants.
    engine::Bounds b = r.bounds();
    engine::Vector3 lo = b.min(), hi = b.max();
    std::array<engine::Vector3, 8> corners;
    std::array<SDL_FPoint, 8> screen;
    for (int i = 0; i < 8; ++i) {
        // The bits of the index pick the side on each axis: bit 0 is x, bit 1 is y, bit 2 is z.
        // Corner 5, binary 101, is high x, low y, high z. The face tables depend on this
        // numbering.
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        engine::Vector3 p = camera.WorldToScreenPoint(corners[i]);
        // A corner behind the camera cannot be projected; such boxes are skipped rather than drawn inside
        // out.
        if (p.z <= 0.0f) return;
        screen[i] = ToRender(p.x, p.y);
    }
    // The corners are listed around the outline, as FillPolygon needs, which also makes c[0] and
    // c[2] diagonal opposites. Corners 2, 3, 7 and 6 all have bit 1 set, so they form the top.
    struct Face {
        std::array<int, 4> c;
        engine::Vector3 normal;
        float shade;
    };
    // Light from above and slightly in front: the top is brightest, the bottom darkest.
    static const std::array<Face, 6> faces = {{
        {{2, 3, 7, 6}, {0, 1, 0}, 1.0f},
        {{0, 1, 5, 4}, {0, -1, 0}, 0.45f},
        {{0, 2, 6, 4}, {-1, 0, 0}, 0.7f},
        {{1, 3, 7, 5}, {1, 0, 0}, 0.7f},
        {{0, 1, 3, 2}, {0, 0, -1}, 0.82f},
        {{4, 5, 7, 6}, {0, 0, 1}, 0.6f},
    }};
    engine::Vector3 eye = camera.transform().position();
    engine::Vector3 forward = camera.transform().forward();
    for (const Face& f : faces) {
        // The midpoint of a diagonal is the centre of the face. In perspective the view direction
        // differs from face to face, so it is taken from the eye; an orthographic camera looks
        // along forward everywhere. The faces left after this test do not cover one another on a
        // convex box, so they need no sorting.
        engine::Vector3 centre = (corners[f.c[0]] + corners[f.c[2]]) * 0.5f;
        engine::Vector3 toFace = camera.orthographic() ? forward : centre - eye;
        if (engine::Vector3::Dot(f.normal, toFace) >= 0.0f) continue;  // faces away
        FillPolygon({screen[f.c[0]], screen[f.c[1]], screen[f.c[2]], screen[f.c[3]]}, ToSdl(colour, f.shade));
    }
}

void ModelPainter::DrawWorld(float outputHeight) {
    // Must be set before any box or particle is projected. With a height of 720, an engine y of
    // 100 becomes 620 in render coordinates.
    outputH_ = outputHeight;
    world_.clear();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    items_.clear();
    // A box gets one depth, that of its centre, so boxes that interpenetrate are ordered as wholes
    // and not per pixel.
    engine::RenderSystem::VisitRenderers([&](engine::Renderer& r) {
        if (!r.enabled() || !r.gameObject().activeInHierarchy() || !r.isVisible()) return;
        // Models placed in the interface (the garage's cars) are drawn with it.
        if (engine::ui::UiSystem::FindUiRoot(r.transform())) return;
        items_.push_back({camera->WorldToScreenPoint(r.bounds().center).z, &r, nullptr});
    });
    engine::RenderSystem::VisitParticleSystems([&](engine::ParticleSystem& p) {
        if (!p.enabled() || !p.gameObject().activeInHierarchy() || p.particleCount() <= 0) return;
        if (engine::ui::UiSystem::FindUiRoot(p.transform())) return;  // drawn with the interface
        items_.push_back({camera->WorldToScreenPoint(p.transform().position()).z, nullptr, &p});
    });
    // Painter's order: far to near.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : items_) {
        // A centre at or behind the camera plane drops the whole item, even if part of it reaches
        // in front.
        if (item.depth <= 0.0f) continue;
        if (item.renderer) {
            // One colour covers the whole box: that of the first material, or white when there is
            // none.
            auto material =
                item.renderer->sharedMaterials().empty() ? nullptr : item.renderer->sharedMaterials().front();
            engine::Color colour = material ? material->color() : engine::Color(1, 1, 1, 1);
            DrawBox(*camera, *item.renderer, colour);
        } else {
            DrawParticles(*camera, *item.particles);
        }
    }
    // Opaque stretches go out without blending (the same pixels, and the rasteriser reads no
    // destination); translucent ones (particles) blend.
    for (size_t from = 0; from < world_.size();) {
        // Triangles are uniform in colour, so the alpha of the first vertex decides for all three
        // and the scan can step by 3. Merging only neighbours keeps the far to near order: 36
        // opaque vertices, 12 translucent and 36 opaque make three calls.
        const bool opaque = world_[from].color.a == 255;
        size_t to = from;
        while (to < world_.size() && (world_[to].color.a == 255) == opaque)
            to += 3;
        to = std::min(to, world_.size());
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, world_.data() + from, static_cast<int>(to - from), nullptr, 0);
        // A translucent stretch sets no mode of its own, so blending has to be on again after each
        // opaque one. It must also be on already if the first stretch is translucent.
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ++calls_;
        from = to;
    }
}

void ModelPainter::DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& p) {
    engine::Vector3 at = camera.WorldToScreenPoint(p.transform().position());
    SDL_FPoint centre = ToRender(at.x, at.y);
    // The spread shrinks with distance so that far systems read as small puffs.
    float spread = std::clamp(400.0f / std::max(at.z, 1.0f), 4.0f, 120.0f);
    // Only the number of particles matters here, not where each one is. The cap bounds the work at
    // 2000 dots, or 12000 vertices, per system.
    int count = std::min(p.particleCount(), 2000);
    const SDL_Color colour{255, 240, 200, 220};
    for (int i = 0; i < count; ++i) {
        // Each dot takes two scatter indices of its own, 1 and 2 for the first, 3 and 4 for the
        // second, so x and y are not tied together. Subtracting 1.5 centres the 3-pixel square.
        float x = centre.x + Scatter(static_cast<uint32_t>(i) * 2u + 1u) * spread - 1.5f;
        float y = centre.y + Scatter(static_cast<uint32_t>(i) * 2u + 2u) * spread - 1.5f;
        // A 3-pixel dot as two triangles.
        const SDL_FPoint a{x, y}, b{x + 3.0f, y}, c{x + 3.0f, y + 3.0f}, d{x, y + 3.0f};
        for (const SDL_FPoint& q : {a, b, c, a, c, d})
            world_.push_back(SDL_Vertex{q, colour, SDL_FPoint{0, 0}});
    }
}

namespace {

// The nearest widget above an interface object, or beside one of its ancestors (a tile's background).
const engine::ui::Widget* WidgetUnder(const engine::Transform& object) {
    // The search starts at the parent, so a widget on the object itself does not count. At each
    // level the ancestor is tried first, then its other children in order; from is the branch just
    // climbed, which is left out. Null means the climb passed the topmost ancestor without a
    // match.
    const engine::ui::Widget* under = nullptr;
    const engine::Transform* from = &object;
    for (engine::Transform* t = from->parent(); t && !under; from = t, t = t->parent()) {
        under = t->gameObject().GetComponent<engine::ui::Widget>();
        for (int i = 0; !under && i < t->childCount(); ++i)
            if (t->GetChild(i) != from)
                under = t->GetChild(i)->gameObject().GetComponent<engine::ui::Widget>();
    }
    return under;
}

}  // namespace

void ModelPainter::CollectInterfaceModels() {
    // Both stores are emptied first, or objects of an earlier collection would be drawn again,
    // perhaps after their destruction.
    itemsOn_.clear();
    withoutWidget_ = {};
    for (engine::Renderer* r : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
        if (!engine::ui::UiSystem::FindUiRoot(r->transform())) continue;
        const engine::ui::Widget* under = WidgetUnder(r->transform());
        (under ? itemsOn_[under] : withoutWidget_).models.push_back(r);
    }
    engine::RenderSystem::VisitParticleSystems([&](engine::ParticleSystem& p) {
        if (!p.enabled() || !p.gameObject().activeInHierarchy() || p.particleCount() <= 0) return;
        if (!engine::ui::UiSystem::FindUiRoot(p.transform())) return;
        const engine::ui::Widget* under = WidgetUnder(p.transform());
        (under ? itemsOn_[under] : withoutWidget_).particles.push_back(&p);
    });
}

// A particle flies out from the system's point along a direction of its own at startSpeed (interface
// units a second, through the system's transform), a square of startSize x 12 units in startColor that
// fades as it ages. Only the deaths are kept, so a particle is known by its death time and its place
// among the particles born with it.
void ModelPainter::DrawInterfaceParticles(const engine::ParticleSystem& p,
                                          std::vector<SDL_Vertex>& vertices) const {
    engine::ui::Root* root = engine::ui::Root::first();
    auto toScreen = [&](const engine::Vector3& w) {
        const engine::Vector2 px =
            root ? root->WorldToScreen(w) : engine::ui::Root::VirtualToScreen({w.x, w.y});
        return ToRender(px.x, px.y);
    };
    const engine::Transform& t = p.transform();
    const SDL_FPoint centre = toScreen(t.position());
    const SDL_FPoint unit = toScreen(t.TransformPoint({1, 0, 0}));
    // One local unit along x is projected to find the scale on screen, so the scale of the
    // transform and of the interface both reach the particles' size and speed.
    const float pixelsPerUnit = std::hypot(unit.x - centre.x, unit.y - centre.y);
    const auto& m = p.main();
    const float lifetime = std::max(m.startLifetime, 0.01f);
    // Half of 12 is 6, hence the factor. The floor of 1 keeps a square at least 2 pixels wide.
    const float half = std::max(1.0f, m.startSize * 6.0f * pixelsPerUnit);
    const auto& deaths = p.particleDeaths();
    const size_t count = std::min<size_t>(deaths.size(), 2000);
    uint32_t twin = 0;
    for (size_t i = 0; i < count; ++i) {
        // Counts repeats of a death time so that particles born together get different directions.
        // It compares neighbours only, so equal times must be adjacent in the list.
        twin = i > 0 && deaths[i] == deaths[i - 1] ? twin + 1 : 0;
        const float left = static_cast<float>(deaths[i] - p.simulationTime());
        // With a lifetime of 2 and 0.5 left, the age is 1.5 and the alpha factor below is 0.25.
        // The clamp also covers particles that outlive the lifetime, which wait at the centre.
        const float age = std::clamp(lifetime - left, 0.0f, lifetime);
        uint64_t bits = 0;
        std::memcpy(&bits, &deaths[i], sizeof bits);
        // The exact bits of the death time serve as identity, so a particle keeps its angle and
        // speed from frame to frame though its index shifts as others die.
        const uint32_t id = static_cast<uint32_t>(bits ^ (bits >> 32)) * 31u + twin;
        const float angle = (Scatter(id * 2u + 1u) + 1.0f) * 3.14159265f;
        // The angle covers a full turn, and the last factor runs from 0.2 to 1, so particles of
        // equal age do not form a ring.
        const float distance = m.startSpeed * age * pixelsPerUnit * (0.6f + 0.4f * Scatter(id * 2u + 2u));
        const float x = centre.x + std::cos(angle) * distance;
        const float y = centre.y - std::sin(angle) * distance;
        const SDL_Color colour = ToSdl(m.startColor, 1.0f, 1.0f - age / lifetime);
        const SDL_FPoint a{x - half, y - half}, b{x + half, y - half}, c{x + half, y + half},
            d{x - half, y + half};
        for (const SDL_FPoint& q : {a, b, c, a, c, d})
            vertices.push_back(SDL_Vertex{q, colour, SDL_FPoint{0, 0}});
    }
}

// The boxes of models in the interface, turned with their objects and seen as the interface is (looking
// along +z), far faces first.
void ModelPainter::DrawInterfaceItems(const InterfaceItems& items, float outputHeight) {
    outputH_ = outputHeight;
    const std::vector<engine::Renderer*>& models = items.models;
    engine::ui::Root* root = engine::ui::Root::first();
    struct Quad {
        float depth;
        std::array<SDL_FPoint, 4> points;
        SDL_Color colour;
    };
    std::vector<Quad> quads;
    static const std::array<std::array<int, 4>, 6> kFaces{
        {{2, 3, 7, 6}, {0, 1, 5, 4}, {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
    static const std::array<engine::Vector3, 6> kNormals{
        {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}}};
    const engine::Vector3 light = engine::Vector3(0.3f, 0.8f, -0.5f).normalized();
    for (engine::Renderer* r : models) {
        const engine::Bounds& b = r->localBounds();
        // Only a box without size on all three axes is skipped; a flat one still has faces to
        // show.
        if (b.extents.x <= 0.0f && b.extents.y <= 0.0f && b.extents.z <= 0.0f) continue;
        auto material = r->sharedMaterials().empty() ? nullptr : r->sharedMaterials().front();
        const engine::Color colour = material ? material->color() : engine::Color(1, 1, 1, 1);
        const engine::Transform& t = r->transform();
        std::array<engine::Vector3, 8> world;
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
            world[static_cast<size_t>(i)] =
                t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        }
        for (size_t f = 0; f < kFaces.size(); ++f) {
            const engine::Vector3 normal = t.TransformDirection(kNormals[f]).normalized();
            if (normal.z >= 0.0f) continue;  // faces away from the viewer
            Quad q;
            float depth = 0.0f;
            for (size_t k = 0; k < 4; ++k) {
                const engine::Vector3& w = world[static_cast<size_t>(kFaces[f][k])];
                const engine::Vector2 px =
                    root ? root->WorldToScreen(w) : engine::ui::Root::VirtualToScreen({w.x, w.y});
                q.points[k] = ToRender(px.x, px.y);
                depth += w.z;
            }
            q.depth = depth / 4.0f;
            // Half the light is ambient, so shade runs from 0.5 to 1. An unturned front face,
            // normal (0, 0, -1), meets the light at about 0.505 and gets about 0.75.
            const float shade = 0.5f + 0.5f * std::max(0.0f, engine::Vector3::Dot(normal, light));
            q.colour = ToSdl(colour, shade);
            quads.push_back(q);
        }
    }
    // Faces of all the models are sorted together by mean z, so models in one group can overlap
    // correctly by face. Particles are appended afterwards and therefore lie on top of every box
    // in the group.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    // Drawn at once, between the widgets: the world batch is the world pass's.
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const Quad& q : quads)
        for (size_t i : {0, 1, 2, 0, 2, 3})
            vertices.push_back(SDL_Vertex{q.points[i], q.colour, SDL_FPoint{0, 0}});
    for (const engine::ParticleSystem* p : items.particles)
        DrawInterfaceParticles(*p, vertices);
    if (batch_) {
        batch_->AddUntextured(vertices);
    } else if (!vertices.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
    }
}

}  // namespace app

#endif
