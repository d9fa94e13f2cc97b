/*
 * Drives the consent form much as a player would: it shows the form, lets a frame pass, finds the
 * form's parts by their path in the scene, then taps or hides them. Answers come back through the
 * callback given to Show, while IsOpen is checked against scene objects named "ConsentForm". Both
 * are static calls, so the tests reach a form by its object name and not through a handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiDriver.h"
#include "services/SimConsentForm.h"

namespace {

using engine::ui::UiDriver;
using services::SimConsentForm;

class SimConsentFormTest : public SimTest {};

TEST_F(SimConsentFormTest, ATapOnEitherButtonAnswersOnceAndClosesTheForm) {
    for (const char* button : {"Aceitar", "Recusar"}) {
        std::vector<bool> answers;
        SimConsentForm::Show([&](bool granted) { answers.push_back(granted); });
        Frame();
        ASSERT_TRUE(SimConsentForm::IsOpen());
        EXPECT_TRUE(UiDriver::IsShown("ConsentForm/Painel/Titulo"));
        EXPECT_TRUE(UiDriver::IsShown("ConsentForm/Painel/Texto"));
        const std::string path = std::string("ConsentForm/Painel/") + button;
        ASSERT_TRUE(UiDriver::Click(path)) << button;
        // A second tap in the same frame finds the answer given.
        UiDriver::Click(std::string("ConsentForm/Painel/") + (button[0] == 'A' ? "Recusar" : "Aceitar"));
        Frame();
        // The first letter picks the expected answer: "Aceitar" gives {true} and "Recusar" gives
        // {false}. A second entry from the other button's tap would make the vectors differ.
        EXPECT_EQ(answers, std::vector<bool>{button[0] == 'A'}) << button;
        EXPECT_FALSE(SimConsentForm::IsOpen());
    }
}

TEST_F(SimConsentFormTest, OpenWhileAnyFormStandsAndNotOnceEachIsGone) {
    EXPECT_FALSE(SimConsentForm::IsOpen());
    SimConsentForm::Show([](bool) {});
    SimConsentForm::Show([](bool) {});
    Frame();
    // Taken down some other way than by an answer: hidden, then destroyed one after the other.
    auto* form = engine::GameObject::Find("ConsentForm");
    ASSERT_NE(form, nullptr);
    form->SetActive(false);
    EXPECT_TRUE(SimConsentForm::IsOpen()) << "the other form is still up";
    engine::GameObject::Destroy(*form);
    Frame();
    EXPECT_TRUE(SimConsentForm::IsOpen());
    form = engine::GameObject::Find("ConsentForm");
    ASSERT_NE(form, nullptr);
    form->SetActive(false);
    EXPECT_FALSE(SimConsentForm::IsOpen());
    // IsOpen follows the active flag: the last form counts as gone while hidden and as open again
    // once reactivated, with no new Show.
    form->SetActive(true);
    EXPECT_TRUE(SimConsentForm::IsOpen());
    engine::GameObject::Destroy(*form);
    Frame();
    EXPECT_FALSE(SimConsentForm::IsOpen());
}

TEST_F(SimConsentFormTest, TheVeilStopsTapsToWhatLiesBelow) {
    SimConsentForm::Show([](bool) {});
    // The target sits under its own Root, outside the form's objects, so the form has to block
    // taps across roots.
    auto& below = engine::GameObject::Create("Below");
    below.AddComponent<engine::ui::Root>();
    auto& target = engine::GameObject::Create("Alvo", true, &below.transform());
    target.AddComponent<engine::ui::Sprite>().setSize(200, 200);
    target.AddComponent<engine::ui::TapArea>();
    Frame();
    EXPECT_FALSE(UiDriver::CanTap("Below/Alvo"));
}

}  // namespace
