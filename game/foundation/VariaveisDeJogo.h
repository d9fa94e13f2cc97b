#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

// The game-wide variables every scene reads, kept across scene loads. On its first frame it makes sure a
// usable save exists: it repairs and migrates an existing one, restores the backup copy, or writes a new
// save.
class VariaveisDeJogo : public engine::Behaviour {
  public:
    enum class TipoGP : int32_t { Normal = 0, Dodge = 1, Rush = 2, Bullet = 3, Freestyle = 4, Heavy = 5 };

    engine::Color cor;
    int32_t xpNecessario = 0;
    int32_t missaoQtdEtapa = 0;
    bool temMissao = false;
    int32_t missaoOuro = 0;
    int32_t missaoGemas = 0;
    int32_t missaoDrone = 0;
    int32_t custoAtual = 0;
    std::string tipoCompra;
    std::vector<int32_t> rivaisMortos;
    bool vemGP = false;
    bool blackFriday = false;
    TipoGP tipoGP = TipoGP::Normal;

    static engine::Ref<VariaveisDeJogo> Instance;

    // The interface language for a stored "lingua" or a system language: the name itself when the game is
    // translated into it, else "English" (Chinese included).
    static std::string LinguaDaInterface(std::string_view nome);

    void Awake() override;
    void Start() override;

    // Makes sure a usable save exists (repair, migrations, backup or a new save), once: the first frame
    // does it, unless a run started directly has asked for it before its scene was built.
    void PreparaSave();

  private:
    void Bootstrap();
    bool savePreparado_ = false;
    // An existing save: repairs and migrations. mayRestore is false once the backup has been tried;
    // restaurado says the save came from the backup.
    void RepairaSave(bool mayRestore, bool restaurado);
    // A save that does not parse, or whose repair failed: the backup copy, else a new save.
    void RecuperaSave(bool mayRestore);
    // Moves the save file aside under a name that says it is damaged, with an error line and a journal
    // entry, before the repair path replaces it.
    static void GuardaSaveDanificado(const std::string& motivo);
    // Keys that older versions lack or kept under another type.
    void MigraChaves();
    void MigraMelhorDunveld();
    void NovoSave();
    static void GarantaIdNetwork();
};
