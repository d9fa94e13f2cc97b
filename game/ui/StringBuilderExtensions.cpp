/*
 * Lends string buffers from one shared pool guarded by a mutex, and writes numbers and timers
 * digit by digit. GetPooled hands a buffer out inside a PooledBuilder, whose Dispose passes it to
 * Return to be emptied and stored for reuse. The writers append to the string they are given,
 * pooled or not, without clearing it, so calls can be chained. Both AppendNumber overloads end in
 * AppendMagnitude, and the timers are built on AppendNumber.
 */
#include "game/ui/StringBuilderExtensions.h"

namespace {

std::mutex& PoolMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::unique_ptr<std::string>>& Pool() {
    static std::vector<std::unique_ptr<std::string>> pool;
    return pool;
}

}  // namespace

StringBuilderExtensions::PooledBuilder& StringBuilderExtensions::PooledBuilder::operator=(
    PooledBuilder&& other) noexcept {
    // Moving a handle onto itself must not dispose the builder it keeps. Otherwise the held
    // builder goes back to the pool first; a plain move of the pointer would free it instead.
    if (this != &other) {
        Dispose();
        builder_ = std::move(other.builder_);
    }
    return *this;
}

void StringBuilderExtensions::PooledBuilder::Dispose() {
    // The move leaves builder_ null, and that null is what marks the handle as disposed.
    if (builder_) Return(std::move(builder_));
}

StringBuilderExtensions::PooledBuilder StringBuilderExtensions::GetPooled(std::string*& builder) {
    PooledBuilder handle = GetPooled();
    // The raw pointer survives the return of the handle: moving a unique_ptr changes the owner,
    // not the address of the string.
    builder = handle.get();
    return handle;
}

StringBuilderExtensions::PooledBuilder StringBuilderExtensions::GetPooled() {
    {
        std::lock_guard lock(PoolMutex());
        auto& pool = Pool();
        if (!pool.empty()) {
            auto builder = std::move(pool.back());
            pool.pop_back();
            return PooledBuilder(std::move(builder));
        }
    }
    // Allocated after the lock is released, so other threads do not wait for it.
    auto builder = std::make_unique<std::string>();
    builder->reserve(kDefaultCapacity);
    return PooledBuilder(std::move(builder));
}

void StringBuilderExtensions::Return(std::unique_ptr<std::string> builder) {
    // The builder must not be null, which Dispose checks. Clearing needs no lock, as this call is
    // the sole owner until the push.
    builder->clear();
    std::lock_guard lock(PoolMutex());
    auto& pool = Pool();
    if (pool.size() >= kMaxPooled) return;  // dropped: the pool keeps its cap
    pool.push_back(std::move(builder));
}

size_t StringBuilderExtensions::PooledCount() {
    std::lock_guard lock(PoolMutex());
    return Pool().size();
}

void StringBuilderExtensions::ClearPool() {
    std::lock_guard lock(PoolMutex());
    Pool().clear();
}

int StringBuilderExtensions::DigitCount(uint64_t magnitude) {
    // Starts at 1 so that 0 has one digit; 1234 is cut to 123, 12 and 1, which gives 4.
    int count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

void StringBuilderExtensions::AppendNumber(std::string& builder, int number, int padCount, char padChar) {
    // The cast selects the int64_t overload; without it this method would call itself.
    AppendNumber(builder, static_cast<int64_t>(number), padCount, padChar);
}

void StringBuilderExtensions::AppendNumber(std::string& builder, int64_t number, int padCount, char padChar) {
    // The magnitude is taken in unsigned arithmetic: negating the smallest value is undefined.
    const bool negative = number < 0;
    // For -5 the cast gives 2^64 - 5, and subtracting that from 0 wraps to 5. The smallest int64_t
    // becomes 2^63 in the same way.
    const uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    AppendMagnitude(builder, negative, magnitude, padCount, padChar);
}

void StringBuilderExtensions::AppendMagnitude(std::string& builder, bool negative, uint64_t magnitude,
                                              int padCount, char padChar) {
    // Twenty characters hold the largest uint64_t, 18446744073709551615.
    char digits[20];
    const int count = DigitCount(magnitude);
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    // The sign precedes the padding and is not counted in padCount: -5 with padCount 3 and '0'
    // gives "-005".
    if (negative) builder.push_back('-');
    if (count < padCount) builder.append(static_cast<size_t>(padCount - count), padChar);
    builder.append(digits, static_cast<size_t>(count));
}

// Smaller units are cut off, not rounded: 1 day and 59 minutes gives "01d 00h". Two digits are a
// minimum, so 120 days gives "120d 00h", and a zero span gives "00m 00s".
void StringBuilderExtensions::AppendTimer(std::string& builder, engine::TimeSpan span) {
    if (span.Days() > 0) {
        AppendNumber(builder, span.Days(), 2, '0');
        builder.append("d ");
        AppendNumber(builder, span.Hours(), 2, '0');
        builder.push_back('h');
    } else if (span.Hours() > 0) {
        AppendNumber(builder, span.Hours(), 2, '0');
        builder.append("h ");
        AppendNumber(builder, span.Minutes(), 2, '0');
        builder.push_back('m');
    } else {
        AppendNumber(builder, span.Minutes(), 2, '0');
        builder.append("m ");
        AppendNumber(builder, span.Seconds(), 2, '0');
        builder.push_back('s');
    }
}

void StringBuilderExtensions::AppendTimerHMS(std::string& builder, engine::TimeSpan span) {
    AppendNumber(builder, span.Hours(), 2, '0');
    builder.append("h ");
    AppendNumber(builder, span.Minutes(), 2, '0');
    builder.append("m ");
    AppendNumber(builder, span.Seconds(), 2, '0');
    builder.push_back('s');
}
