#pragma once
// A title in Capriola; one line, cut with an ellipsis.
#include "viewkit/MarkupView.h"

class TitleText : public MarkupView
{
    Q_OBJECT
public:
    explicit TitleText(const QString &text, bool isHeader = false, QColor color = {}, QWidget *parent = nullptr);

    static int sizeFor(bool isHeader, WidthClass widthClass);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;

private:
    bool m_isHeader;
    QColor m_color;
};
