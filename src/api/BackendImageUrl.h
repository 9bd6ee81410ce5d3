#pragma once
// Addresses of the backend's stored images: base URL + "/files/images/" + file name.
#include <QString>
#include <QStringList>

class BackendImageUrl
{
public:
    // "" for an empty name.
    static QString addThumbNail(const QString &name);
    static QStringList addScreenShot(const QStringList &names);
};
