#pragma once
// A box key: an unsigned 32-bit integer or a text of at most 255 UTF-8 bytes.
// Order: integer keys ascending, then text keys by their UTF-16 code units.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>

class BoxKey
{
public:
    BoxKey(quint32 integer) : m_integer(integer), m_isInteger(true) {}
    BoxKey(std::string text) : m_text(std::move(text)) {}
    BoxKey(const char *text) : m_text(text) {}
    BoxKey(const QString &text);

    bool isInteger() const { return m_isInteger; }
    quint32 integer() const { return m_integer; }
    const std::string &text() const { return m_text; }
    QString toString() const;

    friend bool operator==(const BoxKey &a, const BoxKey &b)
    {
        return a.m_isInteger == b.m_isInteger && a.m_integer == b.m_integer && a.m_text == b.m_text;
    }
    friend bool operator<(const BoxKey &a, const BoxKey &b);

    struct Hash
    {
        size_t operator()(const BoxKey &key) const
        {
            return key.m_isInteger ? std::hash<quint32>()(key.m_integer) : std::hash<std::string>()(key.m_text);
        }
    };

    // Compares two valid UTF-8 texts as their UTF-16 forms would compare.
    static int compareUtf16(const std::string &a, const std::string &b);

private:
    std::string m_text;
    quint32 m_integer = 0;
    bool m_isInteger = false;
};
