/*
 * Holds an action string, with a constant for the Wi-Fi settings.
 */
#pragma once
#include <string>

namespace android {

struct Intent {
    std::string action;
};

namespace Settings {
inline constexpr const char* ACTION_WIFI_SETTINGS = "android.settings.WIFI_SETTINGS";
}

}  // namespace android
