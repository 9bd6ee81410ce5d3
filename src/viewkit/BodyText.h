#pragma once
// Body text in ABeeZee on a card-coloured box filling the row; "limited" keeps it to two lines.
#include "viewkit/MarkupView.h"

class BodyText : public MarkupView
{
    Q_OBJECT
public:
    explicit BodyText(const QString &text, bool compact = false, bool limited = false, QWidget *parent = nullptr);

    static int sizeFor(bool compact, WidthClass widthClass);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;
    QColor boxColor() const override;
    int fixedBoxHeight(WidthClass widthClass) const override;

private:
    bool m_compact;
    bool m_limited;
};
