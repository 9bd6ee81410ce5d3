#pragma once
// The card of the admin lists: rounded corners (radius 12) with a thin blue line along its top
// and leading edge, holding its rows in a column.
#include "viewkit/KitView.h"

class QVBoxLayout;

class AdminCard : public KitView
{
    Q_OBJECT
public:
    explicit AdminCard(QList<QWidget *> rows = {}, QWidget *parent = nullptr);

    void addRow(QWidget *row);
    void addLayout(QLayout *layout);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};
