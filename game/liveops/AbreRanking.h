#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/MenuTooltip.h"
#include "sdk/core/IInitializable.h"

// The menu's ranking button: shown while "show_ranking_button" is on; opens "Prompt-Ranking", or, while
// "is_ranking_coming_soon" is on, only pops its balloon.
class AbreRanking : public engine::Behaviour {
  public:
    static constexpr const char* kPrompt = "Prompt-Ranking";

    engine::Ref<MenuTooltip> _comingSoonTooltip;
    // "ranking_show" goes once a run of the application.
    static inline bool _openedRankingThisSession = false;

    void Start() override;
    void OnDestroy() override;

    void UpdateRankingButtonActive();
    void Abre();

  private:
    Zendrel::Core::InitializedSubscription _onRemoteConfig{};
};
