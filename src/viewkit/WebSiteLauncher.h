#pragma once
// Opens the service's web site (the "web site address" setting) with the system's handler.
#include <QCoro/QCoroTask>
#include <QUrl>
#include <functional>

class WebSiteLauncher
{
public:
    // Throws std::runtime_error "Could not launch " + address when the system did not open it.
    static QCoro::Task<void> launchUrlIfPossible();

    using Opener = std::function<bool(const QUrl &)>;
    // Replaces the system handler (tests); an empty opener restores it. Returns the previous one.
    static Opener setOpener(Opener opener);
};
