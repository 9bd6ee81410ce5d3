/*
 * A container that stacks up to three children in a zero-margin layout and shows only the one for
 * its own width. It chooses again on each resize, hiding the others before showing the chosen one.
 * The static tests classify by the width of the host window instead. BuildingFor keeps a
 * process-wide pointer that makes an unparented, never-shown tree take its width class from a
 * given window; scopes nest by saving the previous value.
 */
#include "viewkit/Responsive.h"

#include <QResizeEvent>
#include <QVBoxLayout>

Responsive::Responsive(QWidget *mobile, QWidget *desktop, QWidget *tablet, QWidget *parent)
    : QWidget(parent), m_mobile(mobile), m_desktop(desktop), m_tablet(tablet)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Every child starts hidden; choose then shows one for the width at construction time.
    for (QWidget *child : {mobile, tablet, desktop}) {
        if (child) {
            layout->addWidget(child);
            child->hide();
        }
    }
    choose(width());
}

// For example, 649 is Mobile, 650 is Tablet, 1099.9 is Tablet and 1100 is Desktop.
WidthClass Responsive::widthClassFor(qreal width)
{
    if (width >= desktopMinWidth)
        return WidthClass::Desktop;
    if (width >= tabletMinWidth)
        return WidthClass::Tablet;
    return WidthClass::Mobile;
}

namespace {
const QWidget *buildingFor = nullptr;
}

Responsive::BuildingFor::BuildingFor(const QWidget *window) : m_previous(buildingFor)
{
    // The override is always the top-level window of the argument, not the argument itself.
    buildingFor = window ? window->window() : nullptr;
}

Responsive::BuildingFor::~BuildingFor()
{
    buildingFor = m_previous;
}

const QWidget *Responsive::hostWindow(const QWidget *widget)
{
    const QWidget *top = widget->window();
    // Only a tree that was never shown and has no window of its own yet: a dialog shown
    // meanwhile is a window of its own.
    if (buildingFor && top != buildingFor && !top->parentWidget() && !top->isVisible()
        && !top->testAttribute(Qt::WA_WState_Created))
        return buildingFor;
    return top;
}

WidthClass Responsive::widthClass(const QWidget *widget)
{
    // A null widget is classed as Desktop.
    if (!widget)
        return WidthClass::Desktop;
    return widthClassFor(hostWindow(widget)->width());
}

QWidget *Responsive::childFor(qreal width) const
{
    switch (widthClassFor(width)) {
    case WidthClass::Desktop:
        return m_desktop;
    case WidthClass::Tablet:
        // Tablet falls back to desktop. A missing mobile child returns null, and choose then shows
        // nothing.
        return m_tablet ? m_tablet.data() : m_desktop.data();
    case WidthClass::Mobile:
        break;
    }
    return m_mobile;
}

QWidget *Responsive::current() const
{
    // isHidden is true only for an explicit hide, so this finds the chosen child even before the
    // container itself is shown.
    for (QWidget *child : {m_mobile.data(), m_tablet.data(), m_desktop.data()}) {
        if (child && !child->isHidden())
            return child;
    }
    return nullptr;
}

void Responsive::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The class is taken from this widget's new width, not the window's.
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
