/*
 * Reports progress either as a bar redrawn in place on a terminal or as plain lines in a log. Show
 * may be called as often as the caller likes; Finish ends the open bar line before other output
 * and forgets the label, so the next Show starts afresh.
 */
#include "levelgen/Progress.h"

#include <unistd.h>

namespace Hollowpine::Linkwell::LevelGen {

ProgressDisplay::ProgressDisplay(std::FILE* out)
    : out_(out), terminal_(::isatty(::fileno(out)) != 0) {}

void ProgressDisplay::Show(const std::string& label, long done, long total, double seconds,
                           const std::string& extra) {
    if (total <= 0) return;
    const std::string tail = extra.empty() ? "" : ", " + extra;
    if (!terminal_) {
        if (label != lastLabel_) lastTenth_ = -1;
        lastLabel_ = label;
        // A log gets one line per tenth reached: with a total of 200, done 20 to 39 all give 1 and
        // print once.
        const int tenth = static_cast<int>(done * 10 / total);
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        std::fprintf(out_, "%s: %ld/%ld%s\n", label.c_str(), done, total, tail.c_str());
        std::fflush(out_);
        return;
    }
    constexpr int kWidth = 30;
    // Expects done between 0 and total, so that both parts of the bar add up to 30.
    const int filled = static_cast<int>(done * kWidth / total);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::string eta = "--";
    if (done > 0 && done < total) {
        // Assumes a steady pace: 25 of 100 done in 10 seconds leaves 10 * 75 / 25 = 30 seconds.
        const double left = seconds * static_cast<double>(total - done) / static_cast<double>(done);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0fs", left);
        eta = buf;
    } else if (done >= total) {
        eta = "0s";
    }
    // Returns to the line start and erases it, so a shorter text leaves no remains of a longer
    // one.
    std::fprintf(out_, "\r\033[K%s [%s] %ld/%ld%s, %.0fs, about %s left", label.c_str(),
                 bar.c_str(), done, total, tail.c_str(), seconds, eta.c_str());
    std::fflush(out_);
    open_ = true;
}

void ProgressDisplay::Finish() {
    if (terminal_ && open_) std::fprintf(out_, "\n");
    open_ = false;
    lastLabel_.clear();
}

}  // namespace Hollowpine::Linkwell::LevelGen
