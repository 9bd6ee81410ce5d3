/*
 * Validates the admin console's text fields: each check returns the message for its field, or
 * nullopt when the text passes. Most checks trim surrounding spaces first; version does not, so a
 * space anywhere fails it. The strict patterns are function-local statics built on first use, and
 * admobAppId and admobAppNumber share one, so both agree on which ids pass.
 */
#include "controllers/admin/AdminChecks.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// [0-9], not \d: \d would take any script's digits, which no id holds.
const QRegularExpression &appIdPattern()
{
    // The {1,16} and {1,10} bounds limit the lengths; the captured app number has at most 10
    // digits, so it always fits a qint64.
    static const QRegularExpression pattern(QStringLiteral("^ca-app-pub-[0-9]{1,16}~([0-9]{1,10})$"));
    return pattern;
}

const QRegularExpression &adUnitPattern()
{
    // Same shape as the app id, but with "/" instead of "~" and nothing captured.
    static const QRegularExpression pattern(QStringLiteral("^ca-app-pub-[0-9]{1,16}/[0-9]{1,10}$"));
    return pattern;
}

} // namespace

AdminChecks::Message AdminChecks::admobAppId(const QString &text)
{
    const QString id = text.trimmed();
    if (id.isEmpty())
        return QStringLiteral("Enter the AdMob app id, such as ca-app-pub-1234567890123456~1234567890");
    // Accepts any digit count, only to tell an over-long app number apart from other malformed
    // text. For example, ca-app-pub-1~12345678901 fails the strict pattern but matches here with
    // 11 digits after the tilde.
    static const QRegularExpression loose(QStringLiteral("^ca-app-pub-[0-9]+~([0-9]+)$"));
    const QRegularExpressionMatch match = appIdPattern().match(id);
    if (!match.hasMatch()) {
        const QRegularExpressionMatch near = loose.match(id);
        if (near.hasMatch() && near.captured(1).size() > 10)
            return QStringLiteral("The number after \"~\" has more than 10 digits");
        // The length message is checked first. A text with a tilde that is wrong elsewhere
        // (letters, or 17 publisher digits) falls through to the general example.
        if (!id.contains(QLatin1Char('~')))
            return QStringLiteral("An AdMob app id has a \"~\" before the app's number");
        return QStringLiteral("An AdMob app id looks like ca-app-pub-1234567890123456~1234567890");
    }
    // The capture holds 1 to 10 digits, so toLongLong succeeds; ~0000000000 reads as 0 and is
    // refused.
    if (match.captured(1).toLongLong() == 0)
        return QStringLiteral("The number after \"~\" cannot be 0");
    return std::nullopt;
}

std::optional<qint64> AdminChecks::admobAppNumber(const QString &text)
{
    // Reuses the full check, so a number comes back only for ids the field accepts; the strict
    // match below is then sure to succeed.
    if (admobAppId(text))
        return std::nullopt;
    return appIdPattern().match(text.trimmed()).captured(1).toLongLong();
}

AdminChecks::Message AdminChecks::adsTxtLine(const QString &text)
{
    const QString line = text.trimmed();
    const QString example = QStringLiteral("such as: example.com, pub-1234567890123456, DIRECT");
    if (line.isEmpty())
        return QStringLiteral("Enter the app-ads.txt line for the publisher, ") + example;
    // Trimming removes only outer line breaks; one inside still makes two lines.
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
        return QStringLiteral("The app-ads.txt line is one line");
    // "example.com, pub-1, DIRECT" splits into three parts. A fourth part is the optional
    // certification id, which must not be blank.
    const QStringList parts = line.split(QLatin1Char(','));
    static const QRegularExpression domain(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    static const QRegularExpression account(QStringLiteral("^[A-Za-z0-9._-]+$"));
    const bool shaped = (parts.size() == 3 || parts.size() == 4) && domain.match(parts.at(0).trimmed()).hasMatch()
        && account.match(parts.at(1).trimmed()).hasMatch();
    // Guarded by the part count so at(2) stays in range. The relation is upper-cased, so "direct"
    // and "Reseller" also pass.
    const QString relation = parts.size() >= 3 ? parts.at(2).trimmed().toUpper() : QString();
    if (!shaped || (relation != QLatin1String("DIRECT") && relation != QLatin1String("RESELLER"))
        || (parts.size() == 4 && parts.at(3).trimmed().isEmpty()))
        return QStringLiteral("An app-ads.txt line is domain, account, DIRECT or RESELLER, ") + example;
    return std::nullopt;
}

AdminChecks::Message AdminChecks::pictureAddress(const QString &text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return QStringLiteral("Enter the picture's http or https address");
    // Parsed strictly. A relative text such as img/a.png has no host and is refused below, as is
    // an inner space.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || address.contains(QLatin1Char(' '))
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("Only http and https picture addresses can be saved");
    return std::nullopt;
}

AdminChecks::Message AdminChecks::screenshots(const QStringList &addresses)
{
    // The count is checked before any address, so 31 entries get the count message even when every
    // address is valid.
    if (addresses.size() > maxScreenshots)
        return QStringLiteral("At most %1 screenshots can be saved; there are %2").arg(maxScreenshots).arg(addresses.size());
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        // Only the first bad entry is reported, numbered from 1 for the user; the address's own
        // message is not used.
        if (pictureAddress(addresses.at(i)))
            return QStringLiteral("Screenshot %1 is not an http or https address: empty the list and add them again")
                .arg(i + 1);
    }
    return std::nullopt;
}

AdminChecks::Message AdminChecks::adUnitToken(const QString &text)
{
    const QString token = text.trimmed();
    if (token.isEmpty())
        return QStringLiteral("Enter the ad unit's AdMob id, such as ca-app-pub-1234567890123456/1234567890");
    if (!adUnitPattern().match(token).hasMatch())
        return QStringLiteral("An ad unit's AdMob id looks like ca-app-pub-1234567890123456/1234567890");
    return std::nullopt;
}

AdminChecks::Message AdminChecks::version(const QString &text)
{
    // Each dot must sit between digit runs: 1.2.0 passes, while 1..2, .1 and 1. do not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (text.isEmpty())
        return QStringLiteral("Enter the new version, such as 1.2.0");
    // The 64-character limit is checked alongside the pattern; with no trim, " 1.2" fails.
    if (text.size() > 64 || !pattern.match(text).hasMatch())
        return QStringLiteral("A version is numbers joined by dots, such as 1.2.0, without spaces");
    return std::nullopt;
}

AdminChecks::Message AdminChecks::rejectionReason(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Tell the publisher why the application is not accepted");
    return std::nullopt;
}

AdminChecks::Message AdminChecks::panelName(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Enter the panel's name");
    return std::nullopt;
}
