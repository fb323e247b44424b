// The bundle screen as a player uses it: the previous and next buttons at the ends of the
// catalogue, a slide that takes one step however fast the taps come and shows one bundle at a
// time, locked packs that say how many stars open them, open packs that read their progress, and
// rows that redraw with the progress of now whenever the screen is shown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuScreensSupport.h"
#include "framework/ProgressBar.h"
#include "progression/screens/BundleScreen.h"
#include "progression/screens/PackListItem.h"

namespace {

using namespace LinkwellTest;
using Hollowpine::Linkwell::BundleScreen;
using Hollowpine::Linkwell::PackListItem;

class BundleScreenTest : public MenuScreensTest {
protected:
    BundleScreen& Screen() { return *scene().Find("BundleScreen")->GetComponent<BundleScreen>(); }
    bool Interactable(const std::string& button) {
        return Object(button).GetComponent<Engine::Button>()->IsInteractable();
    }
    std::vector<BundleInfo> Bundles(int n) {
        std::vector<BundleInfo> bundles;
        for (int i = 0; i < n; ++i)
            bundles.push_back(MakeBundle("Bundle" + std::to_string(i),
                                         {MakePack("b" + std::to_string(i) + "_a", 4),
                                          MakePack("b" + std::to_string(i) + "_b", 4)}));
        return bundles;
    }
};

TEST_F(BundleScreenTest, HeaderButtonsOpenOnlyTowardsBundlesThereAre) {
    struct Case {
        int bundles;
        int steps;  // taps on next before looking
        bool previous, next;
    };
    const Case cases[] = {
        {1, 0, false, false},
        {3, 0, false, true},
        {3, 1, true, true},
        {3, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bundles) + " bundles, " + std::to_string(c.steps) + " steps");
        const std::vector<BundleInfo> bundles = Bundles(c.bundles);
        Open(&bundles);
        ToBundles();
        for (int i = 0; i < c.steps; ++i) {
            Tap("BundleNext");
            Seconds(0.6f);
        }
        EXPECT_EQ(Screen().currentBundleIndex(), c.steps);
        EXPECT_EQ(Interactable("BundlePrevious"), c.previous);
        EXPECT_EQ(Interactable("BundleNext"), c.next);
        // A press on a button that cannot be pressed changes nothing.
        if (!c.next) {
            Tap("BundleNext");
            Seconds(0.6f);
            EXPECT_EQ(Screen().currentBundleIndex(), c.steps);
        }
    }
}

TEST_F(BundleScreenTest, ASecondTapDuringTheSlideIsIgnored) {
    const std::vector<BundleInfo> bundles = Bundles(3);
    Open(&bundles);
    ToBundles();
    Tap("BundleNext");
    EXPECT_TRUE(Screen().isAnimatingContainers());
    Tap("BundleNext");  // inside the 0.5-second slide
    Seconds(0.6f);
    EXPECT_FALSE(Screen().isAnimatingContainers());
    EXPECT_EQ(Screen().currentBundleIndex(), 1);
    EXPECT_EQ(TextOf(Object("BundleName"), "BundleName"), "Bundle1");
}

TEST_F(BundleScreenTest, SlidingThroughThreeBundlesShowsOneBundleAtATime) {
    const std::vector<BundleInfo> bundles = Bundles(3);
    Open(&bundles);
    ToBundles();
    for (int step = 1; step <= 2; ++step) {
        Tap("BundleNext");
        Seconds(0.6f);
    }
    Tap("BundlePrevious");
    Seconds(0.6f);
    // Bundle 1 again, in the container that held bundle 0 and then bundle 2: only its rows.
    std::vector<std::string> names;
    for (Engine::GameObject* row : VisibleRows())
        names.push_back(TextOf(*row, "PackName"));
    EXPECT_EQ(names, (std::vector<std::string>{"b1_a", "b1_b"}));
    auto* other = Screen().NonActivePackListContainer();
    for (int i = 0; i < other->childCount(); ++i)
        EXPECT_FALSE(other->GetChild(i).activeSelf()) << "a row left in the other list";
}

TEST_F(BundleScreenTest, LockedStarPackSaysWhatOpensItAndOpensWithTheStars) {
    const std::vector<BundleInfo> bundles = {MakeBundle(
        "Classic", {MakePack("open", 40), MakePack("thirty", 10, PackUnlockType::Stars, 30)})};
    Open(&bundles);
    ToBundles();
    Engine::GameObject& locked = *VisibleRows().at(1);
    EXPECT_EQ(TextOf(locked, "PackStarsText"), "Collect 30 stars");
    EXPECT_FALSE(locked.Find("PackProgress")->activeSelf());
    EXPECT_TRUE(locked.Find("PackLocked")->activeSelf());
    TapAt({locked.rectTransform().WorldRect().center().x,
           static_cast<float>(Engine::Screen::height()) -
               locked.rectTransform().WorldRect().yMax() + 40.0f});
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    EXPECT_EQ(popups->ActivePopups()[0], popups->GetPopupById("pack_locked"));
    EXPECT_EQ(screens->CurrentScreenId(), "bundles");

    // Thirty stars later, the screen shown again draws the pack open.
    popups->ActivePopups()[0]->Hide(true);
    game->SetStarAmount(30);
    screens->Back();
    Seconds(0.6f);
    ToBundles();
    Engine::GameObject& opened = *VisibleRows().at(1);
    EXPECT_FALSE(opened.Find("PackLocked")->activeSelf());
    EXPECT_TRUE(opened.Find("PackProgress")->activeSelf());
    EXPECT_EQ(TextOf(opened, "PackProgressText"), "0 / 10");
}

TEST_F(BundleScreenTest, AnOpenPackReadsItsProgress) {
    const std::vector<BundleInfo> bundles = {MakeBundle("Classic", {MakePack("forty", 40)})};
    Open(&bundles);
    for (int i = 0; i < 3; ++i)
        game->RecordLevelComplete(*game->BundleInfos()[0].packInfos[0].LevelDatas()[i], 0);
    ToBundles();
    Engine::GameObject& row = *VisibleRows().at(0);
    EXPECT_EQ(TextOf(row, "PackProgressText"), "3 / 40");
    auto* bar = row.Find("PackProgress")->GetComponent<Hollowpine::ProgressBar>();
    const float width = bar->bar.Get()->rectTransform().sizeDelta.x;
    EXPECT_NEAR(width, bar->GetBarWidth(0.075f), 0.01f);
    EXPECT_LT(width, bar->GetBarWidth(0.1f));
}

TEST_F(BundleScreenTest, AnOpenPackLeadsToItsLevelsAndComingBackRedrawsTheRows) {
    Open();
    ToBundles();
    EXPECT_EQ(TextOf(*VisibleRows().at(0), "PackProgressText"), "0 / 50");
    Tap("PackRow");
    Seconds(0.6f);
    EXPECT_EQ(screens->CurrentScreenId(), "pack_levels");
    game->RecordLevelComplete(*game->BundleInfos()[0].packInfos[0].LevelDatas()[0], 1);
    screens->Back();
    Seconds(0.6f);
    EXPECT_EQ(TextOf(*VisibleRows().at(0), "PackProgressText"), "1 / 50");
}

}  // namespace
