#pragma once
// Opens a web address in the system's browser; replaceable, so that tests see what would be
// opened and never start a browser.
#include <QUrl>
#include <functional>

class BrowserOpener
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    // True when the browser took the address.
    static bool open(const QUrl &address);
    // Replaces the system's handler; an empty opener restores it. Returns the previous one.
    static Opener setOpener(Opener opener);
};
