/*
 * Builds a centred column with a grey broken-image icon above a short grey caption, which a card
 * shows in place of a picture that failed to load.
 */
#include "viewkit/ImageFailureView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"

ImageFailureView::ImageFailureView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imageFailure"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(10);
    auto *icon = new QLabel(this);
    // Icons::pixmap raises this 2.0 density to the screen's when the screen's is higher, so the 50
    // px icon stays sharp.
    icon->setPixmap(Icons::pixmap(QStringLiteral("brokenImage"), NamedColors::grey(), 50, 2.0));
    icon->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(QStringLiteral("Image failed to load"), this);
    text->setObjectName(QStringLiteral("imageFailureText"));
    text->setFont(Fonts::abeezee(14));
    text->setStyleSheet(QStringLiteral("color: #9E9E9E; background: transparent;"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(text);
}
