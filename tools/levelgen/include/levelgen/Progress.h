#pragma once
// Progress on the terminal: a bar with a count and an estimate of the time left when standard
// error is a terminal, plain lines (at most one per tenth of the work) otherwise.

#include <cstdio>
#include <string>

namespace Hollowpine::Linkwell::LevelGen {

class ProgressDisplay {
public:
    explicit ProgressDisplay(std::FILE* out);
    // `extra` follows the count, e.g. "412 candidates".
    void Show(const std::string& label, long done, long total, double seconds,
              const std::string& extra = {});
    void Finish();

private:
    std::FILE* out_;
    bool terminal_;
    bool open_ = false;
    std::string lastLabel_;
    int lastTenth_ = -1;
};

}  // namespace Hollowpine::Linkwell::LevelGen
