/*
 * Reads the web site address from the current settings and accepts it only as a valid http or
 * https URL, with the scheme compared case-insensitively. It opens the address with the installed
 * opener if there is one, otherwise with `QDesktopServices`. If the address is rejected or the
 * open fails, it throws. `setOpener` swaps the opener and hands back the old one for restoring.
 */
#include "viewkit/WebSiteLauncher.h"

#include <QDesktopServices>
#include <stdexcept>

#include "settings/Settings.h"

namespace {
WebSiteLauncher::Opener installed;
}

WebSiteLauncher::Opener WebSiteLauncher::setOpener(Opener opener)
{
    Opener previous = std::move(installed);
    installed = std::move(opener);
    return previous;
}

QCoro::Task<void> WebSiteLauncher::launchUrlIfPossible()
{
    const QString address = Settings::current().webSiteAddress;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a web page is handed to the system, never a file or a program.
    const bool web = url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    const bool opened = web && (installed ? installed(url) : QDesktopServices::openUrl(url));
    if (!opened)
        throw std::runtime_error(("Could not launch " + address).toStdString());
    co_return;
}
