#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/text/TimeSpan.h"

namespace Zendrel::LocalNotifications {

// One notification a provider asks for. What it leaves absent comes from the settings record (title, icons,
// colour) or is the default channel.
struct Notification {
    enum class NotificationStyle { None = 0, BigTextStyle = 2 };

    std::optional<std::string> Title;
    std::optional<std::string> Text;
    // Counted from the moment of scheduling.
    engine::TimeSpan TimeToShow;
    int Badge = 1;
    std::optional<std::string> ChannelId;
    std::optional<std::string> SmallIcon;
    std::optional<std::string> LargeIcon;
    std::optional<engine::Color> IconColor;
    NotificationStyle Style = NotificationStyle::BigTextStyle;
    std::optional<std::string> ThreadIdentifier;
    // Also scheduled while the game is in the foreground (after a resume).
    bool ShowInForeground = false;
};

}  // namespace Zendrel::LocalNotifications
