/*
 * Draws a 60 by 60 round badge with a tinted icon and a focus ring, and runs its callback on a
 * left click released inside it or on Space, Return or Enter. The selected state picks the badge
 * and icon colours and is also reported to screen readers as the checked state of a page tab.
 */
#include "viewkit/NavigationButton.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "viewkit/AccessibleControl.h"
#include "viewkit/FocusRing.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Icons.h"

NavigationButton::NavigationButton(std::function<void()> onPressed, const QString &iconName, bool selected,
                                   QWidget *parent)
    : KitView(parent), m_onPressed(std::move(onPressed)), m_iconName(iconName), m_selected(selected)
{
    setFixedSize(60, 60);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Icon only: give screen readers the entry's name.
    static const QHash<QString, QString> names = {
        {QStringLiteral("house"), tr("Home")},        {QStringLiteral("barChart"), tr("Charts")},
        {QStringLiteral("money"), tr("Payment")},     {QStringLiteral("list"), tr("Applications")},
        {QStringLiteral("admin"), tr("Administration")}};
    AccessibleControl::setRole(this, QAccessible::PageTab);
    // An icon name missing from the table is used as the accessible name itself.
    setAccessibleName(names.value(iconName, iconName));
    AccessibleControl::setChecked(this, m_selected);
}

void NavigationButton::setSelected(bool selected)
{
    m_selected = selected;
    AccessibleControl::setChecked(this, selected);
    update();
}

void NavigationButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A circle inside a margin of 10.
    const QRectF badge = QRectF(rect()).adjusted(10, 10, -10, -10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? NamedColors::blueAccent() : Styles::lightLightWhiteColor());
    painter.drawEllipse(badge);
    if (hasFocus())
        FocusRing::paintRound(painter, badge.adjusted(-6, -6, 6, 6), this);
    const QPixmap icon = Icons::pixmap(m_iconName, m_selected ? QColor(Qt::white) : Styles::quietIconColor(), 20,
                                       devicePixelRatioF());
    // The 20 px icon is offset by half its size so that it sits centred in the badge.
    painter.drawPixmap(QPointF(badge.center().x() - 10, badge.center().y() - 10), icon);
}

void NavigationButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged outside before release does not activate the button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onPressed)
        m_onPressed();
}

void NavigationButton::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to the base class so that focus moves and shortcuts still work.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onPressed)
        m_onPressed();
    else
        KitView::keyPressEvent(event);
}
