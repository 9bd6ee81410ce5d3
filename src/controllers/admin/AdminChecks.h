#pragma once
// What the admin console checks before it sends anything: each rule gives the message shown
// beside its field, or nothing when the text is fine. The demo backend refuses the same forms.
#include <QString>
#include <QStringList>
#include <optional>

class AdminChecks
{
public:
    using Message = std::optional<QString>;

    static constexpr int maxScreenshots = 30;

    // "ca-app-pub-" + up to 16 digits + "~" + up to 10 digits, alone in the field (spaces
    // around it are ignored); the number after "~" is not 0.
    static Message admobAppId(const QString &text);
    // The number after "~" of a text that admobAppId() passes; nothing otherwise.
    static std::optional<qint64> admobAppNumber(const QString &text);

    // One app-ads.txt line: domain, publisher account, DIRECT or RESELLER, and an optional
    // certification authority id, separated by commas.
    static Message adsTxtLine(const QString &text);

    // An absolute http or https address with a host.
    static Message pictureAddress(const QString &text);
    static Message screenshots(const QStringList &addresses);

    // An ad unit's AdMob id: "ca-app-pub-" + up to 16 digits + "/" + up to 10 digits.
    static Message adUnitToken(const QString &text);

    // Numbers joined by single dots, such as 1.2.0; at most 64 characters.
    static Message version(const QString &text);

    static Message rejectionReason(const QString &text);
    static Message panelName(const QString &text);
};
