/*
 * Builds one ProfileRow per entry of labels, pairing label i with values[i]. Absent or missing
 * values become "N/A". The row at the last index also gets a "Change" button; when pressed, it
 * looks up the Navigator of the context widget and pushes the password change route.
 */
#include "screens/profile/ProfileRows.h"

#include <QPointer>

#include "screens/profile/ProfileRow.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/CardLinkButton.h"

// The order here must match ProfileScreen::displayValues, since values are paired with labels by
// index alone.
const QStringList ProfileRows::labels = {
    QStringLiteral("username"),    QStringLiteral("email"),        QStringLiteral("phone"),
    QStringLiteral("verified"),    QStringLiteral("full name"),    QStringLiteral("second phone number"),
    QStringLiteral("telegram id"), QStringLiteral("password"),
};

QList<QWidget *> ProfileRows::buildRows(QWidget *context, const QList<std::optional<QString>> &values)
{
    QList<QWidget *> rows;
    // The button's callback can run after context is destroyed; the QPointer then yields null
    // rather than a dangling pointer.
    QPointer<QWidget> from(context);
    for (int i = 0; i < labels.size(); ++i) {
        // The row count comes from labels, not values. With three values, for example, rows 3 to 7
        // show "N/A", and any values past the eighth are ignored.
        const std::optional<QString> value = i < values.size() ? values.at(i) : std::nullopt;
        QWidget *action = nullptr;
        // The button goes on the last index, which is "password" only because labels ends with it;
        // reordering labels moves the button.
        if (i == labels.size() - 1) {
            auto *change = new CardLinkButton(
                QStringLiteral("Change"),
                [from](LoadingButton::StopAction) {
                    if (Navigator *navigator = Navigator::of(from))
                        navigator->pushNamed(QStringLiteral("/changePassword_app"));
                },
                QStringLiteral("swap"), true, NamedColors::blue(), NamedColors::blue(), false);
            change->setObjectName(QStringLiteral("changePasswordButton"));
            change->setAccessibleName(QStringLiteral("Change password"));
            action = change;
        }
        rows.append(new ProfileRow(labels.at(i), value.value_or(QStringLiteral("N/A")), action));
    }
    return rows;
}
