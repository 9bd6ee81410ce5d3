#pragma once
// The two-step indicator of the workflow page: circles "1" and "2" joined by a line, coloured
// by how far the application has come.
#include "viewkit/KitView.h"

class WorkflowStepIndicator : public KitView
{
    Q_OBJECT
public:
    static constexpr int circleSize = 50;
    explicit WorkflowStepIndicator(const QString &status, QWidget *parent = nullptr);

    QString status() const { return m_status; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_status;
};
