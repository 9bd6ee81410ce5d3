#pragma once
// A chart view that reads out one point at a time: the point under the pointer, or the one the
// arrow keys moved to, gets a crosshair and a label with its date and exact value. It takes the
// focus (with a ring), says the marked point in its accessible description and offers "Save
// chart as…" from its context menu and Ctrl+S.
#include <QChartView>
#include <QList>
#include <QPointF>
#include <functional>

class QValueAxis;

class PointedChartView : public QChartView
{
    Q_OBJECT
public:
    // The label of point index: "Fri 11 Sep 2026: 1.250$".
    using Describe = std::function<QString(int index)>;

    explicit PointedChartView(QChart *chart, QWidget *parent = nullptr);

    // anchors: where each point is drawn, in the axes' values. Clears the mark.
    void setPoints(QList<QPointF> anchors, Describe describe);
    // What the description says while no point is marked.
    void setSummary(const QString &summary);

    int marked() const { return m_marked; }
    // -1 takes the mark away.
    void mark(int index);
    QString markedText() const;
    // The point drawn nearest to x (in the view's coordinates), -1 when there is none.
    int indexAt(qreal x) const;
    // Where the point index is drawn, in the view's coordinates.
    QPointF positionOf(int index) const;

    // Paints the chart alone, without the mark or the focus ring.
    void paintChart(QPainter &painter, const QRectF &target);
    // The widget whose palette says the theme the chart is drawn in.
    const QWidget *themed() const;

Q_SIGNALS:
    void saveRequested();
    void markedChanged(int index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    QList<QPointF> m_anchors;
    Describe m_describe;
    QString m_summary;
    int m_marked = -1;
    bool m_plain = false; // painting for a picture
    bool m_byKeys = false; // the mark came from the keys
    QValueAxis *axis(Qt::Orientation orientation) const;
    void describeMark();
};
