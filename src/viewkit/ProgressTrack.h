#pragma once
// A rounded progress bar: a track and a filled part for a value from 0 to 1.
#include <QColor>
#include <QWidget>

class ProgressTrack : public QWidget
{
    Q_OBJECT
public:
    ProgressTrack(const QColor &track, const QColor &bar, int barHeight, QWidget *parent = nullptr);

    void setValue(qreal value);
    qreal value() const { return m_value; }
    void setBarHeight(int height);
    void setBarColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_track;
    QColor m_bar;
    qreal m_value = 0;
};
