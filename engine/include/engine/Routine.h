#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes once per frame.
// The only header of the game that includes the coroutine header: where the standard library has
// no <coroutine> yet (the web build's libc++ 13), <experimental/coroutine> stands in.
//
//   Routine FadeOut(Image& image) {
//       while (alpha > 0) { ...; co_await NextFrame{}; }
//       co_await WaitForSeconds{0.5f};
//       co_await OtherRoutine();          // runs it to its end, then continues
//   }
//
// When each wait resumes (see Scene::RunFrame for the whole frame):
//   NextFrame           in the routine phase of the next frame.
//   EndOfFrame          in the end-of-frame phase of the frame it was awaited in (the next frame's
//                       when it is awaited during that phase itself).
//   WaitForSeconds{s}   in the routine phase of the first later frame whose scaled Time::time() is
//   at
//                       or past (time when awaited + s). Under a fixed step dt a wait of s started
//                       at a frame boundary therefore resumes after ceil(s / dt) frames (at least
//                       one).
//   WaitForSecondsRealtime{s}  the same with unscaled time.
//   WaitUntil{pred}     in the routine phase of the first later frame in which pred() is true.
//   co_await routine    the inner routine starts at once; the outer one continues as soon as the
//   inner
//                       one ends.
// A routine that throws is ended and the exception is logged (kind Exception) with its message.

#if __has_include(<coroutine>)
#include <coroutine>
#define LINKWELL_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define LINKWELL_COROUTINE_NAMESPACE std::experimental
#endif
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

namespace Coro {
using LINKWELL_COROUTINE_NAMESPACE::coroutine_handle;
using LINKWELL_COROUTINE_NAMESPACE::noop_coroutine;
using LINKWELL_COROUTINE_NAMESPACE::suspend_always;
}  // namespace Coro
#undef LINKWELL_COROUTINE_NAMESPACE

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Coro::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine from another routine.
    bool await_ready() const noexcept { return done(); }
    Coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };

/// One started routine: the engine's bookkeeping, shared with the handles given to callers.
struct RoutineState {
    Component* owner = nullptr;
    Routine root;
    Coro::coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0;  // the frame in which the wait began
    double waitUntil = 0.0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

/// What StartRoutine gives back: lets the caller stop the routine or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void BeginWait(RoutineState* state, Coro::coroutine_handle<> h, RoutineWait wait);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().state, h, RoutineWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().state, h, RoutineWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Await a named WaitUntil when its condition captures anything with a destructor (a shared
/// pointer, a string): GCC 12 destroys such a temporary awaiter wrongly and the routine hangs.
///   WaitUntil done{[op] { return op->IsDone(); }};
///   co_await done;
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
