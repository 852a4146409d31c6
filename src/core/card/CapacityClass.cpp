/*
 * Maps a byte total to the card capacity classes of kCapacityLimits and formats amounts as sizes.
 */
#include "core/card/CapacityClass.h"

#include <cstdio>

namespace vexa {

CapacityClass CapacityOf(std::uint64_t totalBytes) {
    // The limits ascend, so the first one that holds the total is the smallest card that fits. For
    // example, 63,952,001 bytes gives 128MB, and anything above 1,073,741,824 gives OVER.
    for (const CapacityLimit& limit : kCapacityLimits)
        if (totalBytes <= limit.upTo)
            return limit.capacity;
    return kCapacityOver;
}

std::string CardSizeText(std::string_view stored) {
    if (stored.empty())
        return {};
    // Compares against each position written as decimal text, so "2" gives 128MB and "07" gives
    // OVER.
    for (const CapacityLimit& limit : kCapacityLimits)
        if (stored == std::to_string(limit.capacity.position))
            return limit.capacity.text;
    return kCapacityOver.text;
}

std::string AmountText(std::uint64_t bytes) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    constexpr double kGigabyte = kMegabyte * 1024.0;
    const double amount = static_cast<double>(bytes);
    char text[32];
    // For example, 65,536,000 bytes gives "62.5 MB" and 1,342,177,280 gives "1.25 GB".
    if (amount < kGigabyte)
        std::snprintf(text, sizeof text, "%.1f MB", amount / kMegabyte);
    else
        std::snprintf(text, sizeof text, "%.2f GB", amount / kGigabyte);
    return text;
}

}  // namespace vexa
