#pragma once
// Pictures in even cells, as many to a row as the width holds. Past a few rows the grid scrolls
// inside its own box, so that a store page with dozens of screenshots does not push the review's
// decisions pages away.
#include <QList>
#include <QScrollArea>

class PictureGrid : public QScrollArea
{
    Q_OBJECT
public:
    explicit PictureGrid(QList<QWidget *> cells, QWidget *parent = nullptr);

    // The side of one cell (a picture and its gap) and the rows shown before the grid scrolls.
    static constexpr int visibleRows = 3;
    int columns() const { return m_columns; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_cells;
    QWidget *m_inner;
    int m_columns = 1;
    int cellSide() const;
    int columnsFor(int width) const;
    int rowsFor(int width) const;
    void place();
};
