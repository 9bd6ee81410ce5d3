#pragma once
// The one failure of the image and page loader: the address, and why it could not be loaded.
#include <QString>
#include <stdexcept>

class LoadFailure : public std::runtime_error
{
public:
    explicit LoadFailure(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
