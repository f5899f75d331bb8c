// Timed routines: C++20 coroutines that wait between steps (co_await Wait(0.5f)).
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Routine {
  public:
    struct promise_type {
        float waitSeconds = 0;        // seconds still to wait before the next step
        bool waitFrame = false;       // resume at the next frame
        std::function<bool()> until;  // resume once this holds

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Advances the routine by one frame of dt seconds; resumes it when its wait is over.
    void Tick(float dt);
    // Runs the routine up to its first wait (how a routine starts).
    void Begin() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await Wait(seconds): resume once that much frame time has passed.
struct Wait {
    // Spelled out: clang before 16 does not build aggregates from parentheses.
    constexpr explicit Wait(float seconds) noexcept : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume in the first frame in which pred() holds.
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void await_suspend(Routine::Handle h) { h.promise().until = std::move(pred); }
    void await_resume() const noexcept {}
};

inline void Routine::Tick(float dt) {
    if (Done()) return;
    auto& p = handle_.promise();
    if (p.until) {
        if (!p.until()) return;
        p.until = nullptr;
    } else if (p.waitFrame) {
        p.waitFrame = false;
    } else {
        p.waitSeconds -= dt;
        // A small tolerance keeps sums of frame times from missing their frame by rounding.
        if (p.waitSeconds > 1e-5f) return;
        p.waitSeconds = 0;
    }
    handle_.resume();
}

}  // namespace eng
