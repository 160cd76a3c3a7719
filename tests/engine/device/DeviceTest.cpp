// The phone stand-ins through the frame loop: answers come in a later frame, every call is recorded.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "support/TestWorld.h"

namespace {
using engine::Device;

class DeviceStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        engine::InstallDevice(world.engine());
    }
    void TearDown() override { Device::Reset(); }
    engine::testing::TestWorld world;
};

TEST_F(DeviceStandIn, StoragePermissionIsAskedAndAnsweredInALaterFrame) {
    struct Case {
        const char* flag;
        bool grantedAtStart;
        bool answer;
    } cases[] = {{"granted", true, true}, {"ask-grant", false, true}, {"ask-deny", false, false}};
    for (const auto& c : cases) {
        // Reset for each case drops the permission, flags and recorded calls of the one before;
        // without it the count of one request below would fail from the second case on.
        Device::Reset();
        std::string error;
        ASSERT_TRUE(engine::ApplyDeviceFlag("--storage-permission", c.flag, &error)) << error;
        ASSERT_TRUE(engine::ApplyDeviceFlag("--api-level", "29", &error)) << error;
        EXPECT_EQ(Device::ApiLevel(), 29);
        EXPECT_EQ(Device::HasPermission(engine::kStoragePermission), c.grantedAtStart) << c.flag;
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs cannot pass
        // by luck. For "ask-deny" it starts true and must be turned false.
        bool got = !c.answer;
        Device::RequestPermission(engine::kStoragePermission, [&](bool granted) {
            ++answers;
            got = granted;
        });
        EXPECT_EQ(answers, 0) << "answered at once";
        world.Step();
        EXPECT_EQ(answers, 1) << c.flag;
        EXPECT_EQ(got, c.answer) << c.flag;
        EXPECT_EQ(Device::HasPermission(engine::kStoragePermission), c.answer) << c.flag;
        EXPECT_EQ(Device::CountCalls("RequestPermission"), 1u);
    }
}

TEST_F(DeviceStandIn, GalleryPickAnswersWithTheConfiguredFileOrNothing) {
    std::vector<std::optional<std::string>> picks;
    auto pick = [&] {
        // The callback holds a reference to picks and runs in a later step, so picks has to
        // outlive the steps that follow.
        Device::PickImage("Select a PNG image", "image/png", [&](std::optional<std::string> p) { picks.push_back(p); });
    };
    pick();
    Device::Config().galleryFile = "/tmp/photo.png";
    world.Step();  // answered with the file configured by then, as a picker shows the gallery as it is
    // An empty path means nothing was chosen, and the second pick is answered with no value
    // instead of an empty string.
    Device::Config().galleryFile.clear();
    pick();
    world.Step();
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0], "/tmp/photo.png");
    EXPECT_EQ(picks[1], std::nullopt);
    ASSERT_TRUE(Device::LastCall("PickImage"));
    EXPECT_EQ(Device::LastCall("PickImage")->args, (std::vector<std::string>{"Select a PNG image", "image/png"}));
}

TEST_F(DeviceStandIn, ShareScanClipboardAndLinksAreRecordedAndOpenNothing) {
    Device::ShareImage("/p/20240101010101.jpg", "share", "share");
    Device::ScanMedia({"/p/a.jpg", "/p/b.jpg"});
    Device::SetClipboard("邀请码 42");
    EXPECT_EQ(Device::Clipboard(), "邀请码 42");
    Device::OpenUrl("market://details?id=" + Device::ApplicationId());
    EXPECT_TRUE(world.LogHas("share image /p/20240101010101.jpg"));
    EXPECT_TRUE(world.LogHas("open link market://details?id=com.dressup.game"));
    std::vector<std::string> names;
    for (auto& c : Device::Calls()) names.push_back(c.name);
    // Reads are recorded as well as actions, hence "Clipboard" in the list. "ApplicationId" comes
    // before "OpenUrl" because the link is built as an argument before the call itself.
    EXPECT_EQ(names, (std::vector<std::string>{"ShareImage", "ScanMedia", "SetClipboard", "Clipboard", "ApplicationId",
                                               "OpenUrl"}));
    EXPECT_EQ(Device::LastCall("ScanMedia")->args.size(), 2u);
}

// Runs without the fixture or an engine, so it resets the static state itself at both ends. The
// country set here would otherwise leak into later tests.
TEST(DeviceFlags, DefaultsAndBadValues) {
    Device::Reset();
    EXPECT_EQ(Device::ApiLevel(), 33);
    EXPECT_EQ(Device::CountryCode(), "US");
    std::string error;
    EXPECT_TRUE(engine::ApplyDeviceFlag("--country", "CN", &error));
    EXPECT_EQ(Device::CountryCode(), "CN");
    // Naming std::pair for the first element fixes the type of the list; the other elements can
    // then be bare braces.
    for (auto [flag, value] : {std::pair{"--api-level", "abc"}, {"--api-level", "0"}, {"--storage-permission", "maybe"},
                               {"--country", ""}, {"--nonsense", "1"}}) {
        EXPECT_FALSE(engine::ApplyDeviceFlag(flag, value, &error)) << flag << " " << value;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(engine::IsDeviceFlag("--gallery-file"));
    EXPECT_FALSE(engine::IsDeviceFlag("--seed"));
    Device::Reset();
}

}  // namespace
