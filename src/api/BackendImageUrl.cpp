/*
 * Builds image addresses from the base URL read from Settings::current() on each call.
 */
#include "api/BackendImageUrl.h"

#include "settings/Settings.h"

namespace {
QString imagesBase()
{
    return Settings::current().baseUrl + QStringLiteral("/files/images/");
}
} // namespace

QString BackendImageUrl::addThumbNail(const QString &name)
{
    if (name.isEmpty())
        return QString();
    return imagesBase() + name;
}

QStringList BackendImageUrl::addScreenShot(const QStringList &names)
{
    QStringList out;
    out.reserve(names.size());
    // Unlike addThumbNail, empty names are not skipped: an empty entry yields the bare images
    // folder address.
    const QString base = imagesBase();
    for (const QString &name : names)
        out.append(base + name);
    return out;
}
