#pragma once
// A native alert with a title, a message and one button that closes it: the advertising
// controller shows one when no rewarded video can be played. Returns at once.

#include <string>

namespace Hollowpine::Linkwell {

class AlertView {
public:
    AlertView() = delete;

    /// The same as AndroidNativeUI::Plugin::ShowDialog(_title, _msg).
    static void Show(const std::string& _title, const std::string& _msg);
};

}  // namespace Hollowpine::Linkwell
