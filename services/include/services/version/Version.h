#pragma once
// Build information, filled in by the build itself (cmake/WriteVersion.cmake), never by hand:
// the project's version from CMake, the number of commits and the commit and branch the source
// was checked out at (UNKNOWN, and build number 0, when it was not built from a git checkout),
// and the day of the build.

namespace Orrery {

class Version {
public:
    Version() = delete;

    /// "0.1.0": the project version of the top-level CMakeLists.
    static const char* const ProjectVersion;
    /// The commit count of the checkout ("0" without git); the settings popup shows it.
    static const char* const BuildNumber;
    /// The abbreviated commit hash, or "UNKNOWN".
    static const char* const Commit;
    /// The branch, or "UNKNOWN" (also for a detached checkout).
    static const char* const Branch;
    /// "YYYY-MM-DD", UTC.
    static const char* const BuildDate;
    /// A development build (configured with LINKWELL_DEV_BUILD): the advertising controller
    /// opens the mediation debugger only then.
    static const bool IsDev;
};

}  // namespace Orrery
