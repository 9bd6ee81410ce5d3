/*
 * Builds the card link that opens the breakdown page.
 */
#include "screens/dashboard/BreakdownLink.h"

#include <QPointer>

#include "navigation/Pages.h"
#include "viewkit/CardLinkButton.h"

CardLinkButton *breakdownLink(QWidget *from)
{
    // The guarded pointer makes the click do nothing once the opener is gone. stop() runs either
    // way.
    QPointer<QWidget> opener(from);
    auto *link = new CardLinkButton(
        QStringLiteral("Breakdown"),
        [opener](LoadingButton::StopAction stop) {
            if (opener)
                Pages::openBreakdown(opener);
            stop();
        },
        QStringLiteral("arrowForward"), true, {}, {}, false);
    link->setObjectName(QStringLiteral("breakdownButton"));
    return link;
}
