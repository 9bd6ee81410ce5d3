/*
 * Keeps one replaceable opener in a function-local static; open() calls it when it is set and
 * otherwise hands the address to QDesktopServices.
 */
#include "admin/BrowserOpener.h"

#include <QDesktopServices>
#include <utility>

namespace {
BrowserOpener::Opener &current()
{
    static BrowserOpener::Opener opener;
    return opener;
}
} // namespace

bool BrowserOpener::open(const QUrl &address)
{
    if (current())
        return current()(address);
    return QDesktopServices::openUrl(address);
}

BrowserOpener::Opener BrowserOpener::setOpener(Opener opener)
{
    // std::exchange stores the new opener and returns the old one, so a caller can put it back
    // later.
    return std::exchange(current(), std::move(opener));
}
