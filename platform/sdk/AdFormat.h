/*
 * Gives each ad format a number, a text name and a fullscreen test, all usable at compile time.
 */
#pragma once
// The ad formats the networks serve; the names are the profile's keys.
#include <array>
#include <cstddef>
#include <string_view>

namespace sdk {

enum class AdFormat { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };

// Must equal the number of enumerators; a new format also needs a place in the array and in
// AdFormatName.
inline constexpr std::size_t kAdFormatCount = 5;
inline constexpr std::array<AdFormat, kAdFormatCount> kAllAdFormats = {
    AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

constexpr std::string_view AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Mrec: return "mrec";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appOpen";
    }
    // Reached only by a value outside the enumerators, such as a cast from 7.
    return "?";
}

constexpr bool IsFullscreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

}  // namespace sdk
