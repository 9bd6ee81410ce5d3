/*
 * Supplies the content of the application workflow's help pages: the general step-by-step guide,
 * built from three parallel string lists, and a one-section page for a rejection. Both pages share
 * the same heading and subheading and are built by StepGuideView from the lists made here. The
 * texts mark runs with ^^ pairs, and the lines helper joins several lines into one section text.
 */
#include "screens/applications/ApplicationHelpPages.h"

#include "viewkit/Markup.h"
#include "viewkit/StepGuideView.h"

const QString ApplicationHelpPages::heading = QStringLiteral("add new application ");
const QString ApplicationHelpPages::subheading =
    QStringLiteral("Step-by-Step Add Application Process in Quillet for AdMob Service");

namespace {

// Joins with newlines: {"a", "b"} gives "a\nb", and an empty list gives an empty string.
QString lines(const QStringList &parts)
{
    return parts.join(QLatin1Char('\n'));
}

} // namespace

ApplicationHelpPages::Sections ApplicationHelpPages::generalSections()
{
    // images, titles and texts each hold 14 entries and run in step: entry i of each list belongs
    // to the same section. A section must therefore be added or removed at the same position in
    // all three lists.
    Sections s;
    s.images = {
        QStringLiteral("assets/section/addApp1.png"),    QStringLiteral("assets/section/addApp2.png"),
        QStringLiteral("assets/section/addApp3.png"),    QStringLiteral("assets/section/addApp/1.png"),
        QStringLiteral("assets/section/addApp/2.png"),   QStringLiteral("assets/section/addApp/3.png"),
        QStringLiteral("assets/section/addApp/4.png"),   QStringLiteral("assets/section/addApp/5.png"),
        QStringLiteral("assets/section/addApp/6.png"),   QStringLiteral("assets/section/addApp/7.png"),
        QStringLiteral("assets/section/addApp/8.png"),   QStringLiteral("assets/section/addApp/9.png"),
        QStringLiteral("assets/section/addApp/10.png"),  QStringLiteral("assets/section/addApp/11.png"),
    };
    // Empty titles leave a section without a heading. Each step title sits at the picture where
    // that step starts; for example, "Step 1" is the fourth entry, beside addApp/1.png.
    s.titles = {
        QStringLiteral("step by step "),
        QString(),
        QString(),
        QStringLiteral("Step 1: Add New Application"),
        QString(),
        QStringLiteral("Step 2: Review Submission"),
        QString(),
        QString(),
        QStringLiteral("Step 3: Verify Your App"),
        QStringLiteral(" "),
        QString(),
        QStringLiteral("Step 4: Final review of your data."),
        QString(),
        QStringLiteral("Step 5: AdMob Verification"),
    };
    // Texts line up the same way: the third entry summarises the five steps, and empty entries
    // carry no text for their picture.
    s.texts = {
        QString(),
        QString(),
        lines({QStringLiteral("^^  1- Add New App^^: Submit app details to add."),
               QStringLiteral("  ^^2- Review Submission^^: Await initial review results."),
               QStringLiteral("  ^^3- Verify Your App^^: Add TXT to blog, verify URL."),
               QStringLiteral("  ^^4-Final Review^^: Final review of your data."),
               QStringLiteral("  ^^5- AdMob Verification^^: AdMob validates your app.")}),
        lines({QStringLiteral("Navigate to the homepage, click on ^^Add New Application^^ or ^^First App^^."),
               QStringLiteral("You\u2019ll be directed to a page with 4 fields:"), QStringLiteral(" "),
               QStringLiteral(" - ^^App Name^^: Enter your app's name."),
               QStringLiteral("- ^^Google Play Link^^: Provide the link to your app on Google Play."),
               QStringLiteral("- ^^Description (Optional)^^: Briefly describe your app."),
               QStringLiteral("- ^^Android or iOS^^: Select your app's platform."), QString(),
               QStringLiteral(" Complete the fields and submit your app for review.")}),
        QStringLiteral(" Go to the ^^Application List^^ after completing the data."),
        QString(),
        lines({QStringLiteral("After going to the ^^Application List^^, you will see some data."),
               QStringLiteral("- ^^Application Name^^: Displays your app's name."),
               QStringLiteral("- ^^App Status^^: Shows the current review status."),
               QStringLiteral("- ^^Review Button^^: Press to view your submitted data."),
               QStringLiteral("At this stage, your application is under review by the Quillet team.")}),
        lines({QStringLiteral("The application can be ^^Accepted^^ or ^^Rejected^^ for any reason."),
               QStringLiteral("If ^^Rejected^^, the Quillet team will provide the reason."),
               QStringLiteral("You can edit the previous data and resubmit the application.")}),
        QString(),
        lines({QStringLiteral("If ^^Accepted^^, you must verify ownership of your application."),
               QStringLiteral("Follow the instructions provided by Quillet, as this is required by Google AdMob's own rules."),
               QStringLiteral("For this verification, we provide you with the ^^app-ads.txt^^ file that you must use."),
               QStringLiteral("After completing the steps, provide us with the blog or website address."),
               QStringLiteral("This will be reviewed by the Quillet team, and if accepted, .")}),
        QString(),
        QString(),
        QString(),
        lines({QStringLiteral("The application can be ^^Accepted^^ or ^^Rejected^^ for some reason."),
               QStringLiteral("If ^^Rejected^^, you can edit the previous data and resubmit it for review."),
               QStringLiteral("If ^^Accepted^^, it proceeds to AdMob verification."),
               QStringLiteral("Once AdMob verifies and approves it, the process is complete."),
               QStringLiteral("^^Welcome to Quillet!^^")}),
    };
    return s;
}

StepGuideView *ApplicationHelpPages::general()
{
    // The sections are built afresh on every call; nothing is cached.
    const Sections s = generalSections();
    auto *page = new StepGuideView(s.images, s.titles, s.texts, heading, subheading);
    page->setObjectName(QStringLiteral("applicationHelp"));
    return page;
}

StepGuideView *ApplicationHelpPages::rejection(const QString &image, const QString &reason)
{
    // A single-entry version of the same three lists. The reason is escaped, as names are on the
    // cards, because it is the administrator's free text.
    auto *page = new StepGuideView({image}, {QStringLiteral("app not accepted")}, {Markup::escape(reason)}, heading, subheading);
    page->setObjectName(QStringLiteral("rejectionHelp"));
    return page;
}
