#include "sdk/notifications/NotificationChannel.h"

#include <string>
#include <utility>

#include "engine/text/StringUtil.h"

namespace Zendrel::LocalNotifications {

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

constexpr std::pair<const char*, Importance> kImportances[] = {{"None", Importance::None},
                                                               {"Low", Importance::Low},
                                                               {"Default", Importance::Default},
                                                               {"High", Importance::High}};
constexpr std::pair<const char*, Visibility> kVisibilities[] = {
    {"Secret", Visibility::Secret}, {"Private", Visibility::Private}, {"Public", Visibility::Public}};

// By name, or by the platform's number.
template <typename Enum, size_t N>
void ReadEnum(const Json& j, Enum& out, const std::pair<const char*, Enum> (&names)[N], const char* what) {
    if (j.is_string()) {
        for (const auto& [name, value] : names) {
            if (j.get_ref<const std::string&>() == name) {
                out = value;
                return;
            }
        }
        throw JsonMappingError({},
                               std::string("unknown ") + what + " '" + Excerpt(j.get<std::string>()) + "'");
    }
    if (!j.is_number_integer()) Mismatch(j, std::string("the name of a ") + what);
    for (const auto& [name, value] : names) {
        if (j.get<int64_t>() == static_cast<int64_t>(value)) {
            out = value;
            return;
        }
    }
    throw JsonMappingError({}, std::string("unknown ") + what + " " + std::to_string(j.get<int64_t>()));
}

template <typename Enum, size_t N>
Json WriteEnum(Enum v, const std::pair<const char*, Enum> (&names)[N]) {
    for (const auto& [name, value] : names) {
        if (value == v) return name;
    }
    return static_cast<int64_t>(v);
}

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
