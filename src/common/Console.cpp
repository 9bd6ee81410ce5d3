/*
 * Holds the listener and quiet flag in function-local statics guarded by one mutex, shared by
 * line(), the setters and Capture.
 */
#include "common/Console.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex &consoleMutex()
{
    static std::mutex m;
    return m;
}
Console::Listener &listener()
{
    static Console::Listener l;
    return l;
}
bool &quietFlag()
{
    static bool q = false;
    return q;
}
} // namespace

void Console::line(const QString &text)
{
    // Both values are copied under the lock and the listener runs outside it, so a listener that
    // calls back into Console cannot deadlock on the non-recursive mutex.
    Listener current;
    bool quiet;
    {
        std::lock_guard lock(consoleMutex());
        current = listener();
        quiet = quietFlag();
    }
    if (current)
        current(text);
    if (!quiet) {
        const QByteArray bytes = text.toUtf8();
        std::lock_guard lock(consoleMutex());
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

Console::Listener Console::setListener(Listener l)
{
    std::lock_guard lock(consoleMutex());
    Listener previous = std::move(listener());
    listener() = std::move(l);
    return previous;
}

bool Console::setQuiet(bool quiet)
{
    std::lock_guard lock(consoleMutex());
    const bool previous = quietFlag();
    quietFlag() = quiet;
    return previous;
}

// Saves the earlier quiet flag and listener, and the destructor restores them, so nested captures
// unwind in reverse order.
Console::Capture::Capture(bool quiet)
    : m_previousQuiet(Console::setQuiet(quiet))
{
    m_previous = Console::setListener([this](const QString &text) { m_lines.append(text); });
}

Console::Capture::~Capture()
{
    Console::setListener(std::move(m_previous));
    Console::setQuiet(m_previousQuiet);
}

bool Console::Capture::contains(const QString &text) const
{
    return m_lines.contains(text);
}
