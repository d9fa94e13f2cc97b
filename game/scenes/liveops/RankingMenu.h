#pragma once

#include <array>
#include <cstdint>

class Prompt;

namespace engine {
class Transform;
}

namespace game {

// Gems for first to twentieth place of last season's group leaderboard (README beside this file).
inline constexpr std::array<int32_t, 20> kPremiosRanking{100, 75, 60, 50, 45, 40, 35, 30, 27, 25,
                                                         22,  20, 18, 16, 15, 14, 13, 12, 11, 10};

// The ranking on the menu's home: the button with its coming-soon balloon and prize mark, the info
// balloon, the leaderboards' keeper, and the season prize in the dialog frame's collection.
void BuildRankingMenu(engine::Transform& menu, Prompt& prompt);

// "GUI/Prompts/Prompt-Ranking".
void RegisterRankingPrompts();

}  // namespace game
