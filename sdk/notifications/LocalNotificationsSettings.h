#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/math/Color.h"
#include "engine/storage/JsonMapping.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/notifications/NotificationChannel.h"

namespace Zendrel::LocalNotifications {

// The notifications settings record of a deployment, "LocalNotificationsSettings" under the settings folder:
// the generic reminders, the quiet window around the game's own notifications, icons, colour and channels.
// The field names are the record's own.
struct LocalNotificationsSettings {
    static constexpr const char* kName = "LocalNotificationsSettings";

    bool InitializeOnLoad = true;
    std::optional<std::string> GenericNotificationTitle;
    std::vector<std::string> GenericNotifications;
    std::vector<Core::SerializableTimeSpan> GenericNotificationTimes;
    // Half the width of the window around each provider notification in which no reminder is placed.
    Core::SerializableTimeSpan NoGenericNotificationWindow{std::string("2h")};
    bool RequestAndroidNotificationPermissionOnAppStart = true;
    std::optional<std::string> DefaultSmallIconIdentifier;
    std::optional<std::string> DefaultLargeIconIdentifier;
    engine::Color DefaultIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<NotificationChannel> NotificationChannels;
    std::vector<std::string> DeprecatedNotificationChannels{"default_channel_id"};

    // The record, validated (an empty title becomes the product name); none when the deployment has none. A
    // record that does not read is logged and gives the defaults.
    static std::optional<LocalNotificationsSettings> TryLoad();
    // The record, or the defaults (validated) when there is none.
    static LocalNotificationsSettings LoadOrDefaults();
    void Validate();

    // Start-up hook of the after-first-scene phase: loads the record and, unless it turns initialisation at
    // load off, starts the module and asks for the notification permission when the record says so.
    static void Initialize();
    static engine::Task<> InitializeAsync(engine::CancellationToken cancellationToken);
    // Adds Initialize to the after-first-scene phase.
    static void RegisterLoadHooks();

    static constexpr auto JsonFields() {
        using S = LocalNotificationsSettings;
        return std::tuple{BRIMVALE_JSON_FIELD(S, InitializeOnLoad),
                          BRIMVALE_JSON_FIELD(S, GenericNotificationTitle),
                          BRIMVALE_JSON_FIELD(S, GenericNotifications),
                          BRIMVALE_JSON_FIELD(S, GenericNotificationTimes),
                          BRIMVALE_JSON_FIELD(S, NoGenericNotificationWindow),
                          BRIMVALE_JSON_FIELD(S, RequestAndroidNotificationPermissionOnAppStart),
                          BRIMVALE_JSON_FIELD(S, DefaultSmallIconIdentifier),
                          BRIMVALE_JSON_FIELD(S, DefaultLargeIconIdentifier),
                          BRIMVALE_JSON_FIELD(S, DefaultIconColor),
                          BRIMVALE_JSON_FIELD(S, NotificationChannels),
                          BRIMVALE_JSON_FIELD(S, DeprecatedNotificationChannels)};
    }
};

}  // namespace Zendrel::LocalNotifications
