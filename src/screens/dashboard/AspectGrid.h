/*
 * Declares the grid widget. setGeometryRules changes the column count, the ratio and the spacing,
 * then relays the tiles. The private tileWidth does the arithmetic, and place does the
 * positioning.
 */
#pragma once
// A non-scrolling grid of tiles of one width-to-height ratio; its height follows its width.
#include <QList>
#include <QPointer>
#include <QWidget>

class AspectGrid : public QWidget
{
    Q_OBJECT
public:
    explicit AspectGrid(QList<QWidget *> tiles, int columns = 1, qreal aspectRatio = 1, int spacing = 0,
                        QWidget *parent = nullptr);

    void setGeometryRules(int columns, qreal aspectRatio, int spacing);
    int columns() const { return m_columns; }
    qreal aspectRatio() const { return m_aspect; }
    int spacing() const { return m_spacing; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // An entry turns null when its tile is deleted elsewhere, and place skips it.
    QList<QPointer<QWidget>> m_tiles;
    int m_columns;
    qreal m_aspect;
    int m_spacing;
    qreal tileWidth(int width) const;
    void place();
};
