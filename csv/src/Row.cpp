/*
 * Builds a row of cells from a count or from texts and copies the texts out again.
 */
#include "csv/Row.h"

#include <stdexcept>

namespace Tarnwick::Csv {
namespace {

// Checked before the conversion to size_t, which would turn -1 into a huge count; 0 gives an empty
// row.
int CheckedCount(int countCells) {
    if (countCells < 0) throw std::invalid_argument("a row cannot have a negative cell count");
    return countCells;
}

}  // namespace

Row::Row(int countCells) : std::vector<Cell>(static_cast<std::size_t>(CheckedCount(countCells))) {}

Row::Row(const std::vector<std::string>& row) {
    reserve(row.size());
    for (const std::string& text : row)
        emplace_back(text);
}

std::vector<std::string> Row::Cells() const {
    std::vector<std::string> texts;
    texts.reserve(size());
    for (const Cell& cell : *this)
        texts.push_back(cell.Data);
    return texts;
}

}  // namespace Tarnwick::Csv
