/*
 * Builds one warning timed an hour before the saved end, or none without the game clock or once
 * that hour has begun.
 */
#include "game/liveops/PromoEndNotification.h"

#include "game/foundation/GerenciaTempo.h"

std::vector<Zendrel::LocalNotifications::Notification> PromoEndNotification::GetNotifications() {
    auto* tempo = GerenciaTempo::Instance.get();
    if (!tempo) return {};
    const auto fim = SavedTime("tempoFimPromo");
    // An end under one hour of ticks would fall below zero when the hour is subtracted.
    if (!fim || fim->Ticks() < engine::TimeSpan::TicksPerHour) return {};
    const engine::DateTime aviso = *fim - engine::TimeSpan::FromHours(1);
    const engine::DateTime agora = tempo->cronometroDoJogo();
    if (agora > aviso) return {};
    return {Make("specialOfferNotification", "Special Offer expires soon!",
                 "⌛ Special Offer is about to expire! Come and enjoy! ⌛", aviso - agora, true)};
}
