/*
 * A square spinner widget of a fixed side; it owns its rotation animation by value, and that
 * animation runs only between show and hide.
 */
#pragma once
// A small circular spinner for pictures that are loading.
#include <QVariantAnimation>
#include <QWidget>

class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(int size, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QVariantAnimation m_turn;
};
