/*
 * Builds the "Page not found" page: a centred label whose text, font and colour restyle sets, over
 * a background that paintEvent fills with the scaffold colour of the current style.
 */
#include "navigation/NotFoundPage.h"

#include <QPainter>
#include <QVBoxLayout>

#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/Styles.h"

NotFoundPage::NotFoundPage(QWidget *parent) : KitView(parent), m_text(new MarkupLabel(this))
{
    setObjectName(QStringLiteral("pageNotFound"));
    auto *layout = new QVBoxLayout(this);
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_text, 0, Qt::AlignCenter);
    restyle();
}

void NotFoundPage::restyle()
{
    m_text->setRuns({{QStringLiteral("Page not found"), Fonts::standard(16), Styles::onSurfaceColor(this)}});
}

void NotFoundPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Styles::scaffoldBackgroundColor(this));
}
