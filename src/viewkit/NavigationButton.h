/*
 * Declares a fixed-size icon button that calls a std::function when activated. setSelected updates
 * the look and the accessible checked state, and the size hint matches the fixed 60 by 60 size.
 */
#pragma once
// A round navigation badge holding an icon; blue accent when selected.
#include <functional>

#include "viewkit/KitView.h"

class NavigationButton : public KitView
{
    Q_OBJECT
public:
    NavigationButton(std::function<void()> onPressed, const QString &iconName, bool selected = false,
                     QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return {60, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onPressed;
    QString m_iconName;
    bool m_selected;
};
