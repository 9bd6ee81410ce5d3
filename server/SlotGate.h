#pragma once
// A counting gate: at most a fixed number of holders at once; the rest wait, for a bounded time.
#include <chrono>
#include <condition_variable>
#include <mutex>

class SlotGate
{
public:
    explicit SlotGate(int slots) : m_free(slots > 0 ? slots : 1) {}

    // A held slot, released when it goes; empty when none came free in time.
    class Slot
    {
    public:
        Slot() = default;
        explicit Slot(SlotGate *gate) : m_gate(gate) {}
        Slot(Slot &&other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        Slot &operator=(Slot &&) = delete;
        ~Slot()
        {
            if (m_gate)
                m_gate->release();
        }
        explicit operator bool() const { return m_gate != nullptr; }

    private:
        SlotGate *m_gate = nullptr;
    };

    Slot acquire(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, wait, [this] { return m_free > 0; }))
            return Slot();
        --m_free;
        return Slot(this);
    }

private:
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_free;
        }
        m_changed.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
};
