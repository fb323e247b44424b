#pragma once

#include <stdexcept>
#include <string>

namespace Hollowpine {

// A text that cannot be given: the current language has no table, or the key no text in it.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A translation sheet that stops loading: a repeated key or an entry line that is too short.
class TranslationSheetError : public LocalizationError {
public:
    TranslationSheetError(const std::string& resourceName, int lineNumber,
                          const std::string& problem);

    const std::string& ResourceName() const { return resourceName; }
    // 1-based line of the resource where the bad entry starts.
    int LineNumber() const { return lineNumber; }

private:
    std::string resourceName;
    int lineNumber;
};

}  // namespace Hollowpine
