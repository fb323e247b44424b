/*
 * Replaces {0}, {1} and so on with the matching arguments, resuming after each inserted text so
 * that an argument containing its own mark cannot loop forever.
 */
#include "localization/TextArguments.h"

namespace Hollowpine {

std::string WithArguments(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

}  // namespace Hollowpine
