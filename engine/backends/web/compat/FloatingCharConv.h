#pragma once
// The floating-point std::to_chars and std::from_chars that the web build's libc++ 13 lacks (it
// has the integer ones only), for the game's code that writes and reads numbers exactly. Included
// in every C++ file of the web build (cmake/LinkwellWeb.cmake); a standard library that has them
// never sees this file.
//
//   to_chars(first, last, value)      the shortest text that reads back as the same value
//   from_chars(first, last, value)    a decimal number, or "inf"/"nan", as std::chars_format::
//                                     general reads it: no leading blank, no '+', no hex

#include <charconv>

namespace std {

to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

}  // namespace std
