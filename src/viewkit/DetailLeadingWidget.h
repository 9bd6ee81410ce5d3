#pragma once
// The detail line of forms, cards and banners, in ABeeZee, with its own sizes and alignment.
#include "viewkit/MarkupView.h"

struct DetailLeadingOptions
{
    Qt::Alignment alignment = Qt::AlignLeft;
    bool isSmall = false;
    bool isLarge = false;
    bool isBold = false;
    QColor color;         // plain runs; none: the title colour of the theme
    QColor emphasisColor; // none: blue accent
    int maxLines = 0;     // 0: no limit
    Qt::Alignment boxAlignment = {}; // none: as alignment
};

class DetailLeadingWidget : public MarkupView
{
    Q_OBJECT
public:
    explicit DetailLeadingWidget(const QString &text, DetailLeadingOptions options = {}, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setEmphasisColor(const QColor &color);

    static int sizeFor(const DetailLeadingOptions &options, WidthClass widthClass);
    static Qt::Alignment _mapAlignmentToTextAlign(Qt::Alignment alignment);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;

private:
    DetailLeadingOptions m_options;
};
