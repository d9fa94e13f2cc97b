/*
 * Fills the labels with the current car's damage at level 1 for both weapons and its armour at
 * level 0; without a screen or a car they keep their previous text.
 */
#include "game/garage/BuyCarContainer.h"

#include <string>

#include "game/garage/ControlaTelaCarros.h"

void BuyCarContainer::UpdateValues() {
    auto* tela = _carScreenController.get();
    auto car = tela ? tela->CurrentCarData() : nullptr;
    if (!car) return;
    if (auto* l = _mainWeaponValue.get()) l->setText(std::to_string(car->GetMainWeaponDamage(1)));
    if (auto* l = _sideWeaponValue.get()) l->setText(std::to_string(car->GetSideWeaponDamage(1)));
    if (auto* l = _armorValue.get()) l->setText(std::to_string(car->GetArmor(0)));
}
