#pragma once
// A one-shot result that coroutines can co_await; settled on the UI thread by the box that owns it.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

template <typename T = std::monostate>
class Completion
{
    struct State
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        // Nearly always one waiter or none: the first needs no allocation.
        std::coroutine_handle<> waiter;
        std::vector<std::coroutine_handle<>> moreWaiters;
        // Asked when someone starts waiting while the result is still open: its owner may then
        // hurry the work instead of leaving it for later.
        void (*demand)(void *) = nullptr;
        void *demandContext = nullptr;
    };

public:
    Completion() : m_state(std::make_shared<State>()) {}

    bool isDone() const { return m_state->done; }

    void resolve(T value = T{})
    {
        if (m_state->done)
            return;
        m_state->value = std::move(value);
        settle();
    }
    void reject(std::exception_ptr error)
    {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        settle();
    }

    void setDemand(void (*demand)(void *), void *context)
    {
        m_state->demand = demand;
        m_state->demandContext = context;
    }
    void clearDemand() { m_state->demand = nullptr; }

    struct Awaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        bool await_suspend(std::coroutine_handle<> h)
        {
            if (state->demand) {
                const auto demand = state->demand;
                state->demand = nullptr;
                demand(state->demandContext);
                if (state->done)
                    return false;
            }
            if (!state->waiter)
                state->waiter = h;
            else
                state->moreWaiters.push_back(h);
            return true;
        }
        T await_resume()
        {
            if (state->error)
                std::rethrow_exception(state->error);
            return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    void settle()
    {
        m_state->done = true;
        m_state->demand = nullptr;
        if (!m_state->waiter)
            return;
        // Keep the state alive while waiters run; one of them may drop the last Completion.
        const auto state = m_state;
        const auto first = std::exchange(state->waiter, nullptr);
        const auto more = std::move(state->moreWaiters);
        if (first)
            first.resume();
        for (auto h : more)
            h.resume();
    }

    std::shared_ptr<State> m_state;
};
