// The page's address as the web build's command line: what each key becomes, and addresses that
// would reach outside the game's assets.

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "WebQuery.h"

namespace {

using Linkwell::ParseWebQuery;

// Arguments keep the order of the address and a board is joined to the assets folder, while
// painter and loopback-only land in fields of their own.
TEST(WebQuery, KeysBecomeTheGamesOptions) {
    std::string error;
    auto q = ParseWebQuery("?board=levels/classic_5x5/1.txt&lang=pt-BR&analytics-debug&painter=2d",
                           "/assets", error);
    ASSERT_TRUE(q) << error;
    EXPECT_EQ(q->arguments, (std::vector<std::string>{"--board", "/assets/levels/classic_5x5/1.txt",
                                                      "--lang", "pt-BR", "--analytics-debug"}));
    EXPECT_EQ(q->painter, "2d");
    EXPECT_FALSE(q->loopbackOnly);
    // The leading question mark may be left out.
    EXPECT_TRUE(ParseWebQuery("loopback-only", "/assets", error)->loopbackOnly);
    // Feeding the list to the real command line parser catches an option name the two sides spell
    // differently.
    auto cl = Linkwell::ParseCommandLine(q->arguments, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->board, "/assets/levels/classic_5x5/1.txt");
    EXPECT_EQ(cl->lang, "pt-BR");
    EXPECT_TRUE(cl->analyticsDebug);

    auto daily = ParseWebQuery("?daily=2026-12-25&lang=de", "/assets", error);
    ASSERT_TRUE(daily) << error;
    auto dailyLine = Linkwell::ParseCommandLine(daily->arguments, error);
    ASSERT_TRUE(dailyLine) << error;
    EXPECT_EQ(dailyLine->daily, "2026-12-25");
    // The day is passed on as text; it is ParseCommandLine that refuses February 30th and words
    // the error.
    auto badDay = ParseWebQuery("?daily=2026-02-30", "/assets", error);
    ASSERT_TRUE(badDay);
    EXPECT_FALSE(Linkwell::ParseCommandLine(badDay->arguments, error));
    EXPECT_EQ(error, "option --daily wants a day YYYY-MM-DD from 2000 on, got '2026-02-30'");
}

TEST(WebQuery, ValuesAreUrlDecodedAndUnknownKeysLeftOut) {
    std::string error;
    // %2D and %2d both give a hyphen, and the empty piece between the two ampersands leaves no
    // trace. The key painter is known, but vulkan is no value for it, so the key is listed as
    // ignored and the painter stays auto.
    auto q = ParseWebQuery(
        "lang=zh%2DHans%2dCN&utm_source=mail&painter=vulkan&&dialog=rate&level=classic_5x5%3A3",
        "/a", error);
    ASSERT_TRUE(q) << error;
    EXPECT_EQ(q->arguments, (std::vector<std::string>{"--lang", "zh-Hans-CN", "--dialog", "rate",
                                                      "--level", "classic_5x5:3"}));
    EXPECT_EQ(q->painter, "auto");
    EXPECT_EQ(q->ignored, (std::vector<std::string>{"utm_source", "painter"}));
    // A broken escape stays as it was written.
    q = ParseWebQuery("lang=de%2", "/a", error);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->arguments.back(), "de%2");
}

// Escapes are decoded before the path is judged, as %2e%2e/x shows. A doubled slash or a leading
// dot is refused even where the path would stay inside the assets.
TEST(WebQuery, ABoardOutsideTheAssetsIsRefused) {
    for (const char* board : {"../save.json", "levels/../../x", "/etc/passwd", "levels//1.txt",
                              "levels\\1.txt", "levels/", "", "%2e%2e/x", "./levels/1.txt"}) {
        // A fresh string per board, so no earlier message can satisfy the search below.
        std::string error;
        EXPECT_FALSE(ParseWebQuery(std::string("board=") + board, "/assets", error)) << board;
        EXPECT_NE(error.find("not a level file"), std::string::npos) << board;
    }
}

}  // namespace
