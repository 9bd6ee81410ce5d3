/*
 * A flat back button and a one-line "go back" label sit in a row, with a trailing stretch keeping
 * both at the left. A click calls onPressed when one was given. restyle tints the icon and the
 * text with the surface's foreground colour, and runs once at the end of construction.
 */
#include "viewkit/BackButtonRow.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"
#include "viewkit/MarkupLabel.h"

BackButtonRow::BackButtonRow(std::function<void()> onPressed, QWidget *parent)
    : KitView(parent), m_button(new QToolButton(this)), m_text(new MarkupLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_button->setObjectName(QStringLiteral("backButton"));
    m_button->setAutoRaise(true);
    m_button->setIconSize(QSize(24, 24));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setToolTip(tr("Back"));
    m_button->setAccessibleName(tr("Go back"));
    // The callback is moved into the lambda, and an empty std::function is skipped rather than
    // called.
    connect(m_button, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    row->addWidget(m_button);
    m_text->setMaxLines(1);
    row->addWidget(m_text);
    row->addStretch(1);
    restyle();
}

void BackButtonRow::restyle()
{
    const QColor color = Styles::onSurfaceColor(this);
    m_button->setIcon(Icons::icon(QStringLiteral("back"), color));
    m_text->setRuns({{QStringLiteral("go back"), Fonts::standard(16, 500), color}});
}
