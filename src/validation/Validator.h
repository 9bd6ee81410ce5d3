#pragma once
// Rules of the account fields. Every rule is stateless; a result of "" means the text passes.
#include <QString>

class Validator
{
public:
    // "email" (an address at gmail.com only), "phone", "username" or "Invalid input".
    static QString recognizeInputType(const QString &text);
};
