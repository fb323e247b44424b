#pragma once
// MD5 message digest of a run of bytes. Used for fingerprints, never for security.

#include <array>
#include <cstdint>
#include <string_view>

namespace Hollowpine::Md5 {

using Digest = std::array<std::uint8_t, 16>;

Digest Compute(std::string_view bytes);

}  // namespace Hollowpine::Md5
