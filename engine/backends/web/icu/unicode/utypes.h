#pragma once
// The web build's stand-in for ICU (see WebIcu.cpp): the few ICU names the game uses, answered
// from the browser's Unicode tables. Only what the game calls is here.

#include <cstdint>

typedef int32_t UChar32;
typedef int8_t UBool;
