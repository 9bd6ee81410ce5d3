/*
 * Places tiles in rows of equal cells, where each cell's height is its width divided by the aspect
 * ratio. Parent layouts ask heightForWidth for the height, because of the height-for-width policy.
 * Each resize and each real rule change reruns place, which sets the geometry of every tile that
 * still exists.
 */
#include "screens/dashboard/AspectGrid.h"

#include <QResizeEvent>
#include <cmath>

AspectGrid::AspectGrid(QList<QWidget *> tiles, int columns, qreal aspectRatio, int spacing, QWidget *parent)
    : QWidget(parent), m_columns(qMax(1, columns)), m_aspect(aspectRatio > 0 ? aspectRatio : 1), m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *tile : tiles) {
        tile->setParent(this);
        m_tiles.append(tile);
    }
}

void AspectGrid::setGeometryRules(int columns, qreal aspectRatio, int spacing)
{
    columns = qMax(1, columns);
    aspectRatio = aspectRatio > 0 ? aspectRatio : 1;
    if (columns == m_columns && qFuzzyCompare(aspectRatio, m_aspect) && spacing == m_spacing)
        return;
    m_columns = columns;
    m_aspect = aspectRatio;
    m_spacing = spacing;
    updateGeometry();
    place();
}

qreal AspectGrid::tileWidth(int width) const
{
    // For width 620, 3 columns and spacing 10: (620 - 20) / 3 = 200 per tile. The result is 0 when
    // the spacing alone is wider than the widget.
    return qMax<qreal>(0, (width - m_spacing * (m_columns - 1)) / qreal(m_columns));
}

int AspectGrid::heightForWidth(int width) const
{
    const int rows = (int(m_tiles.size()) + m_columns - 1) / m_columns;
    if (rows == 0)
        return 0;
    // Rows round up: 4 tiles in 3 columns make 2 rows. With tile width 200, ratio 2 and spacing
    // 10, the height is 2 * 100 + 10 = 210.
    return int(std::ceil(rows * tileWidth(width) / m_aspect + (rows - 1) * m_spacing));
}

QSize AspectGrid::sizeHint() const
{
    const int width = 600;
    return {width, heightForWidth(width)};
}

QSize AspectGrid::minimumSizeHint() const
{
    return {m_columns * 40, 0};
}

void AspectGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AspectGrid::place()
{
    const qreal w = tileWidth(width());
    const qreal h = w / m_aspect;
    int i = 0;
    for (const QPointer<QWidget> &tile : m_tiles) {
        if (!tile)
            continue;
        const int row = i / m_columns;
        const int column = i % m_columns;
        const int x = int(std::round(column * (w + m_spacing)));
        const int y = int(std::round(row * (h + m_spacing)));
        // The right and bottom edges are rounded on their own, rather than by adding a rounded
        // width, so neighbouring tiles meet without one-pixel gaps or overlaps.
        const int right = int(std::round(column * (w + m_spacing) + w));
        const int bottom = int(std::round(row * (h + m_spacing) + h));
        tile->setGeometry(x, y, right - x, bottom - y);
        ++i;
    }
}
