#pragma once

#include <string>
#include <vector>

#include "csv/Cell.h"

namespace Tarnwick::Csv {

// A row is the list of its cells: indexing, size, adding and removing are the list's own.
class Row : public std::vector<Cell> {
public:
    Row() = default;
    // countCells empty cells; throws std::invalid_argument for a negative count.
    explicit Row(int countCells);
    // One cell per text, in order.
    explicit Row(const std::vector<std::string>& row);

    // The cells' texts, in order.
    std::vector<std::string> Cells() const;
};

}  // namespace Tarnwick::Csv
