/*
 * Formats analytics calls as readable multi-line blocks for the engine log, and writes them only
 * in builds without NDEBUG. A block starts with a title line, takes the fixed fields of its call,
 * then the caller's parameters from AppendParameterLines, and is closed and handed to Log as one
 * message. The Text overloads turn optional values into text. Events logged without a parameter
 * map argument, user ids and user properties print nothing.
 */
#include "sdk/analytics/DebugAnalyticsLogger.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace Zendrel::Analytics::Loggers {
namespace {

// A value without a text form prints as nothing after the equals sign, so its key still shows up
// in the block. The other overloads treat a missing value the same way.
std::string Text(const AnalyticsValue& value) {
    return value.ToText().value_or(std::string());
}
std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}
// Round-trip form keeps enough digits to read back the same double, so small ad revenues are not
// rounded away in the log.
std::string Text(const std::optional<double>& value) {
    return value ? engine::NumberFormat::ToRoundTrip(*value) : std::string();
}
std::string Text(const std::optional<int32_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

// Adds one indented line per parameter: a key "mode" whose text is "hard" gives "  mode = hard,".
// A null map adds nothing. The last line has its comma too, as the caller adds the closing brace.
void AppendParameterLines(std::string& text, const ParameterMap& parameters) {
    if (!parameters) return;
    for (const auto& [key, value] : *parameters)
        text += "  " + key + " = " + Text(value) + ",\n";
}

}  // namespace

// The build check sits here, so in a build with NDEBUG the callers still put their text together
// and it is dropped at this point. The cast to void there keeps the unused parameter from raising
// a warning.
void DebugAnalyticsLogger::Log(std::string_view message) {
#ifndef NDEBUG
    engine::Log::Info(std::string("[DebugAnalyticsLogger] ") + std::string(message));
#else
    (void)message;
#endif
}

// Prints nothing, whereas the overload below prints a block with no lines in it when its map is
// null or empty.
void DebugAnalyticsLogger::LogEvent(const std::string&) {}

void DebugAnalyticsLogger::LogEvent(const std::string& name, const ParameterMap& parameters) {
    std::string text = "Event '" + name + "' {\n";
    AppendParameterLines(text, parameters);
    Log(text + "}");
}

// The restore flag is unnamed and unused, so a restored purchase prints exactly like a new one.
// Caller parameters are appended as plain lines, not merged by key, so one named "price" shows up
// as a second price line instead of replacing the first.
void DebugAnalyticsLogger::LogInAppPurchase(const services::StoreProduct& product,
                                            const ParameterMap& parameters, bool) {
    std::string text = "InAppPurchase {\n";
    text += "  id = " + product.id + ",\n";
    text += "  title = " + product.localizedTitle + ",\n";
    text += "  price = " + product.localizedPriceString + ",\n";
    text += "  currency = " + product.isoCurrencyCode + ",\n";
    text += "  transactionId = " + product.transactionId + ",\n";
    AppendParameterLines(text, parameters);
    Log(text + "}");
}

void DebugAnalyticsLogger::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                                   const std::string& itemGroup, const std::string& itemName,
                                                   const std::optional<CurrencyBalance>& balance,
                                                   const ParameterMap& parameters) {
    std::string text = "spend_virtual_currency {\n";
    text += "  currency_name = " + currencyName + ",\n";
    text += "  item_value = " + engine::NumberFormat::ToRoundTrip(amountSpent) + ",\n";
    text += "  item_group = " + itemGroup + ",\n";
    text += "  item_name = " + itemName + ",\n";
    // An absent balance and an empty one look the same in the log: the nested block is left out.
    // Otherwise each currency gets its own line, indented by four spaces to set it apart from the
    // fields around it.
    if (balance && !balance->empty()) {
        text += "  balance = {\n";
        for (const auto& [currency, amount] : *balance) {
            text += "    " + currency + " = " + engine::NumberFormat::ToRoundTrip(amount) + ",\n";
        }
        text += "  },\n";
    }
    AppendParameterLines(text, parameters);
    Log(text + "}");
}

void DebugAnalyticsLogger::LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) {
    std::string text = "AdImpression {\n";
    // Every listed field is printed, even when it is missing, so a gap in the impression data is
    // visible as "  Revenue = ,". This differs from CollectorAnalyticsLogger, which fills in 0.0
    // and "USD". The type of each field selects its Text overload, so a field of a new type needs
    // an overload of its own.
    const std::pair<const char*, std::string> fields[] = {{"AdPlatform", Text(data.AdPlatform)},
                                                          {"AdNetwork", Text(data.AdNetwork)},
                                                          {"AdType", Text(data.AdType)},
                                                          {"ImpressionId", Text(data.ImpressionId)},
                                                          {"Country", Text(data.Country)},
                                                          {"AbGroup", Text(data.AbGroup)},
                                                          {"SegmentName", Text(data.SegmentName)},
                                                          {"Placement", Text(data.Placement)},
                                                          {"AdUnitName", Text(data.AdUnitName)},
                                                          {"AdUnitId", Text(data.AdUnitId)},
                                                          {"Precision", Text(data.Precision)},
                                                          {"Currency", Text(data.Currency)},
                                                          {"Revenue", Text(data.Revenue)},
                                                          {"LifetimeRevenue", Text(data.LifetimeRevenue)},
                                                          {"ConversionValue", Text(data.ConversionValue)}};
    for (const auto& [name, value] : fields)
        text += std::string("  ") + name + " = " + value + ",\n";
    AppendParameterLines(text, parameters);
    Log(text + "}");
}

// User ids and properties are accepted but never written to the log.
void DebugAnalyticsLogger::SetUserId(const std::optional<std::string>&) {}

void DebugAnalyticsLogger::SetUserProperty(const std::string&, const std::optional<std::string>&) {}

}  // namespace Zendrel::Analytics::Loggers
