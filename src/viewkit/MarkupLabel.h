#pragma once
// Draws styled runs as one wrapped paragraph, optionally limited to a number of lines with an
// ellipsis at the end of the last one. Its height follows its width.
#include <QList>
#include <QTextLayout>
#include <QWidget>
#include <array>
#include <memory>

#include "viewkit/StyledRun.h"

class MarkupLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MarkupLabel(QWidget *parent = nullptr);
    ~MarkupLabel() override;

    void setRuns(const QList<StyledRun> &runs);
    const QList<StyledRun> &runs() const { return m_runs; }
    // The whole text as shown without limits (markers already removed).
    QString text() const;
    // The text as laid out at the current width (with the ellipsis when it was cut).
    QString shownText() const;
    bool isElided() const;

    void setAlignment(Qt::Alignment alignment);
    // 0: no limit.
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    // Never wrap: one line, cut with an ellipsis.
    void setSingleLine(bool singleLine) { setMaxLines(singleLine ? 1 : 0); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Laid
    {
        std::shared_ptr<QTextLayout> layout;
        qreal height = 0;
        qreal naturalWidth = 0;
        bool elided = false;
        QString text;
    };
    Laid layoutFor(qreal width) const;
    // The whole text, shaped once: laying it out again at another width only breaks lines.
    const std::shared_ptr<QTextLayout> &shaped() const;
    qreal naturalWidth() const;

    QList<StyledRun> m_runs;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_maxLines = 0;
    mutable Laid m_cache;
    mutable qreal m_cacheWidth = -1;
    mutable std::shared_ptr<QTextLayout> m_shaped;
    mutable qreal m_natural = -1;
    // m_cache holds the unwrapped text (each forced line on one line): laid out the same at any
    // width from m_natural up, so it serves those widths without shaping the text again.
    mutable bool m_unwrapped = false;
    bool unwrappedServes(qreal width) const;
    // Heights at the last few widths: nested layouts ask at two or three widths in turn.
    struct Measured
    {
        qreal width = -1;
        int height = 0;
    };
    mutable std::array<Measured, 4> m_measured{};
    mutable int m_nextMeasured = 0;
    void invalidate();
};
