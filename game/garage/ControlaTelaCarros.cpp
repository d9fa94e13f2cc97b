/*
 * Runs the garage's car on show: its saved levels, its four upgrade tracks, its price or lock, and
 * the badges that tell the player something can be bought. Start migrates an old save, then picks
 * the first car, whose levels are copied into the level fields. A purchase pays, raises one of
 * those fields, saves it and calls AtualizaUpgrades, which redraws the tracks and refreshes the
 * cost fields. The next purchase and the badge counts read those costs, so AtualizaUpgrades has to
 * run after a change of car or level.
 */
#include "game/garage/ControlaTelaCarros.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/CarregaCarro.h"
#include "game/garage/GarageCars.h"
#include "game/run/ControleFases.h"
#include "game/ui/Prompt.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<ControlaTelaCarros> ControlaTelaCarros::Instance;
engine::Event<int32_t> ControlaTelaCarros::OnBuyCarEvent;
engine::Event<> ControlaTelaCarros::OnCarChangedEvent;

namespace {

using Tipo = ControlaTelaCarros::Tipo;

std::string Id(int32_t id) {
    return std::to_string(id);
}

// An unset or dead reference is skipped, so a scene may leave out panels and badges without
// further checks by the callers.
void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& texto) {
    if (auto* x = l.get()) x->setText(texto);
}

// A level from the save, brought into its track's range.
int32_t Faixa(int32_t valor, int32_t minimo, int32_t maximo, const std::string& chave) {
    // The save itself is not rewritten: 14 in a 1-10 track is logged and read as 10, and it is
    // logged again on the next read.
    if (valor >= minimo && valor <= maximo) return valor;
    engine::Log::Error("CONTROLATELACARROS: " + chave + " " + std::to_string(valor) + " COM PROBLEMA");
    return std::clamp(valor, minimo, maximo);
}

// These strings are the upgrade_type values of the car_upgrade analytics event, so changing one
// splits its data.
const char* NomeDoTipo(Tipo t) {
    switch (t) {
        case Tipo::arma:
            return "main_weapon";
        case Tipo::lateral:
            return "side_weapon";
        case Tipo::armadura:
            return "armor";
        case Tipo::especial:
            return "special";
        default:
            return "";
    }
}

}  // namespace

// CompraUpgrade schedules Tutorial through Invoke by its name, so the string here and the one
// there have to match.
void ControlaTelaCarros::RegisterMethods(engine::MethodTable& m) {
    m.Add("Muda", &ControlaTelaCarros::Muda);
    m.Add("MudaCarro", &ControlaTelaCarros::MudaCarro);
    m.Add("Libera", &ControlaTelaCarros::Libera);
    m.Add("Tutorial", &ControlaTelaCarros::Tutorial);
    m.Add("ReativaCompra", &ControlaTelaCarros::ReativaCompra);
}

void ControlaTelaCarros::Awake() {
    // The first live garage keeps the role. A second one returns before it can replace the hooks.
    if (!Instance) Instance = this;
    if (Instance.get() != this) return;
    // The wallets recount the badges on every change while the garage is there.
    ServicosDoMenu::atualizaNotificacoesOuro = [] {
        // The hook looks Instance up on each call and captures nothing, so it holds no pointer to
        // a garage that has gone.
        if (auto* t = Instance.get()) t->AtualizaNotificacoesOuro();
    };
    ServicosDoMenu::atualizaNotificacoesGema = [] {
        if (auto* t = Instance.get()) t->AtualizaNotificacoesGema();
    };
}

void ControlaTelaCarros::OnDestroy() {
    // Start subscribes whether or not this object is Instance, so the token is given back before
    // the check below. Only the object that owns the hooks may clear them.
    OnBuyCarEvent -= buyToken_;
    if (Instance.get() != this) return;
    Instance.reset();
    ServicosDoMenu::atualizaNotificacoesOuro = nullptr;
    ServicosDoMenu::atualizaNotificacoesGema = nullptr;
}

const CarListData& ControlaTelaCarros::Catalogo() const {
    return carListData ? *carListData : GameCatalog::Cars();
}

// Null when the catalog has no car with this ID, which is why the callers test the result before
// reading a name or price.
std::shared_ptr<const CarData> ControlaTelaCarros::CurrentCarData() const {
    return Catalogo().GetCarWithID(carroAtual);
}

int32_t ControlaTelaCarros::Estagio() const {
    // Kept to 0-9 so that Estagio() + 1 is a car number from 1 to 10. Without a controller the
    // group comes from the stage index, three stages to a group: index 7 gives 7 / 3 = 2.
    if (auto* f = fase.get()) return std::clamp(f->estagio, 0, 9);
    return ControleFases::FaseAtual() / 3;
}

int32_t ControlaTelaCarros::FaseIndice() const {
    if (auto* f = fase.get()) return f->faseAtual;
    return ControleFases::FaseAtual();
}

void ControlaTelaCarros::Start() {
    // The handler holds a Ref and checks it, so an event that comes after this object has died
    // does nothing.
    buyToken_ = OnBuyCarEvent += [self = engine::Ref<ControlaTelaCarros>(this)](int32_t id) {
        if (auto* s = self.get()) s->HandleBuyCarEvent(id);
    };
    // The widths set in the scene are taken as the full bars. They must be read before
    // PrimeiroCarro, because AtualizaUpgrades overwrites them with widths scaled by level.
    if (auto* b = BarraArmaPrincipal.get()) _barraArmaPrincipalValorMaximo = int32_t(b->width());
    if (auto* b = BarraArmaLateral.get()) _barraArmaLateralValorMaximo = int32_t(b->width());
    if (auto* b = BarraArmadura.get()) _barraArmaduraValorMaximo = int32_t(b->width());
    if (ControlaOuro::Instance) ouro = ControlaOuro::Instance;
    if (ControlaGemas::Instance) gemas = ControlaGemas::Instance;
    if (ControleFases::Instance) fase = ControleFases::Instance;

    auto& save = SaveGame::Instance();
    if (save.KeyExists("historicoCarros")) {
        historicoCarros = save.Load("historicoCarros", std::vector<int32_t>{});
        historicoArmas = save.Load("historicoArmas", std::vector<int32_t>{});
        historicoLaterais = save.Load("historicoLaterais", std::vector<int32_t>{});
        historicoArmaduras = save.Load("historicoArmaduras", std::vector<int32_t>{});
        historicoEspeciais = save.Load("historicoEspeciais", std::vector<int32_t>{});
    }
    // Migra comes first because PrimeiroCarro reads carroEmUso and the per-car level keys that it
    // writes.
    Migra(Catalogo());
    PrimeiroCarro();
    iniciou_ = true;
}

void ControlaTelaCarros::Migra(const CarListData& cars) {
    auto& save = SaveGame::Instance();
    if (save.KeyExists("carrosUsaveis")) return;
    auto lista = [&](const char* chave) {
        // Without historicoCarros every list is empty, so the loop below writes nothing and only
        // the defaults for car 1 and the car in use remain.
        return save.KeyExists("historicoCarros") ? save.Load(chave, std::vector<int32_t>{})
                                                 : std::vector<int32_t>{};
    };
    const auto carros = lista("historicoCarros");
    const auto armas = lista("historicoArmas");
    const auto laterais = lista("historicoLaterais");
    const auto armaduras = lista("historicoArmaduras");
    const auto especiais = lista("historicoEspeciais");
    auto corDe = [&](int32_t id) {
        auto car = cars.GetCarWithID(id);
        return car ? car->DefaultColor : engine::Color(1, 1, 1, 1);
    };

    const int32_t carroAtualSalvo = save.Load<int32_t>("carroAtual", 1);
    // carroAtual wins over carroEmUso when they differ: 4 against 1 stores 4. With neither key
    // saved both read 1 and nothing is written.
    if (carroAtualSalvo != save.Load<int32_t>("carroEmUso", 1))
        save.Save<int32_t>("carroEmUso", carroAtualSalvo);

    // The old lists are parallel: entry i of each level list belongs to the car ID in entry i of
    // the car list. With cars {1, 3} and main weapons {2, 5}, histArma3 becomes 5.
    for (size_t i = 0; i < carros.size(); ++i) {
        const int32_t id = carros[i];
        // A level list shorter than the car list gives that car a new car's level (logged).
        auto nivel = [&](const std::vector<int32_t>& l, const char* nome, int32_t novo) {
            if (i < l.size()) return l[i];
            engine::Log::Error(std::string("CONTROLATELACARROS: ") + nome + " sem a entrada " +
                               std::to_string(i) + " COM PROBLEMA");
            return novo;
        };
        save.Save<int32_t>("histCarro" + Id(id), 1);
        save.Save<int32_t>("histArma" + Id(id), nivel(armas, "historicoArmas", 1));
        save.Save<int32_t>("histLateral" + Id(id), nivel(laterais, "historicoLaterais", 0));
        save.Save<int32_t>("histArmadura" + Id(id), nivel(armaduras, "historicoArmaduras", 0));
        save.Save<int32_t>("histEspecial" + Id(id), nivel(especiais, "historicoEspeciais", 0));
        save.Save("histCor" + Id(id), corDe(id));
    }
    // Runs after the lists are copied, so a car 1 found there keeps its own levels and only a save
    // without it gets these starting ones.
    if (!save.KeyExists("histCarro1")) {
        save.Save<int32_t>("histCarro1", 1);
        save.Save<int32_t>("histArma1", 3);
        save.Save<int32_t>("histLateral1", 0);
        save.Save<int32_t>("histArmadura1", 2);
        save.Save<int32_t>("histEspecial1", 1);
        const auto primeiro = cars.Cars.empty() ? nullptr : cars.Cars.front();
        save.Save("histCor1", primeiro ? primeiro->DefaultColor : engine::Color(1, 1, 1, 1));
    }
    const int32_t c = save.Load<int32_t>("carroEmUso", 1);
    // The car in use may be absent from the lists. Its record is then built from the single
    // armaAtual, lateralAtual, armaduraAtual and especialAtual keys, which describe whichever car
    // was in use.
    if (!save.KeyExists("histCarro" + Id(c))) {
        save.Save<int32_t>("histCarro" + Id(c), 1);
        save.Save<int32_t>("histArma" + Id(c), save.Load<int32_t>("armaAtual", 1));
        save.Save<int32_t>("histLateral" + Id(c), save.Load<int32_t>("lateralAtual", 0));
        save.Save<int32_t>("histArmadura" + Id(c), save.Load<int32_t>("armaduraAtual", 0));
        save.Save<int32_t>("histEspecial" + Id(c), save.Load<int32_t>("especialAtual", 0));
        const engine::Color corCarro = corDe(c);
        save.Save("histCor" + Id(c), corCarro);
        if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->cor = corCarro;
    }
    // Written last: the check at the top skips the whole migration once this key exists, so a run
    // cut short before this point starts again from the old lists.
    save.Save<bool>("carrosUsaveis", true);
}

int32_t ControlaTelaCarros::CarroEmUsoValido(const CarListData& cars) {
    const int32_t c = SaveGame::Instance().Load<int32_t>("carroEmUso", 1);
    // The catalog is asked as well as the range, so the ID returned here has car data unless car 1
    // itself is lacking. The saved value stays as it was.
    if (c >= kPrimeiroCarro && c <= kUltimoCarro && cars.GetCarWithID(c)) return c;
    engine::Log::Error("CONTROLATELACARROS: carroEmUso " + std::to_string(c) + " COM PROBLEMA");
    return kPrimeiroCarro;
}

std::array<int32_t, 4> ControlaTelaCarros::NiveisSalvos(int32_t carID) {
    auto& save = SaveGame::Instance();
    auto le = [&](const char* chave, int32_t padrao, int32_t minimo, int32_t maximo) {
        const std::string k = chave + Id(carID);
        return Faixa(save.Load<int32_t>(k, padrao), minimo, maximo, k);
    };
    // The main weapon starts at level 1 and the other tracks at 0, and the special stops at 3. The
    // order of the four values is the one SetaNiveis unpacks by position.
    return {le("histArma", 1, 1, kNivelMaximo), le("histLateral", 0, 0, kNivelMaximo),
            le("histArmadura", 0, 0, kNivelMaximo), le("histEspecial", 0, 0, kEspecialMaximo)};
}

// Positions are main weapon, side weapon, armour, special, as NiveisSalvos returns them. Only the
// fields change: the screen and the costs wait for AtualizaUpgrades.
void ControlaTelaCarros::SetaNiveis(const std::array<int32_t, 4>& n) {
    arma = n[0];
    lateral = n[1];
    armadura = n[2];
    especial = n[3];
}

void ControlaTelaCarros::PrimeiroCarro() {
    // Car number of the current group, one above the stage group: group 3 gives car 4. Owning it
    // or not decides whether the screen opens on the car in use or on this one for sale.
    const int32_t g = Estagio() + 1;
    // The car in use, also when the screen opens on the next gang's car: the grid marks it.
    meuCarro_ = CarroEmUsoValido(Catalogo());
    if (CarListData::PlayerHasCar(g)) {
        carroLiberado = false;
        carroAtual = meuCarro_;
        // The levels go into the fields before AtualizaUpgrades below, which draws the bars and
        // looks up the costs from them.
        SetaNiveis(NiveisSalvos(carroAtual));
        carroQueJaTem = true;
        auto car = CurrentCarData();
        custoCarro = car ? car->GetBuyPrice() : 0;
        Texto(valorCarro, std::to_string(custoCarro));
        Texto(valorCarroBloqueado, std::to_string(custoCarro));
        AtualizaUpgrades(Tipo::nenhum, false, false, true);
        // At either end of the car range the arrow that would lead past it is shrunk to nothing.
        if (carroAtual == kPrimeiroCarro)
            if (auto* s = setaEsq.get()) s->setLocalScale(engine::Vector3::zero);
        if (carroAtual == kUltimoCarro)
            if (auto* s = setaDir.get()) s->setLocalScale(engine::Vector3::zero);
        if (IsCarLocked(carroAtual)) EscreveTravado(carroAtual);
        Mostra(armasContainer, true);
        Mostra(compraContainer, false);
    } else {
        carroLiberado = true;
        if (g == kPrimeiroCarro)
            if (auto* s = setaEsq.get()) s->setLocalScale(engine::Vector3::zero);
        if (g == kUltimoCarro)
            if (auto* s = setaDir.get()) s->setLocalScale(engine::Vector3::zero);
        if (g >= 2) EscreveTravado(g);
        OutroCarro(true, g);
        Mostra(armasContainer, false);
        Mostra(compraContainer, true);
    }
    if (auto car = CurrentCarData()) Texto(nomeCarro, car->CarName);
}

// Prices and locks
// -------------------------------------------------------------------------------------------

int32_t ControlaTelaCarros::PrecoDoProximoGrupo(int32_t preco, float multiplicador) {
    // The finite test catches NaN, which would pass a plain "<= 0" comparison and spoil the
    // product.
    if (!std::isfinite(multiplicador) || multiplicador <= 0.0f) {
        engine::Log::Error("CONTROLATELACARROS: car_next_stage_price_multiplier " +
                           engine::NumberFormat::ToRoundTrip(multiplicador) + " COM PROBLEMA");
        multiplicador = kMultiplicadorPadrao;
    }
    // Halves go to the even neighbour: 15 x 1.5 = 22.5 gives 22, while 25 x 1.5 = 37.5 gives 38.
    // The clamp is done on the double because converting a value outside the int32 range is
    // undefined.
    const double v = engine::NumberFormat::RoundHalfEven(double(preco) * double(multiplicador));
    return int32_t(
        std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// No value means the car can't be bought now: it is unknown, already owned or still too far ahead.
// IsCarForSale is built on this, so price and availability can't disagree.
std::optional<int32_t> ControlaTelaCarros::GetCarPrice(int32_t carID) const {
    auto car = Catalogo().GetCarWithID(carID);
    if (!car || car->PlayerHasCar()) return std::nullopt;
    switch (car->UnlockType) {
        case CarData::CarUnlockType::SubBoss:
            // A SubBoss car is measured against the single stage index, a MainBoss car against the
            // stage group, so LevelToUnlock has a different scale in each case.
            if (FaseIndice() >= car->LevelToUnlock) return car->GetBuyPrice();
            return std::nullopt;
        case CarData::CarUnlockType::MainBoss: {
            const int32_t estagio = Estagio();
            if (estagio >= car->LevelToUnlock) return car->GetBuyPrice();
            // One group early the car is sold at a raised price. With LevelToUnlock 4, group 4 or
            // later pays the plain price, group 3 pays price x multiplier, and group 2 gets no
            // price.
            if (estagio + 1 == car->LevelToUnlock) {
                const float m = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetFloat(
                    Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "car_next_stage_price_multiplier",
                    kMultiplicadorPadrao);
                return PrecoDoProximoGrupo(car->GetBuyPrice(), m);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ControlaTelaCarros::IsCarLocked(int32_t carID) const {
    // An owned car has no price either, so ownership must be tested too or the player's own cars
    // would count as locked.
    return !IsCarForSale(carID) && !CarListData::PlayerHasCar(carID);
}

std::string ControlaTelaCarros::GetFraseTravado(int32_t carID) const {
    auto car = Catalogo().GetCarWithID(carID);
    // LevelToUnlock counts gangs from 1 and the names from 0, so 1 picks the first name. A missing
    // car, a level of 0 or a number past the list falls back to the general phrase.
    const int32_t i = car ? car->LevelToUnlock - 1 : -1;
    if (car && car->UnlockType == CarData::CarUnlockType::MainBoss && i >= 0 &&
        i < int32_t(nomesGangues.size()))
        return engine::Localization::Get("bloqueado1") + nomesGangues[size_t(i)] +
               engine::Localization::Get("bloqueado2");
    return engine::Localization::Get("bloqueado");
}

void ControlaTelaCarros::EscreveTravado(int32_t carID) {
    Texto(fraseTravado, GetFraseTravado(carID));
}

// Upgrades
// ---------------------------------------------------------------------------------------------------

void ControlaTelaCarros::CompraUpgrade(Tipo qualTipo) {
    if (qualTipo == Tipo::nenhum) return;
    // Remembered before any check, because CompraComGema later uses it to know which track the
    // gold dialog was opened for.
    tipoAtual = qualTipo;
    if (qualTipo == Tipo::lateral && ServicosDoMenu::PassoTutorial() == 13) {
        SaveGame::Instance().Save<int32_t>("tutorial", 20);
        Invoke("Tutorial", 0.5f);
    }
    // The special is full at 3, the gold tracks at 10. A full track is only redrawn, with nothing
    // charged.
    const bool maximo = qualTipo == Tipo::especial  ? especial > 2
                        : qualTipo == Tipo::arma    ? arma > 9
                        : qualTipo == Tipo::lateral ? lateral > 9
                                                    : armadura > 9;
    if (maximo) {
        AtualizaUpgrades(qualTipo, false, false, true);
        return;
    }
    auto* o = ouro.get();
    auto* g = gemas.get();
    if (qualTipo == Tipo::especial) {
        // The cost is the one AtualizaUpgrades last looked up for the current level. Too few gems
        // open the dialog and leave both wallet and level as they were.
        if (!g || g->gemaAtual < custoEspecial) {
            SemGema();
            return;
        }
        g->AtualizaGemas(-custoEspecial);
        ++especial;
    } else {
        const int32_t preco = qualTipo == Tipo::arma      ? custoArma
                              : qualTipo == Tipo::lateral ? custoLateral
                                                          : custoArmadura;
        if (!o || o->ouroAtual < preco) {
            // The missing price is handed over before the dialog opens.
            if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->custoAtual = preco;
            SemOuro();
            return;
        }
        o->AtualizaOuro(-preco);
        // A reference to the member, so the increment changes the field that SalvaNivel and
        // AtualizaUpgrades read next.
        int32_t& nivel = qualTipo == Tipo::arma ? arma : qualTipo == Tipo::lateral ? lateral : armadura;
        ++nivel;
    }
    SalvaNivel(qualTipo);
    AtualizaUpgrades(qualTipo, true, false, true);
    const int32_t novo = qualTipo == Tipo::arma       ? arma
                         : qualTipo == Tipo::lateral  ? lateral
                         : qualTipo == Tipo::armadura ? armadura
                                                      : especial;
    auto car = CurrentCarData();
    Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(
        "car_upgrade",
        Zendrel::Analytics::MakeParameters({{"car", car ? car->CarName : std::string()},
                                            {"upgrade_type", std::string(NomeDoTipo(qualTipo))},
                                            {"upgrade_level", novo}}));
    AtualizaModelos();
}

void ControlaTelaCarros::SalvaNivel(Tipo qualTipo) {
    auto& save = SaveGame::Instance();
    // Each level goes to two keys: one for the car in use and one for this car's own record, such
    // as armaAtual and histArma4 for car 4. NiveisSalvos reads back the second.
    switch (qualTipo) {
        case Tipo::arma:
            save.Save<int32_t>("armaAtual", arma);
            save.Save<int32_t>("histArma" + Id(carroAtual), arma);
            break;
        case Tipo::lateral:
            save.Save<int32_t>("lateralAtual", lateral);
            save.Save<int32_t>("histLateral" + Id(carroAtual), lateral);
            break;
        case Tipo::armadura:
            save.Save<int32_t>("armaduraAtual", armadura);
            save.Save<int32_t>("histArmadura" + Id(carroAtual), armadura);
            break;
        case Tipo::especial:
            save.Save<int32_t>("especialAtual", especial);
            save.Save<int32_t>("histEspecial" + Id(carroAtual), especial);
            break;
        case Tipo::nenhum:
            break;
    }
}

void ControlaTelaCarros::CompraComGema() {
    // The special and "nenhum" are kept out here, since the choice below would otherwise take them
    // for armour. No wallet is touched in this method.
    if (tipoAtual == Tipo::arma || tipoAtual == Tipo::lateral || tipoAtual == Tipo::armadura) {
        int32_t& nivel = tipoAtual == Tipo::arma ? arma : tipoAtual == Tipo::lateral ? lateral : armadura;
        // The gold dialog completes one level; a track already full stays full.
        if (nivel < kNivelMaximo) {
            ++nivel;
            SalvaNivel(tipoAtual);
            AtualizaUpgrades(tipoAtual, true, false, true);
        }
    }
    AtualizaModelos();
}

void ControlaTelaCarros::Tutorial() {
    if (ServicosDoMenu::avancaTutorial) ServicosDoMenu::avancaTutorial(20);
}

void ControlaTelaCarros::SemOuro() {
    // Set even if the dialog can't be opened. Opening needs both the Prompt and the dialog's own
    // content.
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->tipoCompra = "CARROS";
    auto* p = Prompt::Instance.get();
    auto* c = promptSemOuro.get();
    if (p && c) p->Abrir(*c, "semOuro", kAlturaDialogo, true);
}

void ControlaTelaCarros::SemGema() {
    auto* p = Prompt::Instance.get();
    auto* c = promptSemGema.get();
    if (p && c) p->Abrir(*c, "semGemas", kAlturaDialogo, true);
}

void ControlaTelaCarros::AtualizaModelos() {
    if (auto* g = garageCars.get()) g->UpdateCarPreviews();
}

bool ControlaTelaCarros::PodeMudarCor() const {
    auto car = CurrentCarData();
    return car && car->CanChangeColor;
}

// Redraws all four tracks from the level fields and looks up the cost of each next level. With
// comprado set, qualTipo names the track whose purchase is to be animated; jaTem tells whether the
// car is owned and so whether buy buttons may show.
void ControlaTelaCarros::AtualizaUpgrades(Tipo qualTipo, bool comprado, bool resetaBarras, bool jaTem) {
    auto car = CurrentCarData();
    Mostra(corContainer, jaTem && PodeMudarCor());
    for (auto* b : {&compraArma, &compraLateral, &compraArmadura, &compraEspecial})
        Mostra(*b, jaTem);

    if (resetaBarras) {
        for (auto* b : {BarraArmaPrincipal.get(), BarraArmaLateral.get(), BarraArmadura.get()})
            if (b) b->setWidth(0);
        if (auto* b = BarraArmaLateral.get()) b->transform().setLocalScale(engine::Vector3::zero);
        if (auto* b = BarraArmadura.get()) b->transform().setLocalScale(engine::Vector3::zero);
        for (auto* l : {&LevelArmaPrincipal, &LevelArmaLateral, &LevelArmadura})
            Texto(*l, "0");
        for (size_t i = 0; i < 3; ++i) {
            if (auto* b = barrasEspecial[i].get()) b->setColor(corNormalEspecial);
            if (auto* l = textosEspecial[i].get()) l->setColor(corNormalEspecial);
        }
        Texto(textoEspecialNivel, engine::Localization::Format("special_lvl", 0));
    }
    auto largura = [](int32_t nivel, int32_t cheia) {
        // Level 5 of a bar 205 wide is 0.5 x 205 = 102.5, rounded half to even to 102.
        return float(engine::NumberFormat::RoundHalfEven(double(nivel) / 10.0 * double(cheia)));
    };
    // The level text, the max sign and the buy button of a gold track.
    auto faixa = [&](int32_t nivel, const engine::Ref<engine::ui::Label>& qtd,
                     const engine::Ref<engine::GameObject>& max,
                     const engine::Ref<engine::GameObject>& botao) {
        // For a car not owned the buy buttons hidden at the top must stay hidden. For an owned one
        // this runs after they were all shown, and hides the button of a full track.
        if (!jaTem) return;
        const bool cheio = nivel >= kNivelMaximo;
        if (auto* l = qtd.get()) {
            l->setText("Lvl " + std::to_string(nivel));
            l->setColor(cheio ? corMax : corNivel);
        }
        Mostra(max, cheio);
        Mostra(botao, !cheio);
    };
    auto* carrega_ = carrega.get();

    // Main weapon.
    if (arma > 0) {
        if (auto* b = BarraArmaPrincipal.get()) b->setWidth(largura(arma, _barraArmaPrincipalValorMaximo));
        if (car) Texto(LevelArmaPrincipal, std::to_string(car->GetMainWeaponDamage(arma)));
        faixa(arma, qtdArmas, maxArma, compraArma);
        if (arma >= 1 && arma <= 9) {
            Texto(qtdArmas, "Lvl " + std::to_string(arma));
            // Main weapon prices are indexed from level 1: level 1 reads entry 0 and level 9 entry
            // 8. Side weapon and armour start at 0 and use the level itself. At level 10 there is
            // no next price and the cost field keeps its last value.
            if (car) custoArma = car->GetMainWeaponPrice(arma - 1);
        }
        Texto(valorArma, engine::NumberFormat::WithGrouping(custoArma));
        if (qualTipo == Tipo::arma && comprado) {
            // The flag is raised before MudaCarroUpgrade and stays up until the end of this
            // method.
            animaArmas = true;
            if (carrega_) carrega_->MudaCarroUpgrade();
        }
    }
    // Side weapon.
    if (lateral <= 9) {
        Texto(qtdLateral, "Lvl " + std::to_string(lateral));
        if (car) custoLateral = car->GetSideWeaponPrice(lateral);
    }
    if (auto* b = BarraArmaLateral.get()) {
        b->setWidth(largura(lateral, _barraArmaLateralValorMaximo));
        // At level 0 the sprite is scaled away as well as given a width of 0.
        b->transform().setLocalScale(lateral == 0 ? engine::Vector3::zero : engine::Vector3::one);
    }
    if (car) Texto(LevelArmaLateral, std::to_string(car->GetSideWeaponDamage(lateral)));
    faixa(lateral, qtdLateral, maxLateral, compraLateral);
    Texto(valorLateral, engine::NumberFormat::WithGrouping(custoLateral));
    if (qualTipo == Tipo::lateral && comprado) {
        animaLateral = true;
        if (carrega_) carrega_->MudaCarroUpgrade();
    }
    // Armour.
    if (armadura <= 9) {
        Texto(qtdArmadura, "Lvl " + std::to_string(armadura));
        if (car) custoArmadura = car->GetArmorPrice(armadura);
    }
    if (auto* b = BarraArmadura.get()) {
        b->setWidth(largura(armadura, _barraArmaduraValorMaximo));
        b->transform().setLocalScale(armadura == 0 ? engine::Vector3::zero : engine::Vector3::one);
    }
    if (car) Texto(LevelArmadura, std::to_string(car->GetArmor(armadura)));
    faixa(armadura, qtdArmadura, maxArmadura, compraArmadura);
    Texto(valorArmadura, engine::NumberFormat::WithGrouping(custoArmadura));
    if (qualTipo == Tipo::armadura && comprado) {
        animaArmadura = true;
        if (carrega_) carrega_->MudaCarroUpgrade();
    }
    // Special.
    Texto(textoEspecialNivel, engine::Localization::Format("special_lvl", especial));
    if (especial <= 2 && car) custoEspecial = car->GetSpecialGemCost(especial);
    for (int32_t i = 0; i < 3; ++i) {
        // The segments below the level are lit: at level 2 the first two take corMax and the third
        // stays normal.
        const engine::Color c = i < especial ? corMax : corNormalEspecial;
        if (auto* b = barrasEspecial[size_t(i)].get()) b->setColor(c);
        if (auto* l = textosEspecial[size_t(i)].get()) l->setColor(c);
    }
    if (jaTem) {
        Mostra(maxEspecial, especial >= kEspecialMaximo);
        Mostra(compraEspecial, especial < kEspecialMaximo);
    }
    Texto(valorEspecial, std::to_string(custoEspecial));
    if (qualTipo == Tipo::especial && comprado) {
        animaEspecial = true;
        // Only the newest segment pops in, so level 2 animates index 1. It starts from zero scale
        // for the tween to grow it to 1.
        if (especial >= 1 && especial <= 3)
            if (auto* b = barrasEspecial[size_t(especial - 1)].get()) {
                b->transform().setLocalScale(engine::Vector3::zero);
                engine::Tweens::Scale(b->transform(), 1.0f, 0.3f)
                    .SetEase(engine::Ease::OutBack)
                    .SetUpdate(engine::UpdateMode::Scaled);
            }
        if (carrega_) carrega_->MudaCarroUpgrade();
    }

    // Both counts come after the cost updates above, since they compare the wallets with those
    // costs.
    AtualizaNotificacoesOuro();
    AtualizaNotificacoesGema();
    OnCarChangedEvent.Invoke();
    // Cleared after the event, so its listeners can still see which track was just bought and a
    // later redraw doesn't repeat the animation.
    animaArmas = animaLateral = animaArmadura = animaEspecial = false;
}

// Badges
// -----------------------------------------------------------------------------------------------------

void ControlaTelaCarros::AtualizaNotificacoesOuro() {
    const int32_t ouroHeld = ouro ? ouro->ouroAtual : 0;
    // Only the gold count is rebuilt; the gem count keeps its last value and MostraBadges adds the
    // two. The level test matters because a full track still holds an old cost.
    qtdNotificacoes = 0;
    auto badge = [&](const engine::Ref<engine::GameObject>& b, int32_t nivel, int32_t preco) {
        // Only an owned car's upgrades can be bought; a car not owned has no prices yet.
        const bool mostra = carroQueJaTem && ouroHeld >= preco && nivel <= 9;
        Mostra(b, mostra);
        if (mostra) ++qtdNotificacoes;
    };
    badge(notificacaoArma, arma, custoArma);
    badge(notificacaoLateral, lateral, custoLateral);
    badge(notificacaoArmadura, armadura, custoArmadura);
    MostraBadges();
}

void ControlaTelaCarros::AtualizaNotificacoesGema() {
    const int32_t gemasHeld = gemas ? gemas->gemaAtual : 0;
    qtdNotificacoesGemas = 0;
    const bool especialPode = carroQueJaTem && gemasHeld >= custoEspecial && especial <= 2;
    Mostra(notificacaoEspecial, especialPode);
    if (especialPode) ++qtdNotificacoesGemas;
    const int32_t estagio = Estagio();
    // Applies when the car on show has the group's number: on car 4 in group 4 the next car is 5,
    // the same one the ownership test asks for as estagio + 1.
    if (auto proximo = Catalogo().GetCarWithID(carroAtual + 1);
        proximo && gemasHeld >= proximo->GetBuyPrice() && carroAtual == estagio &&
        !CarListData::PlayerHasCar(estagio + 1))
        ++qtdNotificacoesGemas;
    if (estagio == 9 && !CarListData::PlayerHasCar(10)) ++qtdNotificacoesGemas;
    MostraBadges();
}

void ControlaTelaCarros::MostraBadges() {
    const int32_t soma = qtdNotificacoes + qtdNotificacoesGemas;
    // Before tutorial step 50 the total stays hidden, though the badges on the single tracks are
    // still set by the callers. While hidden, the old text is left in place.
    const bool mostra = soma > 0 && ServicosDoMenu::PassoTutorial() >= 50;
    Mostra(notificacao, mostra);
    if (mostra) Texto(notificacaoTexto, std::to_string(soma));
}
