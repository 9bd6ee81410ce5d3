#pragma once
// The light/dark switch: shows the dark-mode preference (on = dark) and sets it when moved.
#include <QVariantAnimation>
#include <QWidget>

class ThemeSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit ThemeSwitch(QWidget *parent = nullptr);

    bool isOn() const;
    void toggle();
    QSize sizeHint() const override { return {56, 34}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVariantAnimation m_slide;
};
