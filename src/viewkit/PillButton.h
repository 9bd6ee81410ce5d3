#pragma once
// A gradient pill with a white icon and text (busy for at most 30 s; ignores presses while busy).
#include "viewkit/LoadingButton.h"

class LeadingWidget;
class HalfTriangleDots;
class QLabel;

class PillButton : public LoadingButton
{
    Q_OBJECT
public:
    static constexpr int timeout = 30'000;
    PillButton(const QString &text, const QString &icon, PressAction onPressed, bool showIcon = true,
                     QList<QColor> colors = {}, bool withLoading = true, QWidget *parent = nullptr);

protected:
    void showLoading(bool loading) override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> m_colors;
    bool m_showIcon;
    QLabel *m_icon;
    LeadingWidget *m_text;
    HalfTriangleDots *m_dots;
};
