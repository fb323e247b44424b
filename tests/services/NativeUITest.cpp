// The native plug-in as the game calls it: found by the class name of the settings file, called
// by method name, and silent (but for the alert's one line) when there is none.

#include "services/dialogs/AndroidNativeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "services/dialogs/AlertView.h"

namespace {

using Hollowpine::Linkwell::AlertView;
using Hollowpine::Linkwell::AndroidNativeUI;
using LinkwellTest::LogCapture;

// Puts a recording class in place of the native plug-in and checks which method names and
// arguments reach it. Calls made through AlertView and AndroidNativeUI::Plugin use the class
// registered in NativePlugins and end in CallStatic, which stores them in order. The looked-up
// handle would outlive a test, so the fixture resets it on both sides and unregisters the class at
// the end.
struct Call {
    std::string method;
    std::vector<std::string> args;
};

class RecordingPlugin : public Platform::NativeClass {
public:
    std::vector<Call> calls;
    bool CallStatic(const std::string& method, const std::vector<std::string>& args) override {
        calls.push_back({method, args});
        // The call is already stored when false is returned, so a missing method still shows up in
        // calls.
        return method != "ShowRate";  // pretend this one is missing from an old plug-in
    }
};

class NativeUITest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AndroidNativeUI::Plugin::Reset();
    }
    void TearDown() override {
        Platform::NativePlugins::Unregister(AndroidNativeUI::Plugin::CLASS_NAME());
        AndroidNativeUI::Plugin::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(NativeUITest, WithoutThePluginClassOnlyTheAlertSaysSoEachTime) {
    LogCapture log;
    AlertView::Show("No video available", "Try again later.");
    AlertView::Show("No video available", "Try again later.");
    AndroidNativeUI::Plugin::ShowToast("hi");
    AndroidNativeUI::Plugin::ShowRate();
    EXPECT_EQ(log.Count("Java class null"), 2);
    // The two lines are the alerts' own, so the toast and the rating call must have logged
    // nothing.
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(NativeUITest, TheCallsReachThePluginByMethodNameWithTheirArguments) {
    ASSERT_FALSE(AndroidNativeUI::Plugin::CLASS_NAME().empty()) << "a setting";
    auto plugin = std::make_shared<RecordingPlugin>();
    // Registered before the first call, because that call settles which class is used.
    Platform::NativePlugins::Register(AndroidNativeUI::Plugin::CLASS_NAME(), plugin);
    LogCapture log;
    AlertView::Show("Title", "Message");
    AndroidNativeUI::Plugin::ShowToast("Saved");
    AndroidNativeUI::Plugin::ShowRate();
    ASSERT_EQ(plugin->calls.size(), 3u);
    EXPECT_EQ(plugin->calls[0].method, "ShowDialog");
    // The alert is given two texts and the plug-in gets three: "ok" is added on the way.
    EXPECT_EQ(plugin->calls[0].args, (std::vector<std::string>{"Title", "Message", "ok"}));
    EXPECT_EQ(plugin->calls[1].method, "ShowToast");
    EXPECT_EQ(plugin->calls[1].args, (std::vector<std::string>{"Saved"}));
    EXPECT_EQ(plugin->calls[2].method, "ShowRate");
    EXPECT_TRUE(plugin->calls[2].args.empty());
    // CallStatic returned false for ShowRate, and that becomes one log line.
    EXPECT_EQ(log.Count("[AndroidNativeUI] The plug-in has no method ShowRate"), 1);
}

TEST_F(NativeUITest, TheClassIsLookedUpOnceAtTheFirstUse) {
    AndroidNativeUI::Plugin::ShowToast("before");  // no class yet: the handle stays empty
    auto plugin = std::make_shared<RecordingPlugin>();
    Platform::NativePlugins::Register(AndroidNativeUI::Plugin::CLASS_NAME(), plugin);
    AndroidNativeUI::Plugin::ShowToast("after");
    // The miss is remembered as well: registering later changes nothing until Plugin::Reset.
    EXPECT_TRUE(plugin->calls.empty());
}

}  // namespace
