#pragma once
// The page of a route that leads nowhere: the centred text "Page not found".
#include "viewkit/KitView.h"

class MarkupLabel;

class NotFoundPage : public KitView
{
    Q_OBJECT
public:
    explicit NotFoundPage(QWidget *parent = nullptr);

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    MarkupLabel *m_text;
};
