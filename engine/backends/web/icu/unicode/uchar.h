#pragma once
// Character properties (web build): White_Space only.

#include "unicode/utypes.h"

/// The Unicode White_Space property.
UBool u_isUWhiteSpace(UChar32 c);
