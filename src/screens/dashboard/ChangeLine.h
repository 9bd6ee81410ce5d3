#pragma once
// One line telling how a figure changed: the difference in the metric's format, " | ", then the
// percent; each coloured by its sign (green from zero up, orange below), cut with an ellipsis.
#include <QColor>
#include <QList>

#include "metrics/Change.h"
#include "viewkit/KitView.h"
#include "viewkit/StyledRun.h"

class MarkupLabel;

class ChangeLine : public KitView
{
    Q_OBJECT
public:
    ChangeLine(const QString &metric, const Change &change, int pixelSize = 14, QWidget *parent = nullptr);

    void setChange(const QString &metric, const Change &change);
    MarkupLabel *label() const { return m_label; }

    // The colour of a change text: its number with every "%" removed; no number counts as 0.
    static QColor colorFor(const QString &text);
    static bool isNegative(const QString &text);
    static QList<StyledRun> runsFor(const QString &metric, const Change &change, const QFont &font);

protected:
    void restyle() override;

private:
    QString m_metric;
    Change m_change;
    int m_pixelSize;
    MarkupLabel *m_label;
};
