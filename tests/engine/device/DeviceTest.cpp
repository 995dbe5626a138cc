/*
 * Checks the static device queries against a service installed in the test world. The fixture
 * keeps a plain pointer to that service to set values and read what it recorded, while the tests
 * call the static functions as game code would. Links go to a list in place of the system.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceModule.h"

using namespace engine;

class DeviceQueries : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDeviceTypes();
        // Capture has to be on before the link tests, which read the log back.
        Log::SetCapture(true);
        Log::ClearCaptured();
        // The world takes ownership; the returned pointer is for use during the test only.
        dev = w->AddService(std::make_unique<DeviceService>(w.world()));
        dev->SetUrlOpener([this](const std::string& u) { handedToSystem.push_back(u); });
    }
    testing_support::TestWorld w;
    DeviceService* dev = nullptr;
    std::vector<std::string> handedToSystem;
};

TEST_F(DeviceQueries, OpenUrlOpensOnlyHttpAndHttpsLinks) {
    // The scheme matches in either case, and the link is passed on exactly as written.
    const char* accepted[] = {"https://example.com/privacy", "HTTP://example.com/a?b=c"};
    for (const char* u : accepted) EXPECT_TRUE(Device::OpenURL(u)) << u;
    EXPECT_EQ(dev->openedUrls(), (std::vector<std::string>{accepted[0], accepted[1]}));
    EXPECT_EQ(handedToSystem, dev->openedUrls());
    EXPECT_TRUE(Log::CapturedContains("OpenURL https://example.com/privacy"));

    // Covers other schemes, a missing host, a space, a line break and empty text.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                             "https://", "https://example.com/a b", "https://example.com/\n; rm -rf ~", "", "ftp://x.org"};
    for (const char* u : refused) {
        // Cleared for each link, so the error found below belongs to this one.
        Log::ClearCaptured();
        EXPECT_FALSE(Device::OpenURL(u)) << u;
        ASSERT_FALSE(Log::Captured().empty()) << u;
        EXPECT_EQ(Log::Captured().back().level, LogLevel::Error) << u;
        EXPECT_TRUE(Log::CapturedContains("only http and https")) << u;
    }
    // Still the two accepted links: a refused one is neither recorded nor handed on.
    EXPECT_EQ(dev->openedUrls().size(), 2u);
    EXPECT_EQ(handedToSystem.size(), 2u);
}

TEST_F(DeviceQueries, IdentifierIsStablePerDataFolder) {
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
    // A new run on the same data folder reads it back; another folder gets its own.
    EXPECT_EQ(DeviceService(w.dataDir()).deviceUniqueIdentifier(), id);
    auto other = testing_support::MakeTempDir("device-other");
    EXPECT_NE(DeviceService(other).deviceUniqueIdentifier(), id);
    std::filesystem::remove_all(other);
}

TEST_F(DeviceQueries, SettableValuesAndHaptics) {
    EXPECT_GT(Device::systemMemorySize(), 0);  // the machine's own, from /proc/meminfo
    dev->SetSystemMemorySize(1024);
    EXPECT_EQ(Device::systemMemorySize(), 1024);
    // An empty value drops the override, and the machine's own figure is reported again.
    dev->SetSystemMemorySize(std::nullopt);
    EXPECT_NE(Device::systemMemorySize(), 1024);

    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    dev->SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_STREQ(ToString(Device::internetReachability()), "NotReachable");
    EXPECT_STREQ(ToString(Device::installMode()), "DeveloperBuild");
    dev->SetInstallerName("com.android.vending");
    EXPECT_EQ(Device::installerName(), "com.android.vending");

    int pulses = 0;
    // The handler runs once per Vibrate call, next to the service's own count.
    dev->SetHaptics([&] { ++pulses; });
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(dev->vibrationCount(), 2);
    EXPECT_EQ(pulses, 2);
}
