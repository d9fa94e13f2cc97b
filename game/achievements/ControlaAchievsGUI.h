#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/DateTime.h"

// The three drawn achievement slots, kept across scenes (the boot scene makes the first copy; later copies
// remove themselves). The run counts progress into the slots; the menu's panel loads them, draws new ones
// from the stage band's pool, collects finished ones and keeps an emptied slot waiting before the next draw.
class ControlaAchievsGUI : public engine::Behaviour {
  public:
    static engine::Ref<ControlaAchievsGUI> Instance;

    static constexpr int32_t kSlots = 3;
    // The first-run slots, and the tutorial sub-boss's.
    static constexpr int32_t kPrimeiroIntro = 37;
    static constexpr int32_t kSubChefeTutorial = 40;
    static constexpr int32_t kMinutosEsperaIntro = 2;
    static constexpr int32_t kMinutosEspera = 60;
    // Where a load that failed puts the slots.
    static constexpr std::array<int32_t, kSlots> kRecuperacao{3, 6, 12};

    // Scene data: icon sprite and target by id - 1, the three pools by stage band (1-10, 11-20, 21+), the
    // rewards.
    std::vector<std::string> iconesAchievs;
    std::vector<int32_t> totalAchievs;
    std::vector<int32_t> achievsNivel1, achievsNivel2, achievsNivel3;
    int32_t qtdOuro = 0;
    int32_t qtdGema = 0;
    int32_t qtdGasol = 0;

    // The pools as they were at the last load; an exhausted pool refills from its copy.
    std::vector<int32_t> achievsNivel1Reset, achievsNivel2Reset, achievsNivel3Reset;

    std::vector<int32_t> achievsSorteados;   // the slots' ids, 0 = waiting
    std::vector<int32_t> achievsRecolhidos;  // the slots' progress
    std::vector<int32_t> achievsJogados;     // ids already played
    int32_t faseAtual = 0;
    // The gold a finished slot pays at this stage: qtdOuro + qtdOuro x stage / 2.
    int32_t qtdOuroPorFase = 0;
    bool cumprido1 = false;
    bool cumprido2 = false;
    bool cumprido3 = false;
    int32_t qualAchievColetado = 0;
    bool viuAd = false;

    void Awake() override;
    void OnDestroy() override;

    // The run's calls.
    void ContaAchiev(int32_t index, int32_t valor);
    void ResetaAchiev(int32_t index);
    void SalvaAchievs();

    // The menu's.
    void Inicia();
    void CriaNovoAchiev(int32_t qualAchiev);
    void ColetaAchiev(int32_t qualAchiev);
    void CronometroAchiev(int32_t qualAchiev, bool coletado);
    void NaoCumulativos();

    // The target of the achievement drawn for a slot, 0 when the slot or its number is out of the lists.
    int32_t AlvoDoSlot(int32_t index) const;
    // The target of an id, 0 outside the list.
    int32_t Alvo(int32_t id) const;
    bool& Cumprido(int32_t index);
    // The slot's finished and not yet collected.
    bool Pronto(int32_t index) const;
    static int32_t OuroPorFase(int32_t qtdOuro, int32_t fase);
    // The slot's wait key: "tempoNovoAchiev1" for slot 0.
    static std::string ChaveEspera(int32_t index);
    // When the slot's wait ends; nullopt when the key is missing or does not read (the wait is over).
    static std::optional<engine::DateTime> FimDaEspera(int32_t index);

  private:
    std::vector<int32_t>& Pool(int32_t banda);
    std::vector<int32_t>& Reset(int32_t banda);
    static int32_t Banda(int32_t fase);
    // Removes every copy of id from a pool, and from its reset list while the pool stands for it.
    void Remove(int32_t banda, int32_t id);
    void Recupera(const std::string& mensagem);
    void SalvaTudo();

    // After a refill the pool is its reset list: removals reach both until the next load copies again.
    std::array<bool, kSlots> _poolEhReset{};
    bool _ganchos = false;  // this copy filled the ad bridge's hooks
};
