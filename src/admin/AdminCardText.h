#pragma once
// A line of the admin cards: plain text in one colour and weight, with its own sizes for a
// desktop window and for narrower ones; one line cut with an ellipsis unless told otherwise.
#include "viewkit/MarkupView.h"

struct AdminCardTextOptions
{
    QColor color; // none: the title colour of the theme
    int weight = 500;
    int desktopSize = 15;
    int otherSize = 15;
    bool singleLine = true;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class AdminCardText : public MarkupView
{
    Q_OBJECT
public:
    explicit AdminCardText(const QString &text, AdminCardTextOptions options = {}, QWidget *parent = nullptr);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;

private:
    AdminCardTextOptions m_options;
};
