/*
 * Translates an application's status string, with its optional AdMob approval state or rejection
 * reason, into what the screens show: accent colour, status line, workflow button look, message
 * card, form choice and step colours. Each function tests the named statuses in a fixed order and
 * ends in a fallback. For most functions the fallback is the AdMob verification look, so an
 * unlisted status appears as that stage; formFor falls back to Form::None instead.
 */
#include "screens/applications/ApplicationStatus.h"

#include "viewkit/NamedColors.h"

namespace {

QColor green600()
{
    return QColor::fromRgba(0xFF43A047);
}
QColor green900()
{
    return QColor::fromRgba(0xFF1B5E20);
}
QColor grey200()
{
    return QColor::fromRgba(0xFFEEEEEE);
}
QColor grey900()
{
    return QColor::fromRgba(0xFF212121);
}

} // namespace

QColor ApplicationStatus::accentColor(const QString &status)
{
    return isRejected(status) ? NamedColors::orange() : NamedColors::blueAccent();
}

ApplicationStatus::StatusLine ApplicationStatus::statusLine(const QString &status,
                                                            const std::optional<QString> &approvalState)
{
    // Approval is checked before the status, so an approved application reads "ready to use"
    // whatever status string it still carries.
    if (isApproved(approvalState))
        return {QString(), QStringLiteral("ready to use")};
    // While AdMob decides, the approval state is shown as it comes; without one, the fixed "admob
    // Approval " text is shown.
    if (status == pendingAdmobApproval)
        return {QStringLiteral("admob: "), approvalState.value_or(QStringLiteral("admob Approval "))};
    if (status == init)
        return {QStringLiteral("checking: "), QStringLiteral("(under review)")};
    if (status == adminRejectInit)
        return {QStringLiteral("rejected: "), QStringLiteral("(Not accepted)")};
    if (status == pendingTxt)
        return {QStringLiteral("accepted: "), QStringLiteral(" (verify your app)")};
    if (status == pendingAdminTxtCheck)
        return {QStringLiteral("checking: "), QStringLiteral("(check app-ads.txt)")};
    if (status == adminRejectTxt)
        return {QStringLiteral("rejected: "), QStringLiteral(" (not accepted)")};
    return {QString(), QStringLiteral("admob Approval")};
}

ApplicationStatus::Look ApplicationStatus::workflowButton(const QString &status)
{
    // First review gets "review" in green and blue. isRejected is tested before the single
    // statuses below, so any status it accepts gets "edit data" in orange.
    if (status == init)
        return {QStringLiteral("review"), {green600(), NamedColors::blue()}};
    if (isRejected(status))
        return {QStringLiteral("edit data"), {NamedColors::orange800(), NamedColors::orange()}};
    if (status == pendingTxt)
        return {QStringLiteral("Continue"), {NamedColors::blue(), NamedColors::blue()}};
    if (status == pendingAdminTxtCheck)
        return {QStringLiteral("review"), {NamedColors::green(), NamedColors::green()}};
    return {QStringLiteral("Continue"), {NamedColors::green(), NamedColors::green()}};
}

ApplicationStatus::Message ApplicationStatus::messageCard(const QString &status,
                                                          const std::optional<QString> &rejectedReason)
{
    const QColor blue = NamedColors::blue();
    if (status == newApp)
        return {QStringLiteral("Welcome"), QStringLiteral("1- Step-by-Step App Addition Process"),
                {blue, blue, NamedColors::blue900()}, {}};
    if (status == init)
        return {QStringLiteral("Review Submission"), QStringLiteral("Await initial review results."),
                {blue, blue, NamedColors::blue900()}, {}};
    // Only this rejection carries the administrator's reason, empty when none was given;
    // adminRejectTxt always has an empty body. These two cards carry a help picture path, and the
    // others carry none.
    if (status == adminRejectInit)
        return {QStringLiteral("Not accepted :"), rejectedReason.value_or(QString()),
                {blue, blue, NamedColors::orange800()}, QStringLiteral("assets/section/addApp/5.png")};
    if (status == pendingTxt)
        return {QStringLiteral("2- Verify Your App"), QStringLiteral("Add TXT to blog, verify URL."),
                {blue, blue, Qt::black}, {}};
    if (status == adminRejectTxt)
        return {QStringLiteral("Not accepted :"), QString(), {blue, blue, NamedColors::orange800()},
                QStringLiteral("assets/section/addApp/10.png")};
    if (status == pendingAdminTxtCheck)
        return {QStringLiteral("Final Review"), QStringLiteral("Final review of your data."),
                {blue, blue, NamedColors::blue900()}, {}};
    return {QStringLiteral("AdMob Verification"), QStringLiteral("waiting for AdMob validates your app."),
            {NamedColors::green(), NamedColors::green(), green900()}, {}};
}

ApplicationStatus::Form ApplicationStatus::formFor(const QString &status)
{
    // First for a new application and for first review, Second for the app-ads.txt stage and its
    // rejection, and None for everything else, including the AdMob stage.
    if (status == newApp || isInFirstReview(status))
        return Form::First;
    if (status == pendingTxt || status == pendingAdminTxtCheck || status == adminRejectTxt)
        return Form::Second;
    return Form::None;
}

ApplicationStatus::Steps ApplicationStatus::steps(const QString &status)
{
    const QColor white = Qt::white;
    // Four colours per status. Up to pendingTxt, only the first colour changes; from
    // pendingAdminTxtCheck on, the first colour stays green and the third turns blue, red or green
    // for checking, rejection and the fallback.
    if (status == newApp)
        return {grey200(), grey900(), grey200(), grey900()};
    if (status == init)
        return {NamedColors::blue(), grey900(), grey200(), grey900()};
    if (status == adminRejectInit)
        return {NamedColors::orange(), grey900(), grey200(), grey900()};
    if (status == pendingTxt)
        return {NamedColors::green(), grey900(), grey200(), grey900()};
    if (status == pendingAdminTxtCheck)
        return {NamedColors::green(), white, NamedColors::blue(), white};
    if (status == adminRejectTxt)
        return {NamedColors::green(), white, NamedColors::red(), white};
    return {NamedColors::green(), white, NamedColors::green(), white};
}
