#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// The mission dialog's content, filled each time the dialog shows it: a new mission opens on its
// introduction (page 1), which turns to the details (page 2); otherwise the details show at once.
class PromptMissoes : public engine::Behaviour {
  public:
    static constexpr float kFora = 1400.0f;

    engine::Ref<engine::Transform> prompt1, prompt2;
    engine::Ref<engine::ui::Label> etapaTexto1, etapaTexto2, texto1, texto2;
    engine::Ref<engine::ui::Sprite> imagem1, imagem2, icone1, icone2;
    engine::Ref<engine::ui::Label> qtdExplicacao, premioOuro, premioGemas, premioDrone, terminaEm;

    void OnEnable() override;
    void MudaPrompt();
};
