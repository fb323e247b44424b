#pragma once
// One running game per data folder. A FolderLock holds an exclusive lock on
// "<folder>/instance.lock" for as long as it lives; the system drops the lock when the process
// ends in any way (a crash or a kill included), so it never goes stale. A second game started on
// the same folder finds the lock taken and must leave the folder alone: two games writing one
// save file would each overwrite the other's progress.
//
// Taking the lock also clears the temporaries that writes of an earlier run left when it died
// half-way (Files::RemoveLeftoverTemporaries): while the lock is held nobody else writes there.

#include <string>

namespace Engine {

class FolderLock {
public:
    enum class State {
        /// No lock asked for, or given up.
        Unlocked,
        /// This lock holds the folder.
        Held,
        /// Another lock holds it: another game is running on the folder.
        InUse,
        /// The lock file could not be made or locked; error() says why.
        Failed,
    };

    /// Takes the folder's lock without waiting, creating the folder and its lock file when they
    /// are missing. The lock file is not otherwise written to.
    static FolderLock Acquire(const std::string& folder);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    /// What went wrong, naming the lock file; empty unless the state is InUse or Failed.
    const std::string& error() const { return error_; }
    /// Gives the lock up (the destructor does too).
    void Release();

    /// The lock file's name inside the folder.
    static constexpr const char* FileName = "instance.lock";

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string error_;
};

}  // namespace Engine
