/*
 * Checks that text typed by users or sent by the backend reaches the screen exactly as typed, even
 * when it contains emphasis markers, an HTML tag, an entity or an escaped marker. Each data row
 * runs the same text through application cards, ad unit rows, a profile row and a banner. shownIn
 * then reads back what each MarkupView's label holds.
 */
#include <QtCore/qfloat16.h>
#include <QIcon>
#include <QTest>

#include <nlohmann/json.hpp>

#include "TestRegistry.h"
#include "WorkflowFixture.h"
#include "api/records/AdUnit.h"
#include "api/records/Application.h"
#include "screens/adunits/AdUnitRows.h"
#include "screens/applications/ApplicationCards.h"
#include "screens/profile/ProfileRow.h"
#include "viewkit/Banner.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/MarkupView.h"

namespace {

// What a marked-up view named objectName below root shows (markers dropped, as drawn).
QString shownIn(const QWidget *root, const char *objectName)
{
    // findChild searches all descendants by object name. When none matches, the "<no name>" text
    // makes the QCOMPARE failure show which view was missing instead of an empty string.
    const auto *view = root->findChild<MarkupView *>(QLatin1String(objectName));
    return view ? view->label()->text() : QStringLiteral("<no %1>").arg(QLatin1String(objectName));
}

} // namespace

class UserTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Names, types and messages that users or the backend wrote are shown exactly as written.
    void typedTextReadsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emphasis markers") << "^^x^^ Puzzle";
        QTest::newRow("html tag") << "<b>bold</b>";
        QTest::newRow("entity") << "Tom &amp; Jerry";
        QTest::newRow("escaped marker") << "a\\^^b^^";
    }
    void typedTextReadsAsTyped()
    {
        QFETCH(QString, typed);
        WorkflowFixture f;
        const std::string name = typed.toStdString();

        // Two records with different statuses. The checks expect the first card to carry the name
        // in applicationHead, after the "app :  " prefix with two spaces, and the second card in
        // avatarTitle.
        Json pending = application(1, "init");
        pending["name"] = name;
        Json accepted = application(2, "pending_txt");
        accepted["name"] = name;
        const QList<QWidget *> cards
            = ApplicationCards::build({Application::fromJson(pending), Application::fromJson(accepted)}, nullptr);
        QCOMPARE(cards.size(), 2);
        QCOMPARE(shownIn(cards[0], "applicationHead"), QStringLiteral("app :  ") + typed);
        QCOMPARE(shownIn(cards[1], "avatarTitle"), typed);

        QWidget page;
        // The rows get page as parent and are still deleted explicitly. qDeleteAll removes them
        // from page before page itself is destroyed, so nothing is freed twice.
        const QList<QWidget *> rows = AdUnitRows::build(
            {AdUnit::fromJson(Json{{"_id", "u1"}, {"id", 1}, {"name", name}, {"type", name}})}, &page);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(shownIn(rows[0], "adUnitName"), typed);
        // The type goes through the same rendering as the name, behind its own "type : " prefix.
        QCOMPARE(shownIn(rows[0], "adUnitType"), QStringLiteral("type : ") + typed);

        ProfileRow row(QStringLiteral("full name"), typed);
        QCOMPARE(shownIn(&row, "rowValue"), typed);

        // The typed text is the banner's body, and "Refused" is its title.
        Banner banner(Qt::red, typed, QStringLiteral("Refused"), QIcon(), nullptr);
        QCOMPARE(shownIn(&banner, "bannerText"), typed);

        qDeleteAll(cards);
        qDeleteAll(rows);
    }
};

QUILLET_TEST(UserTextTest)
#include "UserTextTest.moc"
