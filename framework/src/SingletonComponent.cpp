#include "framework/SingletonComponent.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace Hollowpine::detail {

std::string ReadableTypeName(const std::type_info& type) {
    std::string full = type.name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) full = demangled.get();
#endif
    // Keep the last name outside any template argument list: "A::B<C::D>" reads "B".
    std::string name;
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0) {
            if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
                name.clear();
                ++i;
            } else if (c != ' ') {
                name += c;
            }
        }
    }
    // An anonymous namespace shows as "(anonymous namespace)::X": the loop above keeps "X".
    return name.empty() ? full : name;
}

}  // namespace Hollowpine::detail
