/*
 * Builds a small interface with a particle fire under a chest sprite, paints it on a software
 * canvas and measures the red pixels. The painter first collects the interface's items and then
 * hands out those that belong to a widget, while the world pass is a separate path that must leave
 * them alone. Time moves only through engine frames, so the same fire can be painted before it
 * emits, in mid flight and after it has died. The tests are built only with SDL.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/ModelPainter.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

#if BRIMVALE_HAVE_SDL

namespace {

constexpr int kW = 270, kH = 480;

// Particles in the interface: a chest's fire under the chest's picture, drawn on a software canvas.
class InterfaceParticlesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(kW, kH);
        auto& camera = engine::GameObject::Create("Camera");
        camera.setTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.transform().setPosition({0, 0, -10});
        auto& root = engine::GameObject::Create("Interface");
        root.AddComponent<engine::ui::Root>();
        auto& chest = engine::GameObject::Create("Bau", true, &root.transform());
        chest_ = &chest.AddComponent<engine::ui::Sprite>();
        chest_->setSize(200, 200);
        auto& fire = engine::GameObject::Create("Fogo", true, &chest.transform());
        // At about 0.18 pixels a unit, 300 units are some 54 pixels. Sparks drawn around the
        // chest's point instead of the fire's would break the upper distance bound.
        fire.transform().setLocalPosition({300, 0, 0});
        fire_ = &fire.AddComponent<engine::ParticleSystem>();
        // The object is already active when the component is added, so this is too late to prevent
        // the first play; the Stop below clears it.
        fire_->main().playOnAwake = false;
        fire_->main().loop = false;
        fire_->main().startLifetime = 1.0f;
        fire_->main().startColor = engine::Color(1, 0, 0, 1);
        fire_->main().startSpeed = 200.0f;
        fire_->main().startSize = 3.0f;
        fire_->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // it played on awake
        Frame();

        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        EngineTest::TearDown();
    }

    struct Drawn {
        int pixels = 0;
        float farthest = 0.0f;  // from the fire's point, in pixels
    };
    // Paints one pass on a cleared canvas with a new painter, so nothing is left over from an
    // earlier call. With no items on the chest the pointer is null, nothing is drawn and the
    // result is 0 pixels.
    Drawn Paint(bool world) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        app::ModelPainter painter(renderer_);
        if (world) {
            painter.DrawWorld(float(kH));
        } else {
            // Collecting has to come before either query below, as both read what it gathered.
            painter.CollectInterfaceModels();
            EXPECT_TRUE(painter.ItemsWithoutWidget().empty());
            if (const auto* on = painter.ItemsOn(chest_)) painter.DrawInterfaceItems(*on, float(kH));
        }
        SDL_RenderFlush(renderer_);
        const engine::Vector2 at = engine::ui::Root::first()->WorldToScreen(fire_->transform().position());
        Drawn d;
        const auto* px = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // This format puts red in the lowest byte, so on a little-endian machine p[0] is
                // red and p[1] is green.
                const uint8_t* p = px + y * surface_->pitch + x * 4;
                // Skips the black background and the faintest edges of the sparks.
                if (p[0] < 40) continue;
                ++d.pixels;
                EXPECT_LT(p[1], 40) << "not in the fire's colour";
                // Rows of the surface count from the top, while the screen point counts from the
                // bottom, hence kH - y.
                d.farthest = std::max(d.farthest, std::hypot(float(x) - at.x, float(kH - y) - at.y));
            }
        return d;
    }

    engine::ui::Sprite* chest_ = nullptr;
    engine::ParticleSystem* fire_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(InterfaceParticlesTest, AFireInTheInterfaceIsDrawnWithItsWidgetAroundItsPointUntilItDies) {
    EXPECT_EQ(Paint(false).pixels, 0);  // nothing emitted yet
    fire_->Emit(30);
    Frames(30);
    const Drawn half = Paint(false);
    EXPECT_GT(half.pixels, 30);
    // Half a second at 200 interface units a second, about 0.18 pixels a unit on this canvas: the sparks
    // have flown some 10 to 18 pixels off the point (at rest a spark's corner is 4.5 pixels from it).
    EXPECT_GT(half.farthest, 12.0f);
    EXPECT_LT(half.farthest, 24.0f);
    // The world pass leaves the interface's particles to the interface.
    EXPECT_EQ(Paint(true).pixels, 0);
    // With the 30 frames before, 70 frames or about 1.17 s have passed, longer than the sparks'
    // lifetime of 1 s.
    Frames(40);
    EXPECT_EQ(Paint(false).pixels, 0);
}

}  // namespace

#endif
