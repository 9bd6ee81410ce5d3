#pragma once
// Base of the kit's views: restyle() runs when the view is first shown, when the theme
// changes (palette) and when the window crosses a width class (restyleTree from the window).
#include <QWidget>

class KitView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Restyles root and every kit view below it.
    static void restyleTree(QWidget *root);

protected:
    virtual void restyle() {}
    bool event(QEvent *event) override;

private:
    bool m_restyling = false;
    void runRestyle();
};
