// How a pack and a bundle are named on the screens: translation keys in upper case, shown with
// each word capitalised, and a description with a digit shown as it stands.

#include "progression/screens/PackTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "ProgressTestSupport.h"
#include "localization/Localization.h"
#include "localization/LozalizationService.h"

namespace {

using Hollowpine::Linkwell::PackInfo;

// Localization is a shared instance, so a language set in one test outlives it; TearDown goes back
// to English for the tests that follow.
class PackTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded first: a load sets the language to English.
        Hollowpine::LozalizationService::UseEngineResources();
        Hollowpine::Localization::Instance().Load();
    }
    void TearDown() override { Hollowpine::Localization::Instance().SetLanguage("English"); }
    // As a member it is built before SetUp and destroyed after TearDown, so the assets root is in
    // place when the translations load.
    ProgressTest::AssetsRoot assets{LINKWELL_TEST_ASSETS_DIR};
};

TEST_F(PackTextsTest, DescriptionsWithADigitStandAsTheyAre) {
    struct Case {
        std::string language, description, shown;
    };
    // "Level 2 only" keeps its small letters because a digit skips both lookup and capitalising.
    // "No such key" has no digit but no translation either, and is likewise shown unchanged.
    const Case cases[] = {
        {"English", "12x12", "12x12"},
        {"German", "7x10", "7x10"},
        {"English", "Boards with holes", "Boards With Holes"},
        {"German", "Boards with holes", "Bretter Mit Löchern"},
        {"English", "Level 2 only", "Level 2 only"},
        {"English", "No such key", "No such key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + ": " + c.description);
        Hollowpine::Localization::Instance().SetLanguage(c.language);
        PackInfo pack;
        pack.packDescription = c.description;
        EXPECT_EQ(Hollowpine::Linkwell::PackDescriptionText(pack), c.shown);
    }
}

// The names are given in mixed case while the keys are in upper case, so a lookup without the
// conversion would not find them.
TEST_F(PackTextsTest, NamesAreLookedUpInUpperCase) {
    Hollowpine::Localization::Instance().SetLanguage("Russian");
    PackInfo pack;
    pack.packName = "First Steps";
    EXPECT_EQ(Hollowpine::Linkwell::PackNameText(pack), "Первые Шаги");
    Hollowpine::Linkwell::BundleInfo bundle;
    bundle.bundleName = "Shapes";
    EXPECT_EQ(Hollowpine::Linkwell::BundleNameText(bundle), "Фигуры");
}

TEST(ContainsDigit, AnyAsciiDigit) {
    EXPECT_TRUE(Hollowpine::Linkwell::isContainsDigit("5x5"));
    EXPECT_TRUE(Hollowpine::Linkwell::isContainsDigit("level 0"));
    EXPECT_FALSE(Hollowpine::Linkwell::isContainsDigit("Boards with holes"));
    // An Arabic-Indic three is a digit in Unicode but lies outside '0' to '9', so it does not
    // count.
    EXPECT_FALSE(Hollowpine::Linkwell::isContainsDigit("٣ arabic three"));
    EXPECT_FALSE(Hollowpine::Linkwell::isContainsDigit(""));
}

}  // namespace
