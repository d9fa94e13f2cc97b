/*
 * Keeps the chosen avatar number and nickname in step between the save, this dialog and the menu's
 * own photo and name displays. The save is the source: Escolhe stores a number and Atualiza reads
 * it back to redraw, while the name is written only when Close runs. A name passes through
 * LimpaNome and then IsNameValid, and a random one replaces it if it fails. Opening takes two
 * stages, a fade and then a slide of the container. At tutorial step 52 the dialog changes its
 * layout, and closing it moves the tutorial to step 60.
 */
#include "game/menus/ControlaEscolhaPersonagem.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/menus/CarregaFoto.h"
#include "game/menus/CarregaNome.h"
#include "game/menus/Personagem.h"
#include "game/menus/TutorialMenu.h"

namespace {

constexpr int kPassoPersonagens = 52;
constexpr int kPassoSeguinte = 60;

int Passo() {
    return ServicosDoMenu::PassoTutorial();
}

// The length of a UTF-8 text in code points (continuation bytes do not start one).
size_t CodePoints(std::string_view s) {
    // Bytes of the form 10xxxxxx are skipped. "Zé" is the three bytes 5A C3 A9; A9 & C0 gives 80,
    // so it counts as 2.
    size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// The default is compared in its localized form, so the refused word depends on the language in
// use. Length is counted in code points, so a single accented letter of two bytes is still too
// short.
bool ControlaEscolhaPersonagem::IsNameValid(std::string_view name) {
    return CodePoints(name) > 1 && name != engine::Localization::Get("voce");
}

std::string ControlaEscolhaPersonagem::LimpaNome(std::string_view name) {
    // The typing rules of the input field: control characters and broken UTF-8 go, the length is capped.
    std::string limpo = engine::ui::InputField::Clean({}, name, engine::ui::Validation::None, kTamanhoNome);
    // Blanks at either end would make two names that look alike on the ranking.
    const auto inicio = limpo.find_first_not_of(' ');
    // Text made of blanks alone becomes empty, which IsNameValid then refuses.
    if (inicio == std::string::npos) return {};
    limpo.erase(0, inicio);
    // At least one other character is left at this point, so the search finds it and only the
    // blanks behind it are cut.
    limpo.erase(limpo.find_last_not_of(' ') + 1);
    return limpo;
}

int ControlaEscolhaPersonagem::NumeroValido(int numero) {
    return numero >= 1 && numero <= kPersonagens ? numero : PlayerData::UnknownPicture;
}

std::string ControlaEscolhaPersonagem::Sprite(int numero) {
    return "PERSONAGEM-" + std::to_string(numero);
}

// Without a list of names the result is CarregaNome's default, which callers take as it is, with
// no second check.
std::string ControlaEscolhaPersonagem::NomeAleatorio() const {
    if (nomesPersonagens.empty()) return CarregaNome::kPadrao;
    const int i = engine::Random::Cosmetic().Range(0, int(nomesPersonagens.size()));
    return nomesPersonagens[size_t(i)];
}

void ControlaEscolhaPersonagem::OnEnable() {
    PromptInstance::OnEnable();
    AtualizaFirstTime();
}

// The container waits at x 1400 while the fade plays; OnPromptFinishedOpening later moves only x
// to 0, so the y of 300 set here stays.
engine::TweenHandle ControlaEscolhaPersonagem::GetOpenAnimation() {
    if (auto* f = tween.get()) f->PlayForward();
    if (auto* c = container.get()) c->setLocalPosition({kFora, 300.0f, 0.0f});
    // The fade's end runs the finished-opening step (Inicia).
    return {};
}

engine::TweenHandle ControlaEscolhaPersonagem::GetCloseAnimation() {
    if (auto* f = tween.get()) f->PlayReverse();
    auto* c = container.get();
    if (!c) return {};
    return engine::Tweens::MoveLocalX(*c, kFora, kSlide);
}

// A fade that ends while the dialog is closing must not slide the container back in.
void ControlaEscolhaPersonagem::Inicia() {
    if (!IsClosing()) OnPromptFinishedOpening();
}

void ControlaEscolhaPersonagem::OnPromptFinishedOpening() {
    if (auto* f = fecha.get()) f->SetActive(true);
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, 0.0f, kSlide).SetEase(engine::Ease::OutBack);
}

// Prepares the name area. At step 52 either the input field or the international text is shown,
// never both; at other steps containerInput is left as it was and containerTexto is hidden.
void ControlaEscolhaPersonagem::AtualizaFirstTime() {
    const bool primeiraVez = Passo() == kPassoPersonagens;
    if (auto* t = containerTexto.get()) t->SetActive(primeiraVez && internacional);
    if (primeiraVez) {
        if (auto* i = containerInput.get()) i->SetActive(!internacional);
        if (!internacional)
            if (auto* n = nome.get()) engine::ui::EventSystem::setSelectedObject(&n->gameObject());
    }
    // A saved name that would not pass today leaves the field empty instead of showing the default
    // as if the player had typed it.
    if (auto* n = nome.get()) {
        const std::string atual = SaveGame::Instance().Load<std::string>("nome", "");
        n->setValue(IsNameValid(atual) ? atual : std::string());
    }
    Atualiza();
}

// Redraws everything from the saved number. A drawn avatar is saved at once, so the next opening
// shows the same picture and not a new draw.
void ControlaEscolhaPersonagem::Atualiza() {
    auto& save = SaveGame::Instance();
    // A number outside the pictures counts as none chosen: the player gets one drawn.
    int numero = NumeroValido(save.Load<int32_t>("personagem", PlayerData::UnknownPicture));
    if (numero == PlayerData::UnknownPicture) {
        numero = engine::Random::Cosmetic().RangeInclusive(1, kPersonagens);
        save.Save<int32_t>("personagem", numero);
        if (auto* f = CarregaFoto::Instance.get()) f->Atualiza();
    }
    personagemAtual = numero;

    // In international mode the name follows the picture: number 7 takes entry 6. The list may be
    // shorter than the 45 pictures, and a number past its end leaves the label unchanged.
    if (internacional && numero <= int(nomesPersonagens.size())) {
        const std::string& proprio = nomesPersonagens[size_t(numero - 1)];
        if (auto* l = nomeTextoInternacional.get()) l->setPlainText(proprio);
        if (auto* n = CarregaNome::Instance.get()) n->Atualiza(proprio);
    }
    if (auto* f = fotoPrincipal.get()) f->setSpriteName(Sprite(numero));

    for (const auto& ref : personagens) {
        auto* p = ref.get();
        auto* check = p ? p->check.get() : nullptr;
        if (!check) continue;
        const bool escolhido = p->qualPersonagem == numero;
        check->gameObject().SetActive(escolhido);
        // The mark restarts from zero on each refresh, so the pop also plays when the same picture
        // is chosen again.
        if (escolhido) {
            check->setLocalScale(engine::Vector3::zero);
            engine::Tweens::Scale(*check, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        }
    }
}

// The save has to come first, because Atualiza takes the number from there. An invalid number is
// stored as not chosen, and Atualiza then draws one.
void ControlaEscolhaPersonagem::Escolhe(int qualPersonagem) {
    SaveGame::Instance().Save<int32_t>("personagem", NumeroValido(qualPersonagem));
    Atualiza();
    if (auto* f = CarregaFoto::Instance.get()) f->Atualiza();
}

// Only text that would be refused is replaced in the field. Accepted text stays as typed; Close
// cleans it before saving.
void ControlaEscolhaPersonagem::EscolheNome() {
    auto* n = nome.get();
    if (n && !IsNameValid(LimpaNome(n->value()))) n->setValue(NomeAleatorio());
}

void ControlaEscolhaPersonagem::Fecha() {
    Close();
}

// A second call during closing returns at once, so the name is not saved twice. The tutorial step
// moves on before the base class closes, since DisposePromptInstance looks for step 60.
void ControlaEscolhaPersonagem::Close() {
    if (IsClosing()) return;
    auto& save = SaveGame::Instance();
    if (Passo() == kPassoPersonagens) {
        if (auto* t = TutorialMenu::Instance.get()) t->tutorial = kPassoSeguinte;
        save.Save<int32_t>("tutorial", kPassoSeguinte);
    }
    std::string escolhido;
    if (internacional) {
        if (auto* l = nomeTextoInternacional.get()) escolhido = l->text();
    } else if (auto* n = nome.get()) {
        escolhido = n->value();
    }
    // Cleaning goes before the check: " A " has three characters but is cut to "A", too short, and
    // gets a random name.
    escolhido = LimpaNome(escolhido);
    if (!IsNameValid(escolhido)) escolhido = NomeAleatorio();
    save.Save<std::string>("nome", escolhido);
    if (auto* n = CarregaNome::Instance.get()) n->Atualiza(escolhido);
    PromptInstance::Close();
}

// The step is tested afresh here, so the tutorial's hand is asked for on each disposal while step
// 60 lasts, not just after the first opening.
void ControlaEscolhaPersonagem::DisposePromptInstance() {
    if (Passo() == kPassoSeguinte)
        if (auto* t = TutorialMenu::Instance.get()) t->MaoJogar();
    PromptInstance::DisposePromptInstance();
}
