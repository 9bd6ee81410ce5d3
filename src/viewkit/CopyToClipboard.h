#pragma once
// Copies a text to the clipboard and tells the user so.
#include <QString>

class QWidget;

class CopyToClipboard
{
public:
    static void copyToClipboard(const QString &text, QWidget *context);
};
