// Build information comes from the build: the project's version, and the checkout's commit when
// there is one.

#include "services/version/Version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

using Orrery::Version;

// The first line a command prints, or nothing when it fails.
std::string FirstLine(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, pipe)) out = buffer;
    if (pclose(pipe) != 0) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST(Version, IsTheBuildsOwn) {
    EXPECT_STREQ(Version::ProjectVersion, LINKWELL_PROJECT_VERSION);
    EXPECT_TRUE(std::regex_match(Version::BuildDate, std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_TRUE(std::regex_match(Version::BuildNumber, std::regex(R"(\d+)")));
    EXPECT_FALSE(Version::IsDev) << "the normal configuration is not a development build";

    std::string head =
        FirstLine(std::string("git -C '") + LINKWELL_SOURCE_DIR + "' rev-parse --short=12 HEAD");
    if (head.empty()) {
        EXPECT_STREQ(Version::Commit, "UNKNOWN");
        EXPECT_STREQ(Version::BuildNumber, "0");
    } else {
        // Built from this checkout (a commit made since the build shows as the one before).
        EXPECT_TRUE(std::regex_match(Version::Commit, std::regex("[0-9a-f]{12}")))
            << Version::Commit;
        EXPECT_NE(std::string(Version::BuildNumber), "0");
    }
    EXPECT_STRNE(Version::Branch, "");
}

}  // namespace
