/*
 * Holds three achievement slots as parallel lists: achievsSorteados has the id per slot and
 * achievsRecolhidos its progress, while achievsJogados keeps drawn ids out of later draws. Inicia
 * loads or draws the slots, and ContaAchiev then adds progress up to the target. ColetaAchiev
 * empties a slot and saves the end of its wait, and CriaNovoAchiev fills it again from the stage
 * band's pool. Errors caught while loading or drawing end in a fixed set of slots or in empty
 * lists, so code that reads a slot must check its index against the list sizes.
 */
#include "game/achievements/ControlaAchievsGUI.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/achievements/ControlaAchievsMenu.h"
#include "game/ads/ServicosDeAds.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"

engine::Ref<ControlaAchievsGUI> ControlaAchievsGUI::Instance;

namespace {

bool Contem(const std::vector<int32_t>& lista, int32_t id) {
    return std::find(lista.begin(), lista.end(), id) != lista.end();
}

void Apaga(std::vector<int32_t>& lista, int32_t id) {
    lista.erase(std::remove(lista.begin(), lista.end(), id), lista.end());
}

std::vector<int32_t> Lista(std::string_view chave) {
    return SaveGame::Instance().Load<std::vector<int32_t>>(chave, {});
}

}  // namespace

void ControlaAchievsGUI::Awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The skip video of a waiting slot reaches the slots through the ad bridge: hooks filled only when empty.
    if (!ServicosDeAds::achievViuAd && !ServicosDeAds::criaNovoAchiev) {
        // Remembers that this copy filled the hooks, so OnDestroy clears them only in that case.
        _ganchos = true;
        // Both hooks look Instance up when they are called instead of capturing this, so they give
        // null or do nothing once it is gone.
        ServicosDeAds::achievViuAd = [] { return Instance ? &Instance->viuAd : nullptr; };
        ServicosDeAds::criaNovoAchiev = [](int slot) {
            if (auto* a = Instance.get()) a->CriaNovoAchiev(slot);
        };
    }
}

void ControlaAchievsGUI::OnDestroy() {
    // A duplicate removed in Awake gets here too and must leave the live copy's Instance and hooks
    // alone.
    if (Instance.get() != this) return;
    Instance.reset();
    if (!_ganchos) return;
    ServicosDeAds::achievViuAd = nullptr;
    ServicosDeAds::criaNovoAchiev = nullptr;
}

// Ids start at 1, so id 1 reads totalAchievs[0]; 0, the mark of a waiting slot, gets target 0.
int32_t ControlaAchievsGUI::Alvo(int32_t id) const {
    if (id < 1 || static_cast<size_t>(id) > totalAchievs.size()) return 0;
    return totalAchievs[static_cast<size_t>(id - 1)];
}

int32_t ControlaAchievsGUI::AlvoDoSlot(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= achievsSorteados.size()) return 0;
    return Alvo(achievsSorteados[static_cast<size_t>(index)]);
}

// Does not reject an index: below 0 gives the first flag and above 2 the third, so callers must
// pass 0 to 2 to reach the right slot.
bool& ControlaAchievsGUI::Cumprido(int32_t index) {
    return index <= 0 ? cumprido1 : index == 1 ? cumprido2 : cumprido3;
}

// Both lists must reach the slot, since they are loaded separately and may differ in length. A
// target of 0 does not count as finished, even though progress 0 would meet it.
bool ControlaAchievsGUI::Pronto(int32_t index) const {
    if (index < 0 || index >= kSlots || static_cast<size_t>(index) >= achievsSorteados.size() ||
        static_cast<size_t>(index) >= achievsRecolhidos.size())
        return false;
    const int32_t alvo = AlvoDoSlot(index);
    return achievsSorteados[size_t(index)] > 0 && alvo > 0 && achievsRecolhidos[size_t(index)] >= alvo;
}

// The product is taken in 64 bits and halved last: 25 gold at stage 3 gives 25 + 75 / 2 = 62. The
// sum is clamped so that the cast back to 32 bits keeps its value.
int32_t ControlaAchievsGUI::OuroPorFase(int32_t ouro, int32_t fase) {
    const int64_t v = int64_t(ouro) + int64_t(ouro) * fase / 2;
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string ControlaAchievsGUI::ChaveEspera(int32_t index) {
    return "tempoNovoAchiev" + std::to_string(index + 1);
}

std::optional<engine::DateTime> ControlaAchievsGUI::FimDaEspera(int32_t index) {
    auto& save = SaveGame::Instance();
    const std::string chave = ChaveEspera(index);
    if (!save.KeyExists(chave)) return std::nullopt;
    engine::DateTime fim;
    // A date that loads but has ticks out of range is dropped like an unreadable one, so Inicia
    // draws for that slot at once.
    if (!save.TryLoad(chave, fim) || !engine::DateTime::IsValidTicks(fim.Ticks())) {
        engine::Log::Info("CONTROLAACHIEVSGUI: " + chave + " NAO EXISTE");
        return std::nullopt;
    }
    return fim;
}

// Progress stops at the target: 480 of 500 plus 50 is stored as 500. The change stays in memory
// until the list is saved, for example by SalvaAchievs.
void ControlaAchievsGUI::ContaAchiev(int32_t index, int32_t valor) {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= achievsRecolhidos.size()) return;
    auto& progresso = achievsRecolhidos[static_cast<size_t>(index)];
    const int32_t alvo = AlvoDoSlot(index);
    // A waiting slot, or one whose id has no target, has nothing to finish.
    if (alvo <= 0) return;
    // Distances add up past the 32-bit limit over many runs.
    progresso = static_cast<int32_t>(std::clamp<int64_t>(int64_t(progresso) + valor,
                                                         std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    if (progresso >= alvo) {
        progresso = alvo;
        // The flag limits the alert to one per drawn achievement. Here it is set only while a
        // ControlaGameplay exists to show the alert, and CriaNovoAchiev clears it for the next id.
        if (!Cumprido(index) && ControlaGameplay::Instance) {
            Cumprido(index) = true;
            ControlaGameplay::Instance->AlertaAchiev(index);
        }
    }
}

// Clears only the progress in memory; a flag set by ContaAchiev stays, so reaching the same target
// again gives no second alert.
void ControlaAchievsGUI::ResetaAchiev(int32_t index) {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= achievsRecolhidos.size()) return;
    achievsRecolhidos[static_cast<size_t>(index)] = 0;
}

void ControlaAchievsGUI::SalvaAchievs() {
    SaveGame::Instance().Save("achievsRecolhidos", achievsRecolhidos);
}

int32_t ControlaAchievsGUI::Banda(int32_t fase) {
    return fase < 11 ? 1 : fase < 21 ? 2 : 3;
}

// Returns the live list, so erasing or assigning through it changes the pool itself. Values other
// than 1 and 2 give the third band.
std::vector<int32_t>& ControlaAchievsGUI::Pool(int32_t banda) {
    return banda == 1 ? achievsNivel1 : banda == 2 ? achievsNivel2 : achievsNivel3;
}

std::vector<int32_t>& ControlaAchievsGUI::Reset(int32_t banda) {
    return banda == 1 ? achievsNivel1Reset : banda == 2 ? achievsNivel2Reset : achievsNivel3Reset;
}

// banda must be 1 to 3, because it also indexes _poolEhReset.
void ControlaAchievsGUI::Remove(int32_t banda, int32_t id) {
    Apaga(Pool(banda), id);
    if (_poolEhReset[size_t(banda - 1)]) Apaga(Reset(banda), id);
}

void ControlaAchievsGUI::SalvaTudo() {
    auto& save = SaveGame::Instance();
    save.Save("achievsSorteados", achievsSorteados);
    save.Save("achievsJogados", achievsJogados);
    save.Save("achievsRecolhidos", achievsRecolhidos);
}

// There are three ways through: the tutorial's fixed slots, a saved set whose waits are checked,
// or a fresh draw. The try wraps them all, so a standard exception in any of them ends in
// Recupera.
void ControlaAchievsGUI::Inicia() {
    try {
        auto& save = SaveGame::Instance();
        // While the tutorial value is 0, each call puts ids 37, 38 and 39 back with zero progress
        // and returns before the saved slots are read or the pools copied.
        if (save.Load<int32_t>("tutorial", 0) == 0) {
            if (!save.KeyExists("achievsRecolhidos")) save.Save("achievsRecolhidos", std::vector<int32_t>{});
            achievsSorteados = {kPrimeiroIntro, kPrimeiroIntro + 1, kPrimeiroIntro + 2};
            achievsRecolhidos = {0, 0, 0};
            achievsJogados = achievsSorteados;
            SalvaTudo();
            qtdOuroPorFase = OuroPorFase(qtdOuro, faseAtual);
            return;
        }
        faseAtual = save.Load<int32_t>("faseAtual", 1);
        qtdOuroPorFase = OuroPorFase(qtdOuro, faseAtual);
        if (save.KeyExists("achievsSorteados"))
            achievsSorteados = Lista("achievsSorteados");
        else
            save.Save("achievsSorteados", std::vector<int32_t>{});

        // An empty slot list, as a failed draw leaves it, goes to the fresh draw below even though
        // the progress key exists.
        if (save.KeyExists("achievsRecolhidos") && !achievsSorteados.empty()) {
            achievsRecolhidos = Lista("achievsRecolhidos");
            // The copies must be taken before the slot loop, since CriaNovoAchiev may refill an
            // empty pool from them.
            for (int32_t b = 1; b <= kSlots; ++b) {
                Reset(b) = Pool(b);
                _poolEhReset[size_t(b - 1)] = false;
            }
            const auto agora = engine::DateTime::Now();
            // The size is tested on each pass because a failed CriaNovoAchiev clears the list,
            // which then ends the loop.
            for (int32_t s = 0; s < kSlots && static_cast<size_t>(s) < achievsSorteados.size(); ++s) {
                if (achievsSorteados[size_t(s)] != 0) continue;
                // A missing key, or a wait that ended while the game was away, draws now.
                const auto fim = FimDaEspera(s);
                if (!fim || agora >= *fim) {
                    CriaNovoAchiev(s);
                } else if (auto* menu = ControlaAchievsMenu::Instance.get()) {
                    menu->Espera(s, false);
                }
            }
        } else {
            achievsSorteados.clear();
            achievsRecolhidos.clear();
            for (int32_t s = 0; s < kSlots; ++s) {
                auto& pool = Pool(Banda(faseAtual));
                if (pool.empty()) throw std::out_of_range("the stage band's pool is empty");
                const int32_t id = pool[size_t(engine::Random::Range(0, int(pool.size())))];
                // Erasing the drawn id at once keeps the three slots different from each other.
                Remove(Banda(faseAtual), id);
                achievsSorteados.push_back(id);
                achievsRecolhidos.push_back(0);
            }
            achievsJogados = achievsSorteados;
            SalvaTudo();
        }
        achievsJogados = Lista("achievsJogados");
        // Slots already finished in the save get their flag here, so the next run does not alert
        // for them again.
        for (int32_t s = 0; s < kSlots && static_cast<size_t>(s) < achievsSorteados.size(); ++s)
            if (achievsSorteados[size_t(s)] > 0 && Pronto(s)) Cumprido(s) = true;
    } catch (const std::exception& e) {
        Recupera(e.what());
    }
}

// Overwrites the saved slots with the recovery ids and zero progress, so progress saved for the
// old ids is lost.
void ControlaAchievsGUI::Recupera(const std::string& mensagem) {
    engine::Log::Info("VAI TENTAR RESTAURAR OS ACHIEVS " + mensagem);
    achievsRecolhidos = Lista("achievsRecolhidos");
    achievsSorteados.assign(kRecuperacao.begin(), kRecuperacao.end());
    achievsRecolhidos = {0, 0, 0};
    achievsJogados = achievsSorteados;
    SalvaTudo();
    qtdOuroPorFase = OuroPorFase(qtdOuro, faseAtual);
}

// Fills slot s in four steps: drop ids related to those held, drop played ids, refill an exhausted
// pool, then draw. The lists must already reach s, as the at() calls throw otherwise and the outer
// catch then empties all the slots.
void ControlaAchievsGUI::CriaNovoAchiev(int32_t s) {
    auto& save = SaveGame::Instance();
    try {
        if (save.KeyExists("achievsJogados"))
            achievsJogados = Lista("achievsJogados");
        else
            save.Save("achievsJogados", std::vector<int32_t>{});
        Cumprido(s) = false;

        // The default of 1 sends a missing key to the normal draw. With another value at stage 1
        // or below, the slot gets id 40, and writing 1 afterwards keeps this from repeating.
        if (save.Load<int32_t>("missaoTutorial", 1) != 1 && faseAtual <= 1) {
            achievsSorteados.at(size_t(s)) = kSubChefeTutorial;
            achievsJogados.at(size_t(s)) = kSubChefeTutorial;
            save.Save<int32_t>("missaoTutorial", 1);
        } else {
            try {
                // An id held from a lower band blocks its counterpart in the current one: with 4
                // held from the first pool, stage 15 removes 5 from the second pool and stage 25
                // removes 6 from the third. This must come before the next loop, which takes
                // played ids out of the pools that Contem searches.
                for (int32_t x : achievsSorteados) {
                    if (x <= 0) continue;
                    if (faseAtual >= 11 && faseAtual <= 20 && Contem(achievsNivel1, x)) Remove(2, x + 1);
                    if (faseAtual >= 21) {
                        if (Contem(achievsNivel1, x)) Remove(3, x + 2);
                        if (Contem(achievsNivel2, x)) Remove(3, x + 1);
                    }
                }
            } catch (const std::exception&) {
                engine::Log::Warning("CONTROLAACHIEVSGUI: CRIA NOVO ACHIEV BLOCO 1 COM PROBLEMA");
            }
            try {
                // The draw below does not erase its id from the pool; this loop does so on the
                // next call, through achievsJogados.
                for (int32_t id : achievsJogados)
                    for (int32_t b = 1; b <= kSlots; ++b)
                        Remove(b, id);
            } catch (const std::exception&) {
                engine::Log::Warning("CONTROLAACHIEVSGUI: CRIA NOVO ACHIEV BLOCO 2 COM PROBLEMA");
            }

            const int32_t banda = Banda(faseAtual);
            auto& pool = Pool(banda);
            // Example: with copy {2, 5, 8}, slots {5, 0, 12} and played {2, 5, 8, 12}, the pool
            // becomes {2, 5, 8} and played {12}. Then 5, still held by a slot, leaves the pool and
            // counts as played again, so the draw is from {2, 8}.
            if (pool.empty()) {
                try {
                    // The pool refills from its copy of the last load, which it then stands for.
                    pool = Reset(banda);
                    _poolEhReset[size_t(banda - 1)] = true;
                    for (int32_t id : pool)
                        Apaga(achievsJogados, id);
                    for (int32_t x : achievsSorteados) {
                        if (x == 0 || !Contem(pool, x)) continue;
                        Remove(banda, x);
                        achievsJogados.push_back(x);
                    }
                } catch (const std::exception&) {
                    engine::Log::Warning("CONTROLAACHIEVSGUI: CRIA NOVO ACHIEV BLOCO " +
                                         std::to_string(banda + 2) + " COM PROBLEMA");
                    // A half-finished refill must not be drawn from; emptying the pool leads to
                    // the throw below.
                    pool.clear();
                }
            }
            if (pool.empty()) throw std::out_of_range("no achievement left to draw");
            const int32_t id = pool[size_t(engine::Random::Range(0, int(pool.size())))];
            achievsSorteados.at(size_t(s)) = id;
            achievsJogados.push_back(id);
        }

        save.Save("achievsJogados", achievsJogados);
        save.Save("achievsSorteados", achievsSorteados);
        achievsRecolhidos.at(size_t(s)) = 0;
        save.Save("achievsRecolhidos", achievsRecolhidos);
        if (auto* menu = ControlaAchievsMenu::Instance.get()) menu->AtualizaGUI();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("ERRO ControlaAchievsGUI ") + e.what());
        // The empty slot list makes the next Inicia outside the tutorial draw afresh, and setting
        // the wait ends to now keeps an old wait from outliving its slot.
        save.Save("achievsJogados", std::vector<int32_t>{});
        save.Save("achievsSorteados", std::vector<int32_t>{});
        save.Save("achievsRecolhidos", std::vector<int32_t>{});
        const auto agora = engine::DateTime::Now();
        for (int32_t k = 0; k < kSlots; ++k)
            save.Save(ChaveEspera(k), agora);
        // Memory follows the save: the panel shows no slot until the next load draws three again.
        achievsJogados.clear();
        achievsSorteados.clear();
        achievsRecolhidos.clear();
        if (auto* menu = ControlaAchievsMenu::Instance.get()) menu->AtualizaGUI();
    }
}

// Ids 1 to 3 and 25 to 27 lose unfinished progress: 40 of 100 drops to 0, while 100 of 100 stays
// until it is collected. Saving only on a change spares a write on the panel's other refreshes.
void ControlaAchievsGUI::NaoCumulativos() {
    bool mudou = false;
    for (int32_t s = 0; s < kSlots && static_cast<size_t>(s) < achievsSorteados.size() &&
                        static_cast<size_t>(s) < achievsRecolhidos.size();
         ++s) {
        const int32_t id = achievsSorteados[size_t(s)];
        const bool porCorrida = (id >= 1 && id <= 3) || (id >= 25 && id <= 27);
        if (porCorrida && achievsRecolhidos[size_t(s)] < AlvoDoSlot(s)) {
            achievsRecolhidos[size_t(s)] = 0;
            mudou = true;
        }
    }
    if (mudou) SalvaAchievs();
}

void ControlaAchievsGUI::ColetaAchiev(int32_t s) {
    // Emptied in every mode: a slot left full after an event run would pay again at each menu start.
    if (s < 0 || s >= kSlots || static_cast<size_t>(s) >= achievsSorteados.size() ||
        static_cast<size_t>(s) >= achievsRecolhidos.size()) {
        engine::Log::Info("CONTROLAACHIEVSGUI: slot " + std::to_string(s) + " NAO EXISTE");
        return;
    }
    // Kept before the slot is zeroed, because CronometroAchiev picks the length of the wait from
    // it.
    qualAchievColetado = achievsSorteados[size_t(s)];
    achievsSorteados[size_t(s)] = 0;
    achievsRecolhidos[size_t(s)] = 0;
    auto& save = SaveGame::Instance();
    save.Save("achievsSorteados", achievsSorteados);
    save.Save("achievsRecolhidos", achievsRecolhidos);
    CronometroAchiev(s, true);
}

// Ids 37 to 40 wait 2 minutes and others 60. The end is saved even when no menu exists, so a later
// load can still find it.
void ControlaAchievsGUI::CronometroAchiev(int32_t s, bool coletado) {
    if (s < 0 || s >= kSlots) return;
    auto* menu = ControlaAchievsMenu::Instance.get();
    if (menu) menu->Espera(s, coletado);
    const bool intro = qualAchievColetado >= kPrimeiroIntro && qualAchievColetado <= kSubChefeTutorial;
    const int32_t minutos = intro ? kMinutosEsperaIntro : kMinutosEspera;
    const auto fim = engine::DateTime::Now().AddMinutes(minutos);
    SaveGame::Instance().Save(ChaveEspera(s), fim);
    // Must follow Espera, which writes a countdown from the slot's previous end; this call
    // replaces both the end and the text.
    if (menu) menu->FimDaEspera(s, fim, intro ? "0h 2m 0s" : "1h 0m 0s");
}
