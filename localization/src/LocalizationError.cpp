/*
 * Builds a sheet error's message from resource, line and problem, as in "ui.csv:12: repeated key",
 * and keeps the first two for separate reading.
 */
#include "localization/LocalizationError.h"

namespace Hollowpine {

TranslationSheetError::TranslationSheetError(const std::string& resourceName, int lineNumber,
                                             const std::string& problem)
    : LocalizationError(resourceName + ":" + std::to_string(lineNumber) + ": " + problem),
      resourceName(resourceName),
      lineNumber(lineNumber) {}

}  // namespace Hollowpine
