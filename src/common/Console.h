#pragma once
// The console: the one sink for the program's diagnostic lines. Lines go to standard error
// (standard output stays free for quillet-cli's JSON) and to any capture a test installs.
#include <QString>
#include <QStringList>
#include <functional>

class Console
{
public:
    static void line(const QString &text);

    // Installs a listener that receives every line; returns the previous one.
    using Listener = std::function<void(const QString &)>;
    static Listener setListener(Listener listener);

    // Silences standard error (lines still reach the listener); returns the previous state.
    static bool setQuiet(bool quiet);

    // Collects every line for the lifetime of the object (tests).
    class Capture
    {
    public:
        explicit Capture(bool quiet = true);
        ~Capture();
        Capture(const Capture &) = delete;
        Capture &operator=(const Capture &) = delete;
        const QStringList &lines() const { return m_lines; }
        bool contains(const QString &text) const;
        void clear() { m_lines.clear(); }

    private:
        QStringList m_lines;
        Listener m_previous;
        bool m_previousQuiet;
    };
};
