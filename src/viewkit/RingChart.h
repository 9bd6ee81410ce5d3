#pragma once
// The ring chart of the payment views: sections around an empty centre that carries a text; the
// section under the pointer grows outwards and is reported to the owner.
#include <QChartView>
#include <QList>

#include "viewkit/RingChartData.h"

class QLabel;
class QPieSeries;

struct PieChartStyle
{
    int height = 200;
    qreal centreRadius = 65;
    qreal radius = 25;
    qreal touchedRadius = 35;
    int centreFontSize = 25;
};

class RingChart : public QChartView
{
    Q_OBJECT
public:
    // Sections start at three o'clock and run clockwise.
    static constexpr qreal startAngle = 90;

    explicit RingChart(PieChartStyle style, QWidget *parent = nullptr);

    void setSections(const QList<RingChartData> &sections);
    const QList<RingChartData> &sections() const { return m_sections; }
    void setTouchedIndex(int index);
    int touchedIndex() const { return m_touched; }
    void setCentreText(const QString &text);
    QLabel *centreLabel() const { return m_centre; }

    // The section under a point of the view, or -1 (the centre, outside the ring, an empty section).
    int sectionAt(QPointF position) const;
    // The drawn angles (degrees) of each section.
    QList<qreal> spans() const;
    // Where a section's middle lies (for tests and for tooltips): at mid-ring radius.
    QPointF sectionCentre(int index) const;
    // Takes the theme's colours; the views that hold a ring call this from their own restyle,
    // since a theme switch restyles kit views only.
    void restyle();

Q_SIGNALS:
    // On every pointer event: the section under the pointer, or -1.
    void touched(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PieChartStyle m_style;
    QList<RingChartData> m_sections;
    int m_touched = -1;
    QPieSeries *m_base;
    QPieSeries *m_raised;
    QLabel *m_centre;
    QPointF centre() const;
    void rebuildSlices();
    const QWidget *themed() const;
    void resize();
};
