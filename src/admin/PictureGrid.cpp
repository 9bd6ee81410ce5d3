/*
 * Lays out equal square cells in a grid whose column count follows the widget's width. The grid
 * reports a height of at most visibleRows rows and scrolls past that inside its own box. cellSide,
 * columnsFor and rowsFor feed both the size hints and place. Each resize runs place, which
 * positions every cell and sizes the inner widget.
 */
#include "admin/PictureGrid.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "viewkit/AppAvatarRow.h"
#include "viewkit/Responsive.h"

namespace {
constexpr int cellGap = 12;
}

PictureGrid::PictureGrid(QList<QWidget *> cells, QWidget *parent)
    : QScrollArea(parent), m_cells(std::move(cells)), m_inner(new QWidget)
{
    setObjectName(QStringLiteral("pictureGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    m_inner->setAutoFillBackground(false);
    // The cells are reparented to the inner widget, which the scroll area owns through setWidget.
    for (QWidget *cell : std::as_const(m_cells))
        cell->setParent(m_inner);
    setWidget(m_inner);
}

int PictureGrid::cellSide() const
{
    // A cell is the picture size for the current width class plus a 12-pixel gap.
    return AppAvatarRow::pictureSizeFor(false, Responsive::widthClass(this)) + cellGap;
}

int PictureGrid::columnsFor(int width) const
{
    // Whole cells only, at least one: with a side of 112, a width of 500 gives 4 columns.
    return std::max(1, width / cellSide());
}

int PictureGrid::rowsFor(int width) const
{
    const int columns = columnsFor(width);
    // Rounded-up division: 10 cells in 4 columns give (10 + 3) / 4 = 3 rows.
    return int((m_cells.size() + columns - 1) / columns);
}

int PictureGrid::heightForWidth(int width) const
{
    // The height is capped at visibleRows rows. With a side of 112, 20 cells in 4 columns (5 rows)
    // ask for 3 × 112 = 336, and the rest scrolls.
    return std::min(rowsFor(width), visibleRows) * cellSide();
}

QSize PictureGrid::sizeHint() const
{
    // The preferred width is four cells. Before the widget has a width, the height is measured at
    // that width.
    return {cellSide() * 4, heightForWidth(width() > 0 ? width() : cellSide() * 4)};
}

QSize PictureGrid::minimumSizeHint() const
{
    // An empty grid may collapse to zero height.
    return {cellSide(), m_cells.isEmpty() ? 0 : cellSide()};
}

void PictureGrid::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    place();
}

void PictureGrid::place()
{
    const int side = cellSide();
    // The scroll bar takes its width only when the rows overflow.
    const bool overflows = rowsFor(width()) > visibleRows;
    // When the rows overflow, the scroll bar's width is taken off before the columns are counted,
    // so no cell ends up under the bar.
    const int usable = width() - (overflows ? verticalScrollBar()->sizeHint().width() : 0);
    m_columns = columnsFor(usable);
    const int rows = int((m_cells.size() + m_columns - 1) / m_columns);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        QWidget *cell = m_cells.at(i);
        // Cell i goes to column i % columns and row i / columns. Half the gap is trimmed off its
        // width.
        cell->setGeometry(int(i % m_columns) * side, int(i / m_columns) * side, side - cellGap / 2, side);
        cell->show();
    }
    // The inner widget is sized here by hand because the area does not resize it, and it is at
    // least one cell wide.
    m_inner->resize(std::max(usable, side), rows * side);
    setVerticalScrollBarPolicy(overflows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int wanted = heightForWidth(width());
    // A changed wanted height makes the parent layout ask heightForWidth again.
    if (height() != wanted)
        updateGeometry();
}
