/*
 * Turns a remaining time into a short countdown text, testing the units from the largest down to
 * choose the format. The ranking text shows one unit and is built in its own string, while the
 * offer text goes down to seconds and is assembled in a pooled builder.
 */
#include "game/ui/TimeSpanExtensions.h"

#include "engine/ui/Localization.h"
#include "game/ui/StringBuilderExtensions.h"

std::string TimeSpanExtensions::ToRankingTimer(engine::TimeSpan span) {
    if (span < engine::TimeSpan::Zero) return "-";
    std::string text;
    if (span.Days() > 0) {
        StringBuilderExtensions::AppendNumber(text, span.Days() + (span.Hours() > 0 ? 1 : 0));
        text.push_back('d');
    } else if (span.Hours() > 0) {
        // The unit is chosen before rounding, so 23 h 10 min gives "24h" and not "1d".
        StringBuilderExtensions::AppendNumber(text, span.Hours() + (span.Minutes() > 0 ? 1 : 0));
        text.push_back('h');
    } else if (span.Minutes() > 0) {
        StringBuilderExtensions::AppendNumber(text, span.Minutes());
        text.push_back('m');
    } else {
        StringBuilderExtensions::AppendNumber(text, span.Seconds());
        text.push_back('s');
    }
    return text;
}

std::string TimeSpanExtensions::ToSpecialOfferTimer(engine::TimeSpan span) {
    // Zero already counts as over here, whereas ToRankingTimer shows it as "0s".
    if (span <= engine::TimeSpan::Zero) return engine::Localization::Get("ultimaChance");
    std::string* builder = nullptr;
    auto pooled = StringBuilderExtensions::GetPooled(builder);
    if (span.Hours() > 0) {
        StringBuilderExtensions::AppendNumber(*builder, span.Hours(), 2, '0');
        builder->append("h ");
        StringBuilderExtensions::AppendNumber(*builder, span.Minutes(), 2, '0');
        builder->append("m ");
    } else if (span.Minutes() > 0) {
        StringBuilderExtensions::AppendNumber(*builder, span.Minutes(), 2, '0');
        builder->append("m ");
    }
    StringBuilderExtensions::AppendNumber(*builder, span.Seconds(), 2, '0');
    builder->push_back('s');
    // The text is copied into the result before pooled is destroyed and its builder goes back to
    // the pool, so the pointer must not outlive this method.
    return *builder;
}
