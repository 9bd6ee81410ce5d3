#pragma once
// Chooses between a mobile, a tablet and a desktop child by the width its parent gives it.
// The static tests classify by the width of the whole window.
#include <QPointer>
#include <QWidget>

#include "viewkit/WidthClass.h"

class Responsive : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal tabletMinWidth = 650;
    static constexpr qreal desktopMinWidth = 1100;

    Responsive(QWidget *mobile, QWidget *desktop, QWidget *tablet = nullptr, QWidget *parent = nullptr);

    static WidthClass widthClassFor(qreal width);
    // The class of the window that holds widget (the widget itself when it is a window).
    static WidthClass widthClass(const QWidget *widget);
    // The window that holds widget, or will: a view built without a parent inside a
    // BuildingFor scope is styled for the scope's window, where it is about to go.
    static const QWidget *hostWindow(const QWidget *widget);

    // While it lives, views built without a parent take their width class from window (a page
    // or tab built to go into it): built for a default width, each would be built twice.
    class BuildingFor
    {
    public:
        explicit BuildingFor(const QWidget *window);
        ~BuildingFor();
        BuildingFor(const BuildingFor &) = delete;
        BuildingFor &operator=(const BuildingFor &) = delete;

    private:
        const QWidget *m_previous;
    };
    static bool isMobile(const QWidget *widget) { return widthClass(widget) == WidthClass::Mobile; }
    static bool isTablet(const QWidget *widget) { return widthClass(widget) == WidthClass::Tablet; }
    static bool isDesktop(const QWidget *widget) { return widthClass(widget) == WidthClass::Desktop; }

    // The child shown for a given parent width (desktop stands in for a missing tablet child).
    QWidget *childFor(qreal width) const;
    QWidget *current() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_mobile;
    QPointer<QWidget> m_desktop;
    QPointer<QWidget> m_tablet;
    void choose(qreal width);
};
