/*
 * Builds a row with a square picture box at the left, the one-line title (or an empty stretch)
 * beside it, and, when actions are given, a right-aligned row of them underneath. An empty address
 * shows the bundled logo fitted inside the box. Otherwise a network picture covers the box, with a
 * spinner while it loads, and a failure swaps in the logo and records it for pictureFailed.
 * restyle sizes the box from the small flag and the width class, and the constructor runs it once
 * at its end.
 */
#include "viewkit/AppAvatarRow.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "viewkit/Responsive.h"
#include "viewkit/DetailText.h"
#include "viewkit/PictureView.h"
#include "viewkit/Spinner.h"

namespace {
const QString logo = QStringLiteral("assets/logo/logo.png");
}

// The picture is made without a parent and moved into m_pictureBox, so the fixed square set by
// restyle bounds the picture through the box's zero-margin layout.
AppAvatarRow::AppAvatarRow(const QString &imageAddress, bool small, const QString &title,
                                                 QList<QWidget *> actions, QWidget *parent)
    : KitView(parent), m_small(small), m_picture(new PictureView), m_pictureBox(new QWidget(this))
{
    setObjectName(QStringLiteral("avatarWithTitle"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *boxLayout = new QVBoxLayout(m_pictureBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_picture->setParent(m_pictureBox);
    m_picture->setRadius(8);
    boxLayout->addWidget(m_picture);
    row->addWidget(m_pictureBox, 0, Qt::AlignVCenter);

    // The logo uses Contain, so all of it stays visible inside the square; a real picture uses
    // Cover and may be cropped.
    if (imageAddress.isEmpty()) {
        m_picture->setFit(PictureView::Fit::Contain);
        m_picture->setAsset(logo);
    } else {
        m_picture->setFit(PictureView::Fit::Cover);
        m_picture->setLoadingView(new Spinner(24));
        // A picture that fails gives way to the logo.
        connect(m_picture, &PictureView::stateChanged, this, [this](PictureView::State state) {
            if (state == PictureView::State::Failed) {
                // The flag is set before the swap, so pictureFailed already reads true when the
                // logo arrives.
                m_pictureFailed = true;
                m_picture->setFit(PictureView::Fit::Contain);
                m_picture->setAsset(logo);
            }
        });
        // Loading starts only after the connection exists, so a failure reported during this call
        // still reaches the handler.
        m_picture->setNetwork(imageAddress);
    }
    if (!title.isEmpty()) {
        DetailTextOptions options;
        options.maxLines = 1;
        auto *titleView = new DetailText(title, options, this);
        titleView->setObjectName(QStringLiteral("avatarTitle"));
        row->addWidget(titleView, 1);
    } else {
        // With no title the stretch takes the spare width, keeping the picture at the left edge.
        row->addStretch(1);
    }
    column->addLayout(row);
    if (!actions.isEmpty()) {
        auto *actionRow = new QHBoxLayout;
        // The leading stretch pushes the actions to the right end of their row.
        actionRow->addStretch(1);
        for (QWidget *action : actions)
            actionRow->addWidget(action);
        column->addLayout(actionRow);
    }
    restyle();
}

// The small flag wins over the width class: small gives 40 everywhere, and otherwise Desktop gives
// 80, Tablet 60 and Mobile falls through to 40.
int AppAvatarRow::pictureSizeFor(bool small, WidthClass widthClass)
{
    if (small)
        return 40;
    switch (widthClass) {
    case WidthClass::Desktop:
        return 80;
    case WidthClass::Tablet:
        return 60;
    case WidthClass::Mobile:
        break;
    }
    return 40;
}

void AppAvatarRow::restyle()
{
    const int side = pictureSizeFor(m_small, Responsive::widthClass(this));
    m_pictureBox->setFixedSize(side, side);
}
