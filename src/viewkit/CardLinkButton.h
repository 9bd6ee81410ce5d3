#pragma once
// A compact text link with an optional icon, used on cards (busy for at most 30 s; ignores
// presses while busy).
#include "viewkit/LoadingButton.h"

class MarkupLabel;
class DotsWave;
class QLabel;

class CardLinkButton : public LoadingButton
{
    Q_OBJECT
public:
    static constexpr int timeout = 30'000;
    CardLinkButton(const QString &text, PressAction onPressed, const QString &icon = {}, bool showIcon = true,
                         QColor textColor = {}, QColor iconColor = {}, bool withLoading = true,
                         QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void showLoading(bool loading) override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QString m_iconName;
    bool m_showIcon;
    QColor m_textColor;
    QColor m_iconColor;
    MarkupLabel *m_label;
    QLabel *m_icon = nullptr;
    DotsWave *m_dots;
};
