/*
 * Builds a help page inside a PageFrame: a header holding the heading and subheading, then one
 * block per title. Each block sets the title beside a picture and puts the body text below them. A
 * picture loads from the network when its reference parses as a URL with a scheme, and from the
 * assets otherwise.
 */
#include "viewkit/StepGuideView.h"

#include <QUrl>
#include <QVBoxLayout>

#include "viewkit/FormResponsive.h"
#include "viewkit/PageFrame.h"
#include "viewkit/BodyText.h"
#include "viewkit/DetailText.h"
#include "viewkit/Icons.h"
#include "viewkit/ImageFailureView.h"
#include "viewkit/PictureView.h"
#include "viewkit/Spinner.h"
#include "viewkit/TitleText.h"

StepGuideView::StepGuideView(QStringList images, QStringList titles, QStringList texts, const QString &heading,
                               const QString &subheading, QWidget *parent)
    : KitView(parent)
{
    setObjectName(QStringLiteral("detailListView"));
    auto *headingView = new TitleText(heading, true);
    headingView->setBoxAlignment(Qt::AlignHCenter);
    DetailTextOptions subOptions;
    subOptions.isLarge = true;
    subOptions.maxLines = 8;
    auto *header = new FormResponsive({headingView, new DetailText(subheading, subOptions)}, {1, 1}, {1, 1},
                                      {1, 1});

    PageFrameOptions options;
    options.title = QStringLiteral("Sections");
    options.isHeader = true;
    options.cardColored = true;
    options.headerColored = true;
    options.leftFlex = 1;
    options.contentFlex = 8;
    options.rightFlex = 1;
    options.showClose = true;
    options.children.append(header);
    // The number of blocks follows titles. images and texts are read with value(i), so a shorter
    // list yields an empty string instead of reading out of range.
    for (qsizetype i = 0; i < titles.size(); ++i)
        options.children.append(buildRows(images.value(i), titles.at(i), texts.value(i)));
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

bool StepGuideView::isUrl(const QString &reference)
{
    // Strict parsing is used, and a scheme is required: a relative path such as
    // assets/help/step.png has no scheme and counts as an asset.
    const QUrl url(reference, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty();
}

QWidget *StepGuideView::buildRows(const QString &image, const QString &title, const QString &text)
{
    DetailTextOptions titleOptions;
    titleOptions.maxLines = 8;
    auto *titleView = new DetailText(title, titleOptions);
    titleView->setProperty("flex", 1);
    auto *picture = new PictureView;
    picture->setProperty("flex", 2);
    picture->setFit(PictureView::Fit::Contain);
    picture->setRadius(8);
    if (isUrl(image)) {
        // A network picture shows a 28-pixel spinner while it loads and a failure view if loading
        // fails; an asset gets neither.
        picture->setLoadingView(new Spinner(28));
        picture->setFailureView(new ImageFailureView);
        picture->setNetwork(image);
    } else {
        picture->setAsset(image);
    }
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    // The title and the picture share one FormResponsive row, and the body text goes below it
    // across the full width.
    column->addWidget(new FormResponsive({titleView, picture}));
    column->addWidget(new BodyText(text));
    return block;
}
