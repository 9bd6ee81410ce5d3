#pragma once
// Base of the kit's views: restyle() runs when the view is first shown, when the theme
// changes (palette), when the window crosses a width class (restyleTree from the window) and
// when the view is shown again after it was styled for another window or width class (built
// outside the window, or rebuilt while a page covered it).
#include <QWidget>

#include "viewkit/WidthClass.h"

class KitView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Restyles root and every kit view below it.
    static void restyleTree(QWidget *root);
    // Restyles only the views at or below root that were styled for another window or width class.
    static void refreshTree(QWidget *root);

    // Whether the last restyle was for the window and width class the view is in now.
    bool styledForCurrentWindow() const;

protected:
    virtual void restyle() {}
    bool event(QEvent *event) override;

private:
    bool m_restyling = false;
    bool m_styled = false;
    WidthClass m_styledFor = WidthClass::Desktop;
    const QWidget *m_styledIn = nullptr; // compared, never used
    void runRestyle();
};
