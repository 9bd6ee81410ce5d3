#pragma once

#include <QScrollArea>

// The scroll area of a page or a home tab. Its size comes from the window it fills, so its size
// hint does not ask the content: QScrollArea's own asks the whole page for its size hint (every
// label's unwrapped width) each time a layout above it looks, which made showing a page lay its
// text out twice.
class PageScroll : public QScrollArea
{
public:
    explicit PageScroll(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
