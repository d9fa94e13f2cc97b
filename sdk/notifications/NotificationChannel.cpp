/*
 * Builds the default notification channel and converts the two channel enumerations to and from
 * their names in the settings record. Each enumeration has one table that serves both reading and
 * writing, so the two directions can't drift apart.
 */
#include "sdk/notifications/NotificationChannel.h"

#include <string>
#include <utility>

namespace Zendrel::LocalNotifications {

// Built during static initialisation, so static initialisers in other source files must not read
// it: their order against this one isn't fixed. Fields not set here keep the struct's defaults,
// such as Default importance and Public on the lock screen.
const NotificationChannel NotificationChannel::DEFAULT_CHANNEL = [] {
    NotificationChannel channel;
    channel.Id = DEFAULT_CHANNEL_ID;
    channel.Name = "Default Channel";
    channel.Description = "Default notifications";
    return channel;
}();

}  // namespace Zendrel::LocalNotifications

namespace engine::json_detail {
namespace {

using Importance = Zendrel::LocalNotifications::NotificationChannel::NotificationImportance;
using Visibility = Zendrel::LocalNotifications::NotificationChannel::NotificationLockScreenVisibility;

// A new enumerator needs its row here as well, or the record has no name for it.
constexpr std::pair<const char*, Importance> kImportances[] = {{"None", Importance::None},
                                                               {"Low", Importance::Low},
                                                               {"Default", Importance::Default},
                                                               {"High", Importance::High}};
constexpr std::pair<const char*, Visibility> kVisibilities[] = {
    {"Secret", Visibility::Secret}, {"Private", Visibility::Private}, {"Public", Visibility::Public}};

}  // namespace

void Codec<Importance>::Read(const Json& j, Importance& out) {
    ReadEnum(j, out, kImportances, "channel importance");
}
Json Codec<Importance>::Write(Importance v) {
    return WriteEnum(v, kImportances);
}

void Codec<Visibility>::Read(const Json& j, Visibility& out) {
    ReadEnum(j, out, kVisibilities, "lock-screen visibility");
}
Json Codec<Visibility>::Write(Visibility v) {
    return WriteEnum(v, kVisibilities);
}

}  // namespace engine::json_detail
