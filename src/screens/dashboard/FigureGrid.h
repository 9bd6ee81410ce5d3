/*
 * Declares the figure grid widget and gives access to its grid and its tiles.
 */
#pragma once
// A non-scrolling grid of home tiles, one per figure.
#include <QList>

#include "metrics/Figure.h"
#include "viewkit/KitView.h"

class AspectGrid;
class FigureTile;

class FigureGrid : public KitView
{
    Q_OBJECT
public:
    FigureGrid(QList<Figure> figures, int columns, qreal aspectRatio, QWidget *parent = nullptr);

    AspectGrid *grid() const { return m_grid; }
    // The tiles in the same order as the figures given to the constructor.
    QList<FigureTile *> tiles() const { return m_tiles; }

protected:
    void restyle() override;

private:
    int m_columns;
    qreal m_aspect;
    AspectGrid *m_grid;
    QList<FigureTile *> m_tiles;
};
