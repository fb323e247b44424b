/*
 * Compares CalculateMD5Hash with known digests for fixed strings, for lengths around the padding
 * limits and for inputs that span many blocks, then checks the form of the result. Each test is a
 * plain call and comparison with no shared state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Utilities.h"

namespace {

using Hollowpine::Utilities;

// The input is a std::string so that it can carry its length and hold zero bytes.
struct DigestCase {
    std::string input;
    const char* digest;
};

TEST(Md5, MatchesTheReferenceDigests) {
    const std::vector<DigestCase> cases = {
        // The test suite of the MD5 definition.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Bytes above 127 and zero bytes are hashed as they are.
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
        {std::string("\x00\xff\x80", 3), "4fd64cb80c3f86e1e9d0f559af8b370f"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), c.digest) << '"' << c.input << '"';
    }
}

// Padding adds one marker byte and an eight-byte length. 55 + 9 = 64 just fills a block, while 56
// needs a second one; likewise 119 + 9 = 128 fills two, and 120 needs a third.
TEST(Md5, PaddingIsRightAtEveryBlockBoundary) {
    // Lengths around 56 (where the length no longer fits in the last block) and 64 bytes.
    const std::vector<std::pair<std::size_t, const char*>> cases = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
        {127, "020406e1d05cdc2aa287641f7ae2cc39"}, {128, "e510683b3f5ffe4093d021808bc6ff70"},
        {129, "b325dc1c6f5e7a2b7cf465b9feab7948"},
    };
    for (const auto& [length, digest] : cases) {
        EXPECT_EQ(Utilities::CalculateMD5Hash(std::string(length, 'a')), digest)
            << length << " bytes";
    }
}

TEST(Md5, LongInputsCrossManyBlocks) {
    // A million bytes is exactly 15625 blocks of 64, so the padding takes up a block of its own.
    EXPECT_EQ(Utilities::CalculateMD5Hash(std::string(1000000, 'a')),
              "7707d6ae4e027c70eea2a935c2296f21");
    // Unlike the repeated letter, this input varies from block to block. The values stay between
    // 32 and 126 and repeat only after 95 bytes, which does not line up with the 64-byte blocks.
    std::string varied;
    for (int i = 0; i < 1000; ++i)
        varied.push_back(static_cast<char>(32 + (i * 7) % 95));
    EXPECT_EQ(Utilities::CalculateMD5Hash(varied), "af78e76cf39f5df17b4c8ad98edf88de");
}

TEST(Md5, AlwaysThirtyTwoLowerCaseHexDigits) {
    for (const std::string input : {"", "x", "Linkwell", "\xff\xff\xff\xff"}) {
        const std::string digest = Utilities::CalculateMD5Hash(input);
        // Sixteen bytes at two digits each, so a byte below 16 has to keep its leading zero.
        EXPECT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
    }
}

}  // namespace
