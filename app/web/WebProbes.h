#pragma once
// What the page's own scripts (the browser test) can ask the running game: see WebProbes.cpp.

namespace Linkwell {

/// Puts Module.linkwellLocate and Module.linkwellText on the page.
void InstallWebProbes();

}  // namespace Linkwell
