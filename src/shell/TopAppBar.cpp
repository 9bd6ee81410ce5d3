/*
 * Builds the top bar as one fixed-height row that expands only horizontally. The row holds the
 * logo, the product title, a stretch that pushes the rest to the end, and the theme switch.
 */
#include "shell/TopAppBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "viewkit/PictureView.h"
#include "viewkit/ThemeSwitch.h"
#include "viewkit/TitleText.h"

TopAppBar::TopAppBar(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("topAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    // Decoded as the PNG it is: a pixmap left to find the format loads every image plugin.
    const QPixmap picture = QPixmap::fromImage(PictureView::decodeAsset(QStringLiteral("assets/logo/logo.png")));
    if (!picture.isNull()) {
        // The bitmap is always rendered at 2x or more. A ratio of 1 gives an 80-pixel-high bitmap
        // that, tagged with ratio 2, paints 40 logical pixels high; a ratio of 3 gives 120 pixels.
        const qreal ratio = devicePixelRatioF() > 1 ? devicePixelRatioF() : 2.0;
        QPixmap scaled = picture.scaledToHeight(qRound(40 * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }
    // The label keeps its 40-pixel height even when decoding fails and it stays empty, so the
    // row's height does not change.
    logo->setFixedHeight(40);
    logo->setAccessibleName(QStringLiteral("Quillet"));
    row->addWidget(logo, 0, Qt::AlignVCenter);

    auto *heading = new TitleText(title(), true, {}, this);
    heading->setObjectName(QStringLiteral("productTitle"));
    row->addWidget(heading, 0, Qt::AlignVCenter);
    row->addStretch(1);

    auto *themeSwitch = new ThemeSwitch(this);
    themeSwitch->setObjectName(QStringLiteral("themeSwitch"));
    themeSwitch->setAccessibleName(QStringLiteral("Dark theme"));
    row->addWidget(themeSwitch, 0, Qt::AlignVCenter);
}
