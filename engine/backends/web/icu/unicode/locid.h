#pragma once
// A locale by its ICU name ("de_DE", "tr") (web build). The default is the browser's language.

#include <string>

namespace icu {

class Locale {
public:
    explicit Locale(const char* name);
    /// The browser's language (navigator.language), in ICU's form ("pt-BR" reads "pt_BR").
    static const Locale& getDefault();
    const char* getName() const { return name_.c_str(); }

private:
    std::string name_;
};

}  // namespace icu
