/*
 * Passes control between nested coroutines and records in a shared RoutineState what the innermost
 * one waits for. Awaiting a routine starts it at once with the parent stored as its continuation,
 * and its final awaiter hands control back there. The wait awaiters only fill in the state, which
 * the scene reads each frame to decide when to resume.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

Coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    Coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // After an exception the state is already finished, so the parent is not resumed and stays
    // suspended until its frame is destroyed.
    if (p.continuation && !(p.state && p.state->finished)) return p.continuation;
    if (p.state) p.state->finished = true;
    return Coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "in a routine");
    } catch (...) {
        Log::Exception("unknown exception", "in a routine");
    }
    // The whole routine ends, the routines waiting on this one included.
    if (state) state->finished = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Frees the frame held so far, so assigning an empty Routine is enough to end a suspended
        // one.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // Parent and child share one state, so a wait inside the child moves resumePoint to the
    // child's frame instead of the root's.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    if (parent.promise().state) parent.promise().state->resumePoint = handle_;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

namespace detail {
void BeginWait(RoutineState* state, Coro::coroutine_handle<> h, RoutineWait wait) {
    if (!state) return;
    state->resumePoint = h;
    state->wait = wait;
    // RunRoutines skips the routine until the frame count passes this value: a zero-second wait
    // begun in frame 7 resumes in frame 8 at the earliest.
    state->waitFrame = Time::frameCount();
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    detail::BeginWait(s, h, RoutineWait::Seconds);
    if (s) s->waitUntil = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    detail::BeginWait(s, h, RoutineWait::SecondsRealtime);
    if (s) s->waitUntil = Time::unscaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    detail::BeginWait(s, h, RoutineWait::Until);
    if (s) s->condition = condition;
}

}  // namespace Engine
