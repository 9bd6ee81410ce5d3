#pragma once
// The full-width confirm button of the forms (busy for at most 15 s; pressable while busy).
#include "viewkit/LoadingButton.h"

class QLabel;
class TitleText;
class DotsWave;

class ConfirmButton : public LoadingButton
{
    Q_OBJECT
public:
    static constexpr int timeout = 15'000;
    ConfirmButton(const QString &text, PressAction onPressed, QList<QColor> colors, bool withLoading = true,
                  QWidget *parent = nullptr);

    // A white icon after the text (such as "arrowForward"); hidden while busy.
    void setIcon(const QString &name);
    QString iconName() const { return m_iconName; }

protected:
    void showLoading(bool loading) override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool focusIsInForm() const;
    QList<QColor> m_colors;
    TitleText *m_title;
    QLabel *m_icon;
    QString m_iconName;
    DotsWave *m_dots;
};
