/*
 * Wraps each figure in a MiniInformationWidget inside a CustomCard and lays the cards out in an
 * AspectGrid. restyle reapplies the fixed column count and ratio, with a last grid rule of 16 on
 * desktop and 0 otherwise.
 */
#include "screens/dashboard/InformationCard.h"

#include <QVBoxLayout>

#include "screens/dashboard/AspectGrid.h"
#include "screens/dashboard/MiniInformationWidget.h"
#include "shell/Responsive.h"
#include "viewkit/CustomCard.h"

InformationCard::InformationCard(QList<AdmobInfoModel> figures, int columns, qreal aspectRatio, QWidget *parent)
    : KitView(parent), m_columns(columns), m_aspect(aspectRatio)
{
    setObjectName(QStringLiteral("informationCard"));
    QList<QWidget *> cells;
    // Figures are taken by value and each is moved into its tile. m_tiles keeps the tiles in
    // figure order, while the grid holds their card wrappers.
    for (AdmobInfoModel &figure : figures) {
        auto *tile = new MiniInformationWidget(std::move(figure));
        m_tiles.append(tile);
        cells.append(new CustomCard(tile));
    }
    m_grid = new AspectGrid(cells, columns, aspectRatio, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void InformationCard::restyle()
{
    m_grid->setGeometryRules(m_columns, m_aspect, Responsive::isDesktop(this) ? 16 : 0);
}
