#pragma once
// UTF-8 stepping (web build), with ICU's meaning: U8_NEXT reads the code point at s[i] and moves i
// past it, U8_PREV moves i back to the start of the code point before it (never before `start`);
// an ill-formed sequence reads as a negative c and is stepped over one byte at a time.

#include "unicode/utypes.h"

namespace LinkwellIcu {
UChar32 NextCodePoint(const uint8_t* s, int32_t& i, int32_t length);
UChar32 PreviousCodePoint(const uint8_t* s, int32_t start, int32_t& i);
}  // namespace LinkwellIcu

#define U8_NEXT(s, i, length, c) ((c) = LinkwellIcu::NextCodePoint((s), (i), (length)))
#define U8_PREV(s, start, i, c) ((c) = LinkwellIcu::PreviousCodePoint((s), (start), (i)))
