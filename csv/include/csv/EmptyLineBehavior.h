#pragma once

#include <cstdint>

namespace Tarnwick::Csv {

// What the reader makes of a line of length 0. Any other value behaves like EmptyColumn.
enum class EmptyLineBehavior : std::int32_t {
    NoColumns = 0,    // a row with no columns
    EmptyColumn = 1,  // a row with one empty column
    Ignore = 2,       // the line is skipped and the next one read
    EndOfFile = 3,    // reading ends as at the end of the input
};

}  // namespace Tarnwick::Csv
