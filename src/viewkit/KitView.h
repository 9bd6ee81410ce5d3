#pragma once
// Base of the kit's views: restyle() runs when the view is first shown, when the theme
// changes (palette), when the window crosses a width class (restyleTree from the window) and
// when the view is shown again after it was styled for another window, width class or theme
// (built outside the window, rebuilt while a page covered it, or hidden in a shown window while
// the theme or the width class changed: such a view restyles when it is shown, not before).
#include <QWidget>

#include "viewkit/WidthClass.h"

class KitView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Restyles root and every kit view below it (those hidden in a shown window when shown).
    static void restyleTree(QWidget *root);
    // Restyles only the views at or below root that were styled for another window, width class
    // or theme (those hidden in a shown window when shown).
    static void refreshTree(QWidget *root);

    // Whether the last restyle was for the window, width class and theme the view is in now.
    bool styledForCurrentWindow() const;

protected:
    virtual void restyle() {}
    bool event(QEvent *event) override;

private:
    bool m_restyling = false;
    bool m_styled = false;
    WidthClass m_styledFor = WidthClass::Desktop;
    quint64 m_styledTheme = 0;
    const QWidget *m_styledIn = nullptr; // compared, never used
    void runRestyle();
    // Hidden in a window on screen: styling it now would be work nobody sees before it is shown.
    bool restylesWhenShown() const;
};
