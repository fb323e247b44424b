// Popups: the states and their animations, the closed callback and its data, and the popup
// manager's registry, open stack and back key.

#include "framework/Popup.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/PopupManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::Popup;
using Hollowpine::PopupManager;
using State = Popup::State;

/// Counts what the popup heard and keeps the data it was shown with.
class ProbePopup : public Popup {
public:
    int showings = 0;
    int backButtons = 0;
    // Stays empty both before the first showing and when the popup was shown without data, so
    // tests read it together with showings.
    std::optional<Data> shownWith;

protected:
    void OnShowing(const std::optional<Data>& inData) override {
        ++showings;
        shownWith = inData;
    }
    void OnBackButton() override { ++backButtons; }
};

// Records what the closed callback was given. The function from Callback points back at this
// object, so it must outlive the popup's use of it and must not be moved in between.
struct Closing {
    int calls = 0;
    bool cancelled = false;
    std::optional<Popup::Data> data;
    Popup::PopupClosed Callback() {
        return [this](bool c, const std::optional<Popup::Data>& d) {
            ++calls;
            cancelled = c;
            data = d;
        };
    }
};

// Frames of 0.1 s; popups registered with a manager the way a scene builds them.
class PopupTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With steps of 0.1 s the progress of an animation can be counted in frames: a 0.5 s fade
        // is at t = 0.2 after one frame and done after five.
        headless->SetFrameStep(0.1);
    }

    // Builds the popup in the order a scene would: the fields are set first and AddPopup comes
    // last, because registering initialises the popup and hides it.
    ProbePopup& MakePopup(const std::string& id, Popup::AnimType type, float duration,
                          bool backCloses = true) {
        GameObject& o = GameObject::Create(id);
        auto& popup = o.AddComponent<ProbePopup>();
        GameObject& card = GameObject::Create("card", &o);
        popup.animContainer = &card;
        popup.animType = type;
        popup.animDuration = duration;
        popup.canAndroidBackClosePopup = backCloses;
        Manager().AddPopup(id, popup);
        return popup;
    }

    PopupManager& Manager() {
        // Made on first use, so a test that never registers a popup still gets a manager when it
        // asks for one.
        if (!manager) manager = &GameObject::Create("popups").AddComponent<PopupManager>();
        return *manager;
    }
    int OpenCount() { return static_cast<int>(Manager().ActivePopups().size()); }
    static Engine::Vector3 CardScale(Popup& p) {
        return p.animContainer->rectTransform().localScale;
    }

    PopupManager* manager = nullptr;
};

TEST_F(PopupTest, RegisteredPopupsStartHidden) {
    ProbePopup& popup = MakePopup("pack_locked", Popup::AnimType::Fade, 0.3f);
    EXPECT_EQ(popup.state(), State::Hidden);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.CG().alpha, 0.0f);
    EXPECT_EQ(Manager().GetPopupById("pack_locked"), &popup);
    EXPECT_EQ(Manager().GetPopupById("settings"), nullptr);

    // Popups given to the manager when it is created are initialised then, in list order.
    auto& late = GameObject::Create("late").AddComponent<ProbePopup>();
    GameObject& other = GameObject::Create("other managers");
    // The list goes through AddComponent to the manager's constructor, so no AddPopup call is
    // needed for these popups.
    auto& second =
        other.AddComponent<PopupManager>(std::vector<Hollowpine::PopupInfo>{{"late", &late}});
    EXPECT_FALSE(late.gameObject().activeSelf());
    EXPECT_EQ(second.GetPopupById("late"), &late);
}

TEST_F(PopupTest, ShownTwiceIsOpenOnceAndKeepsTheFirstCallback) {
    ProbePopup& popup = MakePopup("not_enough_hints", Popup::AnimType::Zoom, 0.3f);
    // Two recorders, so the test can tell which of the two callbacks was kept.
    Closing first, second;
    Manager().Show("not_enough_hints", Popup::Data{3}, first.Callback());
    Manager().Show("not_enough_hints", Popup::Data{4}, second.Callback());
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(popup.showings, 1);
    ASSERT_TRUE(popup.shownWith);
    EXPECT_EQ(std::any_cast<int>((*popup.shownWith)[0]), 3);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.state(), State::Showing);

    // Hiding while still in the showing state is allowed; the callback runs and the popup leaves
    // the stack inside this call, with no frame in between.
    popup.Hide(false);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(OpenCount(), 0);
}

TEST_F(PopupTest, UnknownIdLogsAndCallsNothing) {
    LinkwellTest::LogCapture log;
    Closing closing;
    Manager().Show("level_complete", std::nullopt, closing.Callback());
    EXPECT_EQ(log.Count("[PopupController] Popup with id level_complete does not exist"), 1);
    EXPECT_EQ(OpenCount(), 0);
    // Gives a callback that had merely been put off the chance to arrive before the count is
    // checked.
    Frames(3);
    EXPECT_EQ(closing.calls, 0);
}

TEST_F(PopupTest, BackKeyOnAClosablePopupCancelsItWhileItFadesOut) {
    ProbePopup& popup = MakePopup("reward_ad_granted", Popup::AnimType::Fade, 0.5f);
    Closing closing;
    Manager().Show("reward_ad_granted", std::nullopt, closing.Callback());
    // Five steps of 0.1 s cover the whole 0.5 s fade-in.
    Frames(5);
    EXPECT_EQ(popup.state(), State::Shown);
    EXPECT_FLOAT_EQ(popup.CG().alpha, 1.0f);

    // True means the key was used up here and should go no further.
    EXPECT_TRUE(Manager().CloseActivePopup());
    EXPECT_EQ(closing.calls, 1);
    EXPECT_TRUE(closing.cancelled);
    // A cancel carries no data, unlike HideWithAction.
    EXPECT_FALSE(closing.data);
    EXPECT_EQ(popup.backButtons, 1);
    EXPECT_EQ(OpenCount(), 0) << "off the stack at once";
    EXPECT_EQ(popup.state(), State::Hidding);
    Frames(1);
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "the fade-out still plays";
    // The curve is 1 - (1 - t)^3. One frame of five gives t = 0.2 and 1 - 0.512 = 0.488 of the
    // way, so alpha has come down from 1 to 0.512.
    EXPECT_NEAR(popup.CG().alpha, 1.0f - 0.488f, 1e-4f);  // EaseOut at t = 0.2
    Frames(4);
    EXPECT_EQ(popup.state(), State::Hidden);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(Manager().CloseActivePopup()) << "nothing open: the key goes on to the screens";
}

TEST_F(PopupTest, BackKeyOnAPopupThatMustBeAnsweredLeavesItOpen) {
    // The last argument turns off canAndroidBackClosePopup. The popup still hears of the key
    // through OnBackButton, but it neither closes nor reports back.
    ProbePopup& popup = MakePopup("level_complete", Popup::AnimType::Zoom, 0.2f, false);
    Closing closing;
    Manager().Show("level_complete", std::nullopt, closing.Callback());
    Frames(3);
    EXPECT_TRUE(Manager().CloseActivePopup()) << "the key is used up";
    EXPECT_EQ(popup.backButtons, 1);
    EXPECT_EQ(closing.calls, 0);
    EXPECT_EQ(popup.state(), State::Shown);
    EXPECT_EQ(OpenCount(), 1);
}

TEST_F(PopupTest, TheTopmostPopupTakesTheBackKey) {
    ProbePopup& below = MakePopup("store", Popup::AnimType::Fade, 0.1f);
    ProbePopup& above = MakePopup("not_enough_hints", Popup::AnimType::Fade, 0.1f);
    Manager().Show("store");
    Manager().Show("not_enough_hints");
    ASSERT_EQ(OpenCount(), 2);
    // No frame has run since the two were shown, so the lower popup must still be in Showing; the
    // key may touch the upper one alone.
    Manager().CloseActivePopup();
    EXPECT_EQ(above.state(), State::Hidding);
    EXPECT_EQ(below.state(), State::Showing);
    EXPECT_EQ(Manager().ActivePopups(), std::vector<Popup*>{&below});
}

TEST_F(PopupTest, HideDuringTheZoomStopsTheScaleAndFadesOutFromFullAlpha) {
    ProbePopup& popup = MakePopup("level_complete", Popup::AnimType::Zoom, 0.5f);
    Closing closing;
    Manager().Show("level_complete", std::nullopt, closing.Callback());
    EXPECT_EQ(CardScale(popup).x, 0.0f) << "the zoom starts from nothing at once";
    EXPECT_EQ(popup.CG().alpha, 0.0f);
    Frames(2);
    const Engine::Vector3 midway = CardScale(popup);
    // Two frames of 0.1 s in 0.5 s put the zoom at t = 0.4. The scale follows the popup's
    // animCurve while alpha follows the ease-out, so the two are checked against different values;
    // alpha is 1 - 0.216 = 0.784.
    const float curveAt = popup.animCurve.Evaluate(0.4f);
    EXPECT_NEAR(midway.x, curveAt, 1e-5f);
    EXPECT_NEAR(midway.y, curveAt, 1e-5f);
    EXPECT_NEAR(popup.CG().alpha, 1.0f - 0.6f * 0.6f * 0.6f, 1e-5f);  // EaseOut at t = 0.4

    popup.Hide(false);
    EXPECT_EQ(closing.calls, 1);
    // Alpha was at 0.784 a moment ago; the fade-out does not go on from there but sets it to 1
    // first.
    EXPECT_EQ(popup.CG().alpha, 1.0f) << "the fade-out starts from alpha 1";
    Frames(2);
    EXPECT_EQ(CardScale(popup).x, midway.x) << "the scale stays where the zoom was stopped";
    EXPECT_EQ(CardScale(popup).y, midway.y);
    // Two frames into the fade-out t is 0.4 again, which leaves an alpha of about 0.216.
    EXPECT_LT(popup.CG().alpha, 0.5f);
    // Six frames in all, one more than the 0.5 s needs, so rounding in the summed time cannot
    // leave the fade unfinished.
    Frames(4);
    EXPECT_EQ(popup.state(), State::Hidden);
    EXPECT_EQ(CardScale(popup).x, midway.x);
}

TEST_F(PopupTest, HideWithActionReportsTheAction) {
    ProbePopup& popup = MakePopup("level_complete", Popup::AnimType::Zoom, 0.2f);
    Closing closing;
    Manager().Show("level_complete", std::nullopt, closing.Callback());
    Frames(3);
    // The action name comes back as the single entry of the data, and cancelled is false because
    // the popup was answered.
    popup.HideWithAction("next_level");
    EXPECT_EQ(closing.calls, 1);
    EXPECT_FALSE(closing.cancelled);
    ASSERT_TRUE(closing.data);
    ASSERT_EQ(closing.data->size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>((*closing.data)[0]), "next_level");
    popup.HideWithAction("replay");  // already closing: ignored
    EXPECT_EQ(closing.calls, 1);
}

TEST_F(PopupTest, ZeroDurationReachesEachStateOnTheNextFrame) {
    // A duration of zero leaves no t to compute by dividing, so both animation types are taken
    // through show, hide and show again.
    for (Popup::AnimType type : {Popup::AnimType::Fade, Popup::AnimType::Zoom}) {
        SCOPED_TRACE(type == Popup::AnimType::Fade ? "fade" : "zoom");
        ProbePopup& popup = MakePopup("instant", type, 0.0f);
        Manager().Show("instant");
        EXPECT_EQ(popup.state(), State::Showing);
        EXPECT_EQ(popup.CG().alpha, 1.0f) << "the end value is applied at once";
        // The end values are there at once, but the change of state waits for a frame, as it does
        // with a running animation.
        Frames(1);
        EXPECT_EQ(popup.state(), State::Shown);
        popup.Hide(true);
        Frames(1);
        EXPECT_EQ(popup.state(), State::Hidden);
        EXPECT_FALSE(popup.gameObject().activeSelf());
        // Shown again, it plays from the start.
        EXPECT_TRUE(popup.Show(std::nullopt, nullptr));
        Frames(1);
        EXPECT_EQ(popup.state(), State::Shown);
        EXPECT_EQ(popup.CG().alpha, 1.0f);
        EXPECT_EQ(CardScale(popup).y, 1.0f);
        // Both rounds use the id "instant", so the first popup is destroyed, and a frame run,
        // before the second is registered.
        Engine::Destroy(popup.gameObject());
        Frames(1);
    }
}

TEST_F(PopupTest, ShowWithoutTheManagerIsNotOnTheOpenStack) {
    ProbePopup& popup = MakePopup("toast", Popup::AnimType::Fade, 0.1f);
    // Called on the popup itself, so the manager does not hear of it: the popup shows, but the
    // back key has nothing to close.
    popup.Show();
    EXPECT_EQ(popup.state(), State::Showing);
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_FALSE(Manager().CloseActivePopup());
}

}  // namespace
