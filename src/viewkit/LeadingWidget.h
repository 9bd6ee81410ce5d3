#pragma once
// A light leading line; its last plain run is set in ABeeZee.
#include "viewkit/MarkupView.h"

class LeadingWidget : public MarkupView
{
    Q_OBJECT
public:
    explicit LeadingWidget(const QString &text, QColor color = {}, QWidget *parent = nullptr);

    static int sizeFor(WidthClass widthClass);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;

private:
    QColor m_color;
};
