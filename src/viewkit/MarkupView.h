#pragma once
// The common frame of the text views: one row holding one rounded box with the marked-up text.
// Subclasses choose the run styles; the frame redoes them on theme and width-class changes.
#include <QColor>

#include "viewkit/WidthClass.h"
#include "viewkit/KitView.h"
#include "viewkit/Markup.h"
#include "viewkit/StyledRun.h"

class MarkupLabel;
class QHBoxLayout;

class MarkupView : public KitView
{
    Q_OBJECT
public:
    explicit MarkupView(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    MarkupLabel *label() const { return m_label; }

    // Where the box sits in its row (left, centre, right), or fill the row.
    void setBoxAlignment(Qt::Alignment alignment);
    void setFillWidth(bool fill);
    // Vertical margins of the row; by default 10 (desktop, tablet) or 7 (mobile).
    void setVerticalMargins(int margins);

protected:
    virtual QList<StyledRun> styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const = 0;
    // Background of the box (invalid: none).
    virtual QColor boxColor() const { return {}; }
    // Fixed height of the box (0: as the text needs).
    virtual int fixedBoxHeight(WidthClass) const { return 0; }
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

    QColor resolvedColor(const QColor &color) const;

private:
    QString m_text;
    MarkupLabel *m_label;
    QHBoxLayout *m_row;
    Qt::Alignment m_boxAlignment = Qt::AlignLeft;
    bool m_fill = false;
    int m_verticalMargins = -1;
    void placeLabel();
};
