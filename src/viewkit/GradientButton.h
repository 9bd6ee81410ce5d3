#pragma once
// A gradient button that fills its share of the row, with an optional badge
// (busy for at most 30 s; ignores presses while busy).
#include "viewkit/LoadingButton.h"

class TitleText;
class HalfTriangleDots;
class QLabel;

class GradientButton : public LoadingButton
{
    Q_OBJECT
public:
    static constexpr int timeout = 30'000;
    GradientButton(const QString &text, const QString &badge, PressAction onPressed, QList<QColor> colors = {},
                     bool withLoading = true, QWidget *parent = nullptr);

protected:
    void showLoading(bool loading) override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> m_colors;
    TitleText *m_title;
    QLabel *m_badge = nullptr;
    HalfTriangleDots *m_dots;
};
