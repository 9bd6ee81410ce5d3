#include "viewkit/Responsive.h"

#include <QResizeEvent>
#include <QVBoxLayout>

Responsive::Responsive(QWidget *mobile, QWidget *desktop, QWidget *tablet, QWidget *parent)
    : QWidget(parent), m_mobile(mobile), m_desktop(desktop), m_tablet(tablet)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *child : {mobile, tablet, desktop}) {
        if (child) {
            layout->addWidget(child);
            child->hide();
        }
    }
    choose(width());
}

WidthClass Responsive::widthClassFor(qreal width)
{
    if (width >= desktopMinWidth)
        return WidthClass::Desktop;
    if (width >= tabletMinWidth)
        return WidthClass::Tablet;
    return WidthClass::Mobile;
}

WidthClass Responsive::widthClass(const QWidget *widget)
{
    if (!widget)
        return WidthClass::Desktop;
    return widthClassFor(widget->window()->width());
}

QWidget *Responsive::childFor(qreal width) const
{
    switch (widthClassFor(width)) {
    case WidthClass::Desktop:
        return m_desktop;
    case WidthClass::Tablet:
        return m_tablet ? m_tablet.data() : m_desktop.data();
    case WidthClass::Mobile:
        break;
    }
    return m_mobile;
}

QWidget *Responsive::current() const
{
    for (QWidget *child : {m_mobile.data(), m_tablet.data(), m_desktop.data()}) {
        if (child && !child->isHidden())
            return child;
    }
    return nullptr;
}

void Responsive::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    choose(event->size().width());
}

void Responsive::choose(qreal width)
{
    QWidget *chosen = childFor(width);
    for (QWidget *child : {m_mobile.data(), m_tablet.data(), m_desktop.data()}) {
        if (child && child != chosen)
            child->hide();
    }
    if (chosen)
        chosen->show();
}
