#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/MenuFixture.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/BackAndroid.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

// The menu scene as it ships, built into the test's scene, with the tutorial past the back key's lock.
class MenuSceneTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Save().Save<int32_t>("tutorial", 100);
        PreparaSave();
        game::RegisterPrompts();
        game::BuildMenuScene();
        Frame();
        prompt_ = Prompt::Instance.get();
        back_ = BackAndroid::Instance.get();
        pilha_ = PromptUI::Instance.get();
        ASSERT_TRUE(prompt_ && back_ && pilha_);
    }
    void TearDown() override { MenuTest::TearDown(); }

    // Save values the scene reads when it is built.
    virtual void PreparaSave() {}

    engine::Transform& Conteudo(const char* nome) { return *prompt_->colecaoPrompts->Find(nome); }
    float TopoY() const { return prompt_->topoPos->transform().localPosition().y; }
    float BaseY() const { return prompt_->basePos->transform().localPosition().y; }
    float FundoH() const { return prompt_->fundoAltura->value(); }

    Prompt* prompt_ = nullptr;
    BackAndroid* back_ = nullptr;
    PromptUI* pilha_ = nullptr;
};
