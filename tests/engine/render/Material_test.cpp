/*
 * Checks when renderers share a material and when they get their own, how a material stores
 * properties by name, and how the registry finds materials. A renderer holds shared pointers in
 * slots: reading through sharedMaterial leaves the slot as it is, while material() swaps in a
 * private copy on first use. Pointer equality therefore tells sharing from copying throughout.
 */
#include <memory>

#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

TEST_F(RenderTest, SharedMaterialIsSharedUntilARendererAsksForItsOwn) {
    auto shared = Materials::Register(std::make_shared<Material>("Asphalt"));
    auto& a = GameObject::Create("A").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("B").AddComponent<MeshRenderer>();
    a.setSharedMaterial(Materials::Get("Asphalt"));
    b.setSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());

    // This call changes the renderer: the copy takes the slot, so sharedMaterial() also returns it
    // from now on.
    auto own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Asphalt (Instance)");
    EXPECT_EQ(a.material(), own);  // made once
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_TRUE(a.hasInstancedMaterial());
    EXPECT_FALSE(b.hasInstancedMaterial());

    own->setColor(Color::red);
    // Changed after the copy was made, so b sees the new offset through the shared object while
    // a's instance keeps the old one.
    shared->setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(b.sharedMaterial()->mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(own->mainTextureOffset(), Vector2::zero);  // copied before the change

    // Going back to the shared material drops the instance; the next material() copies afresh.
    a.setSharedMaterial(shared);
    EXPECT_FALSE(a.hasInstancedMaterial());
    // The fresh copy is taken now, so it carries the 0.5 offset that the first instance missed.
    EXPECT_EQ(a.material()->mainTextureOffset(), Vector2(0.5f, 0));
}

TEST_F(RenderTest, MaterialOfARendererWithoutOneIsANewDefault) {
    auto& r = GameObject::Create("R").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // An empty slot yields a new material rather than null, so callers can use the result
    // directly.
    auto m = r.material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), Color::white);

    // setMaterial adopts the given material without copying it.
    auto given = std::make_shared<Material>("Glow");
    r.setMaterial(given);
    // The adopted material already counts as the renderer's own, so material() hands back the same
    // object instead of an instance of it.
    EXPECT_EQ(r.material(), given);
}

TEST_F(RenderTest, MaterialArraysInstanceEverySlot) {
    auto body = std::make_shared<Material>("Body");
    auto glass = std::make_shared<Material>("Glass");
    auto& r = GameObject::Create("R").AddComponent<MeshRenderer>();
    r.setSharedMaterials({body, glass});
    auto own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->name(), "Glass (Instance)");
    EXPECT_TRUE(r.hasInstancedMaterial(1));
    // Two slots make 0 and 1 the valid indices; an index outside them answers false.
    EXPECT_FALSE(r.hasInstancedMaterial(2));
    EXPECT_FALSE(r.hasInstancedMaterial(-1));
}

TEST_F(RenderTest, MaterialPropertiesByName) {
    Material m("Neon", "Unlit/Color");
    // These two exist without being set. Other names appear once written, and reading an absent
    // float gives 0.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetFloat("_Glow"), 0.0f);

    m.SetFloat("_Glow", 0.75f);
    m.SetColor("_Color", Color::blue);
    m.SetTexture("_MainTex", "neon_strip");
    m.SetTextureScale("_MainTex", {2, 1});
    m.SetVector("_Wind", {1, 2, 3, 4});
    m.SetInt("_Stencil", 3);

    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(m.color(), Color::blue);
    // A colour can be read back as a vector in r, g, b, a order, and the other way round for _Wind
    // below.
    EXPECT_EQ(m.GetVector("_Color"), Vector4(0, 0, 1, 1));
    EXPECT_EQ(m.mainTexture(), "neon_strip");
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(m.GetColor("_Wind"), Color(1, 2, 3, 4));
    EXPECT_EQ(m.GetInt("_Stencil"), 3);
    EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2::one);

    // The copy has its own property values, so writing to it leaves m untouched.
    Material copy = m;
    copy.SetFloat("_Glow", 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.75f);

    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(RenderTest, MaterialRegistryFindsByName) {
    EXPECT_EQ(Materials::Get("Missing"), nullptr);
    auto made = Materials::GetOrCreate("Sky");
    EXPECT_EQ(Materials::Get("Sky"), made);
    EXPECT_EQ(Materials::GetOrCreate("Sky"), made);
    Materials::Register(std::make_shared<Material>("Sky"));
    // The local pointer keeps the replaced material alive, so the new one cannot reuse its address
    // and pass as equal.
    EXPECT_NE(Materials::Get("Sky"), made);  // replaced
}
