/*
 * Describes a notification channel and how it is stored as JSON. The struct's member initialisers
 * supply the values for whatever isn't set, JsonFields lists the members that take part in the
 * record, and the Codec specialisations at the end replace the generic handling for the two
 * enumerations.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"

namespace Zendrel::LocalNotifications {

// A channel the settings record registers at start; the player mutes or tunes each in the device's
// settings.
struct NotificationChannel {
    // The numbers are explicit and skip 1, so a cast from a running index would give wrong levels.
    // The record holds the names, not these numbers.
    enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
    enum class NotificationLockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

    // Not to be confused with "default_channel_id", which LocalNotificationsSettings lists among
    // the deprecated channels by default.
    static constexpr const char* DEFAULT_CHANNEL_ID = "default_channel";
    // The channel of every notification that names none.
    static const NotificationChannel DEFAULT_CHANNEL;

    // The three texts are optional, so a channel built without them can be told from one whose
    // texts are empty.
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanShowBadge = true;
    bool EnableLights = true;
    bool EnableVibration = true;
    NotificationLockScreenVisibility LockScreen = NotificationLockScreenVisibility::Public;

    // A member added to the struct must be added here too; otherwise the record neither fills nor
    // stores it, and it stays at its initialiser.
    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(NotificationChannel, Id),
                          BRIMVALE_JSON_FIELD(NotificationChannel, Name),
                          BRIMVALE_JSON_FIELD(NotificationChannel, Description),
                          BRIMVALE_JSON_FIELD(NotificationChannel, Importance),
                          BRIMVALE_JSON_FIELD(NotificationChannel, CanShowBadge),
                          BRIMVALE_JSON_FIELD(NotificationChannel, EnableLights),
                          BRIMVALE_JSON_FIELD(NotificationChannel, EnableVibration),
                          BRIMVALE_JSON_FIELD(NotificationChannel, LockScreen)};
    }
};

}  // namespace Zendrel::LocalNotifications

// In the settings record the two enumerations are written by name ("High", "Private").
namespace engine::json_detail {

// Declared in the header beside the struct because a specialisation must be seen before the first
// use that would instantiate the template; any code that maps a channel gets it by including this
// file.
template <>
struct Codec<Zendrel::LocalNotifications::NotificationChannel::NotificationImportance> {
    static void Read(const Json& j,
                     Zendrel::LocalNotifications::NotificationChannel::NotificationImportance& out);
    static Json Write(Zendrel::LocalNotifications::NotificationChannel::NotificationImportance v);
};

template <>
struct Codec<Zendrel::LocalNotifications::NotificationChannel::NotificationLockScreenVisibility> {
    static void Read(const Json& j,
                     Zendrel::LocalNotifications::NotificationChannel::NotificationLockScreenVisibility& out);
    static Json Write(Zendrel::LocalNotifications::NotificationChannel::NotificationLockScreenVisibility v);
};

}  // namespace engine::json_detail
