/*
 * Wraps each figure in a FigureTile inside a Card and places the cards in an AspectGrid with the
 * given columns and aspect. Those two values are kept for restyle, which changes only the spacing.
 */
#include "screens/dashboard/FigureGrid.h"

#include <QVBoxLayout>

#include "screens/dashboard/AspectGrid.h"
#include "screens/dashboard/FigureTile.h"
#include "viewkit/Responsive.h"
#include "viewkit/Card.h"

FigureGrid::FigureGrid(QList<Figure> figures, int columns, qreal aspectRatio, QWidget *parent)
    : KitView(parent), m_columns(columns), m_aspect(aspectRatio)
{
    setObjectName(QStringLiteral("informationCard"));
    QList<QWidget *> cells;
    // The list is taken by value, so each figure can be moved into its tile.
    for (Figure &figure : figures) {
        auto *tile = new FigureTile(std::move(figure));
        m_tiles.append(tile);
        cells.append(new Card(tile));
    }
    m_grid = new AspectGrid(cells, columns, aspectRatio, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void FigureGrid::restyle()
{
    // Columns and aspect stay as constructed. Only the spacing changes: 16 on desktop, 0
    // elsewhere.
    m_grid->setGeometryRules(m_columns, m_aspect, Responsive::isDesktop(this) ? 16 : 0);
}
