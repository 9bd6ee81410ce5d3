#pragma once
// What the view kit needs of the stack of pages that holds a view: closing the top page. The
// navigator implements it; views above it in the layers never see the navigator itself.
class QWidget;

class PageStack
{
public:
    virtual ~PageStack() = default;
    // Closes the top page (never the last one).
    virtual void pop() = 0;

    // The stack that holds widget (nullptr when none).
    static PageStack *of(const QWidget *widget);
};
