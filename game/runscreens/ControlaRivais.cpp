/*
 * Loads the roster of rivals and bosses from a JSON file, or computes one from formulas, and
 * serves it by index. On waking, the first copy registers itself in Instance and, if its rival
 * list is empty, runs Carrega, which has LeRoster read the file under Folder and moves the result
 * into the member lists. LeRoster returns either a fully validated file or the whole computed
 * roster, not a mix of the two. SetFolder therefore has to run before the load to affect it.
 */
#include "game/runscreens/ControlaRivais.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Settings.h"

engine::Ref<ControlaRivais> ControlaRivais::Instance;

namespace {

using Json = nlohmann::ordered_json;

// A function-local static is built on first use, so the folder can be set or read during start-up
// without depending on the initialisation order of other globals.
std::optional<std::filesystem::path>& PastaEscolhida() {
    static std::optional<std::filesystem::path> pasta;
    return pasta;
}

// A list member of exactly `tamanho` entries, each read by `le`; throws with the member's name otherwise.
template <typename T, typename F>
std::vector<T> Lista(const Json& doc, const char* nome, size_t tamanho, F le) {
    auto it = doc.find(nome);
    // A missing member and one of the wrong type fail alike. The exception ends in LeRoster's
    // catch, so one bad list rejects the whole file.
    if (it == doc.end() || !it->is_array()) throw std::runtime_error(std::string(nome) + " is not a list");
    if (it->size() != tamanho)
        throw std::runtime_error(std::string(nome) + " has " + std::to_string(it->size()) + " entries, not " +
                                 std::to_string(tamanho));
    std::vector<T> lista;
    lista.reserve(tamanho);
    for (size_t i = 0; i < it->size(); ++i)
        lista.push_back(le((*it)[i], nome, i));
    return lista;
}

std::string Texto(const Json& v, const char* nome, size_t i) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw std::runtime_error(std::string(nome) + "[" + std::to_string(i) + "] is not a name");
    return v.get<std::string>();
}

// Whole numbers within [minimo, maximo]: a percent past the goal would never call its rival.
auto Inteiro(int64_t minimo, int64_t maximo) {
    return [minimo, maximo](const Json& v, const char* nome, size_t i) {
        // The type test comes first, so 50.0 or "50" is refused before any conversion. An unsigned
        // value too big for int64_t converts to a negative one and falls below the minimum, and
        // the final cast fits because the limits in use lie within int32_t.
        if (!v.is_number_integer() || v.get<int64_t>() < minimo || v.get<int64_t>() > maximo)
            throw std::runtime_error(std::string(nome) + "[" + std::to_string(i) + "] is out of range");
        return static_cast<int32_t>(v.get<int64_t>());
    };
}

// Rounds to the nearest ten, with exact halves going to the even ten under the default rounding
// mode: 62.5 gives 6.25, then 60; 75 gives 7.5, then 80.
int32_t ArredondaDez(double v) {
    return static_cast<int32_t>(std::nearbyint(v / 10.0)) * 10;
}

}  // namespace

void ControlaRivais::SetFolder(std::filesystem::path pasta) {
    PastaEscolhida() = std::move(pasta);
}

std::filesystem::path ControlaRivais::Folder() {
    // An empty path counts as no choice, so SetFolder with an empty path brings the default folder
    // back.
    if (PastaEscolhida() && !PastaEscolhida()->empty()) return *PastaEscolhida();
    return engine::Settings::Folder().parent_path() / "run";
}

bool ControlaRivais::PremioEmDroneCells(int32_t indice) {
    // Index 11 is rival 3 of stage index 2 (11 % 4 = 3, 11 / 4 = 2), so it pays cells; index 7
    // belongs to stage index 1 and pays gold.
    return indice >= 0 && indice < kRivais && indice % kRivaisPorFase == kRivaisPorFase - 1 &&
           (indice / kRivaisPorFase) % 3 == 2;
}

int32_t ControlaRivais::DroneCellsDaFase(int32_t fase) {
    // A fifth of a chest for the first three gangs, up to half a chest for the last boss.
    const int32_t gangue = fase / 3;
    // Both divisions drop the remainder: stage index 8 is gang 2 and gives 10, index 11 is gang 3
    // and gives 15, index 29 is gang 9 and gives 25. The first branch keeps higher indices at 25
    // as well.
    return gangue >= 9 ? 25 : 10 + 5 * (gangue / 3);
}

ControlaRivais::Roster ControlaRivais::Padrao() {
    // The same rules as the shipped file: rivals early, a quarter in, past the pre-boss window and near the
    // goal; gold prizes grow 15 % a stage; boss stages pay about three times a sub-boss stage in gems.
    Roster r;
    for (int32_t s = 0; s < kFases; ++s) {
        // The remainders vary the thresholds by stage inside bands that do not overlap, so the
        // four rivals stand in ascending order and within the 1 to 99 that LeRoster demands of a
        // file. Stage index 1 gives 13, 27, 62 and 80.
        const int32_t limiares[kRivaisPorFase] = {10 + (s * 3) % 6, 22 + (s * 5) % 6, 62 + (s * 7) % 7,
                                                  78 + (s * 2) % 7};
        double base = 50.0 * std::pow(1.15, s);
        for (int32_t i = 0; i < kRivaisPorFase; ++i) {
            int32_t n = s * kRivaisPorFase + i + 1;
            r.rivais.push_back("rival" + std::to_string(n));
            r.rivaisNomes.push_back("Rival " + std::to_string(n));
            // n counts from 1 while the prize test takes the list index, hence n - 1. Stage index
            // 0 pays 50, 60, 80 and 90 gold; the fourth rival of stage index 2 gets 10 cells
            // instead.
            r.premioRivais.push_back(PremioEmDroneCells(n - 1) ? DroneCellsDaFase(s)
                                                               : ArredondaDez(base * (1.0 + 0.25 * i)));
            r.varskRivais.push_back(limiares[i]);
        }
        r.chefes.push_back("chefe" + std::to_string(s + 1));
        r.chefesNomes.push_back("Chefe " + std::to_string(s + 1));
        // Every third stage takes the larger formula: stage index 1 pays 7 gems, index 2 pays 28.
        r.premioChefes.push_back((s + 1) % 3 == 0 ? 20 + 4 * s : 5 + 2 * s);
    }
    return r;
}

ControlaRivais::Roster ControlaRivais::LeRoster(const std::filesystem::path& arquivo) {
    std::string bytes;
    std::string erro;
    // An absent file is a normal case, logged as information only. A failed read and a parse or
    // validation error both leave the switch with their reason in erro and share the warning
    // below.
    switch (engine::AtomicFile::Read(arquivo, bytes, &erro)) {
        case engine::AtomicFile::ReadStatus::Missing:
            engine::Log::Info("CONTROLARIVAIS: " + arquivo.string() + " NAO EXISTE");
            return Padrao();
        case engine::AtomicFile::ReadStatus::Failed:
            break;
        case engine::AtomicFile::ReadStatus::Ok:
            try {
                Json doc = engine::JsonText::Parse(bytes);
                if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
                // The lists are filled in a local roster, so an exception halfway through discards
                // the partial result.
                Roster r;
                const size_t nr = kRivais, nc = kFases;
                r.rivais = Lista<std::string>(doc, "rivais", nr, Texto);
                r.rivaisNomes = Lista<std::string>(doc, "rivaisNomes", nr, Texto);
                r.premioRivais = Lista<int32_t>(doc, "premioRivais", nr, Inteiro(0, 100000000));
                r.varskRivais = Lista<int32_t>(doc, "varskRivais", nr, Inteiro(1, 99));
                r.chefes = Lista<std::string>(doc, "chefes", nc, Texto);
                r.chefesNomes = Lista<std::string>(doc, "chefesNomes", nc, Texto);
                r.premioChefes = Lista<int32_t>(doc, "premioChefes", nc, Inteiro(0, 100000));
                return r;
            } catch (const std::exception& e) {
                erro = e.what();
            }
            break;
    }
    engine::Log::Warning("CONTROLARIVAIS: " + arquivo.string() + " COM PROBLEMA " + erro);
    return Padrao();
}

void ControlaRivais::Awake() {
    // A later copy must return before loading anything or touching Instance; its own OnDestroy
    // then leaves the surviving reference alone.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Lists already filled before waking are kept. Only rivais is tested, so it stands for all the
    // lists.
    if (rivais.empty()) Carrega();
}

void ControlaRivais::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaRivais::Carrega() {
    Roster r = LeRoster(Folder() / kArquivo);
    rivais = std::move(r.rivais);
    rivaisNomes = std::move(r.rivaisNomes);
    premioRivais = std::move(r.premioRivais);
    varskRivais = std::move(r.varskRivais);
    chefes = std::move(r.chefes);
    chefesNomes = std::move(r.chefesNomes);
    premioChefes = std::move(r.premioChefes);
}

namespace {
// The sign is tested before the cast, because a negative index would turn into a huge size_t.
// Results are copies, so callers hold nothing that a later Carrega could invalidate.
template <typename T>
T Em(const std::vector<T>& lista, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= lista.size()) return T{};
    return lista[static_cast<size_t>(i)];
}
}  // namespace

std::string ControlaRivais::Rival(int32_t indice) const {
    return Em(rivais, indice);
}
std::string ControlaRivais::NomeRival(int32_t indice) const {
    return Em(rivaisNomes, indice);
}
std::string ControlaRivais::Chefe(int32_t fase) const {
    return Em(chefes, fase);
}
std::string ControlaRivais::NomeChefe(int32_t fase) const {
    return Em(chefesNomes, fase);
}

// Gives a run scene a roster whether or not one was placed in it: an existing instance is reused,
// and only without one is a new object created and kept across scenes.
ControlaRivais& ControlaRivais::Garante() {
    if (auto* r = Instance.get()) return *r;
    auto& go = engine::GameObject::Create("ControlaRivais");
    engine::GameObject::DontDestroyOnLoad(go);
    return go.AddComponent<ControlaRivais>();
}
