/*
 * Gives a folder one holder at a time through a non-blocking flock on a file inside it. Acquire
 * returns an object whose state says held, in use or failed, with the reason in error_. The open
 * descriptor carries the lock: moving the object hands it over, and Release or destruction closes
 * it.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/Files.h"

namespace Engine {

FolderLock FolderLock::Acquire(const std::string& folder) {
    FolderLock lock;
    const std::string path = folder + "/" + FileName;
    if (!Files::CreateDirectories(folder)) {
        lock.state_ = State::Failed;
        lock.error_ = "cannot create the folder " + folder;
        return lock;
    }
    // Not inherited by programs the game starts (a browser would otherwise keep the folder
    // locked after the game has quit).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.state_ = State::Failed;
        lock.error_ = "cannot open " + path + ": " + std::strerror(errno);
        return lock;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may change errno.
        const int why = errno;
        ::close(fd);
        lock.state_ = why == EWOULDBLOCK ? State::InUse : State::Failed;
        lock.error_ = why == EWOULDBLOCK ? path + " is held by another running game"
                                         : "cannot lock " + path + ": " + std::strerror(why);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    // Runs only once the lock is held, since another holder's unfinished write would look like a
    // leftover.
    Files::RemoveLeftoverTemporaries(folder);
    return lock;
}

FolderLock::~FolderLock() {
    Release();
}

// The source is left with -1 and Unlocked, so its destructor closes nothing.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unlocked)),
      error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unlocked);
        error_ = std::move(other.error_);
    }
    return *this;
}

void FolderLock::Release() {
    // Closing the descriptor drops the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // InUse and Failed stay as they are, so the caller can still see why there was no lock.
    if (state_ == State::Held) state_ = State::Unlocked;
}

}  // namespace Engine
