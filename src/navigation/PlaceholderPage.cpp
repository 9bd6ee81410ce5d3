/*
 * Builds the page for a screen name that has no builder: a PageFrame titled with the name, with
 * close and theme-switch controls, a centred heading and a line naming the route. notFound instead
 * returns a page built from a class local to this file, whose only content is the centred text
 * "Page not found".
 */
#include "navigation/PlaceholderPage.h"

#include <QPainter>
#include <QVBoxLayout>

#include "viewkit/Styles.h"
#include "viewkit/PageFrame.h"
#include "viewkit/BodyText.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/KitView.h"
#include "viewkit/MarkupLabel.h"

namespace {

// Local page: restyle sets the label's text, font and colour, and paintEvent fills the scaffold
// colour behind it.
class NotFoundPage : public KitView
{
public:
    NotFoundPage() : m_text(new MarkupLabel(this))
    {
        setObjectName(QStringLiteral("pageNotFound"));
        auto *layout = new QVBoxLayout(this);
        m_text->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_text, 0, Qt::AlignCenter);
        restyle();
    }

protected:
    void restyle() override
    {
        m_text->setRuns({{QStringLiteral("Page not found"), Fonts::standard(16), Styles::onSurfaceColor(this)}});
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Styles::scaffoldBackgroundColor(this));
    }

private:
    MarkupLabel *m_text;
};

} // namespace

PlaceholderPage::PlaceholderPage(const QString &title, const QString &routeName, QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("placeholderPage"));
    PageFrameOptions options;
    options.title = title;
    options.cardColored = true;
    options.headerColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    DetailTextOptions centred;
    centred.alignment = Qt::AlignHCenter;
    // Example: title "Alerts" and routeName "Alerts" give the body line "This screen (Alerts) is
    // not part of this build yet."
    options.children = {new DetailText(QStringLiteral("^^") + title + QStringLiteral("^^"), centred),
                        new BodyText(QStringLiteral("This screen (") + routeName
                                     + QStringLiteral(") is not part of this build yet."))};
    auto *layout = new QVBoxLayout(this);
    // Zero margins let the frame fill the page from edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
}

QWidget *PlaceholderPage::notFound()
{
    return new NotFoundPage;
}

void PlaceholderPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Styles::scaffoldBackgroundColor(this));
}
