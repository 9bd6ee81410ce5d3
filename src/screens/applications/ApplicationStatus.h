#pragma once
// The workflow states of an application and what each one looks like on the publisher's
// screens. Any status not named here gets the fallback entries, so no screen fails on a value
// the backend adds later.
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class ApplicationStatus
{
public:
    static inline const QString newApp = QStringLiteral("newApp");
    static inline const QString init = QStringLiteral("init");
    static inline const QString adminRejectInit = QStringLiteral("admin_reject_init");
    static inline const QString pendingTxt = QStringLiteral("pending_txt");
    static inline const QString pendingAdminTxtCheck = QStringLiteral("pending_admin_txt_check");
    static inline const QString adminRejectTxt = QStringLiteral("admin_reject_txt");
    static inline const QString pendingAdmobApproval = QStringLiteral("pending_admob_approval");
    static inline const QString approved = QStringLiteral("APPROVED");

    static bool isApproved(const std::optional<QString> &approvalState) { return approvalState == approved; }
    static bool isRejected(const QString &status) { return status == adminRejectInit || status == adminRejectTxt; }
    // Cards of applications still in the first review carry no selection, details or ad units.
    static bool isInFirstReview(const QString &status) { return status == init || status == adminRejectInit; }

    // The card's shadow and status line.
    static QColor accentColor(const QString &status);

    struct StatusLine
    {
        QString prefix;
        QString text;
        // prefix + " ^^" + text + "^^"
        QString markup() const { return prefix + QStringLiteral(" ^^") + text + QStringLiteral("^^"); }
    };
    static StatusLine statusLine(const QString &status, const std::optional<QString> &approvalState);

    struct Look
    {
        QString label;
        QList<QColor> colors;
    };
    // The button that opens the workflow page.
    static Look workflowButton(const QString &status);

    struct Message
    {
        QString title;
        QString text; // "" for no text line
        QList<QColor> colors;
        QString rejectionImage; // set: "more info ..." opens the rejection help with it
    };
    static Message messageCard(const QString &status, const std::optional<QString> &rejectedReason);

    enum class Form { First, Second, None };
    static Form formFor(const QString &status);

    struct Steps
    {
        QColor first; // circle "1" and the line
        QColor firstDigit;
        QColor second;
        QColor secondDigit;
    };
    static Steps steps(const QString &status);
};
