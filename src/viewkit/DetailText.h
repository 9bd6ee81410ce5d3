#pragma once
// The detail line of forms, cards and banners, in ABeeZee, with its own sizes and alignment.
#include "viewkit/MarkupView.h"

struct DetailTextOptions
{
    Qt::Alignment alignment = Qt::AlignLeft;
    bool isSmall = false;
    bool isLarge = false;
    bool isBold = false;
    QColor color;         // plain runs; none: the title colour of the theme
    QColor emphasisColor; // none: the theme's link colour
    bool readableOnCard = false; // both colours kept in hue but made readable on the theme's card
    int maxLines = 0;     // 0: no limit
    Qt::Alignment boxAlignment = {}; // none: as alignment
};

class DetailText : public MarkupView
{
    Q_OBJECT
public:
    explicit DetailText(const QString &text, DetailTextOptions options = {}, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setEmphasisColor(const QColor &color);

    static int sizeFor(const DetailTextOptions &options, WidthClass widthClass);
    static Qt::Alignment _mapAlignmentToTextAlign(Qt::Alignment alignment);

protected:
    QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const override;

private:
    DetailTextOptions m_options;
};
