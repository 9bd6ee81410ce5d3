/*
 * Built once with its figures, column count and aspect ratio. The count and ratio are kept so that
 * restyle can reapply them, and tiles() exposes the per-figure widgets in the order the figures
 * were given.
 */
#pragma once
// A non-scrolling grid of home tiles, one per figure.
#include <QList>

#include "metrics/AdmobInfoModel.h"
#include "viewkit/KitView.h"

class AspectGrid;
class MiniInformationWidget;

class InformationCard : public KitView
{
    Q_OBJECT
public:
    InformationCard(QList<AdmobInfoModel> figures, int columns, qreal aspectRatio, QWidget *parent = nullptr);

    AspectGrid *grid() const { return m_grid; }
    QList<MiniInformationWidget *> tiles() const { return m_tiles; }

protected:
    void restyle() override;

private:
    int m_columns;
    qreal m_aspect;
    AspectGrid *m_grid;
    QList<MiniInformationWidget *> m_tiles;
};
