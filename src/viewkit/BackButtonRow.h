#pragma once
// A back arrow and the words "go back".
#include <functional>

#include "viewkit/KitView.h"

class QToolButton;
class MarkupLabel;

class BackButtonRow : public KitView
{
    Q_OBJECT
public:
    explicit BackButtonRow(std::function<void()> onPressed, QWidget *parent = nullptr);
    QToolButton *button() const { return m_button; }

protected:
    void restyle() override;

private:
    QToolButton *m_button;
    MarkupLabel *m_text;
};
