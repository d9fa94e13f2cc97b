/*
 * Numbers the power-ups from 0 to 7 without gaps, so that Indice can use the value directly as an
 * array position; a new one also needs kPowerUps and kTodosPowerUps extended.
 */
#pragma once

#include <array>
#include <cstdint>

// The run's eight power-ups, as the menu sells their levels.
enum class PowerUpTipo : int32_t {
    veiculo = 0,
    hovercraft = 1,
    ultra = 2,
    tiro = 3,
    magneto = 4,
    dobro = 5,
    bullet = 6,
    vida = 7
};

inline constexpr int kPowerUps = 8;
inline constexpr std::array<PowerUpTipo, kPowerUps> kTodosPowerUps{
    PowerUpTipo::veiculo, PowerUpTipo::hovercraft, PowerUpTipo::ultra,  PowerUpTipo::tiro,
    PowerUpTipo::magneto, PowerUpTipo::dobro,      PowerUpTipo::bullet, PowerUpTipo::vida};

inline constexpr size_t Indice(PowerUpTipo t) {
    return static_cast<size_t>(t);
}
