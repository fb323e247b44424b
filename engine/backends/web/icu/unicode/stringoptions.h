#pragma once
// Case-mapping options (web build): the values ICU gives them; the browser's title-casing always
// takes the whole string as one word with no adjustment, which is what these two ask for.

#define U_TITLECASE_WHOLE_STRING 0x20
#define U_TITLECASE_NO_BREAK_ADJUSTMENT 0x200
