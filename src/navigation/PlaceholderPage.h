#pragma once
// A page for a route whose screen is not part of this build yet, and the "Page not found" page.
#include "viewkit/KitView.h"

class PlaceholderPage : public KitView
{
    Q_OBJECT
public:
    PlaceholderPage(const QString &title, const QString &routeName, QWidget *parent = nullptr);

    // A page whose only content is the centred text "Page not found".
    static QWidget *notFound();

protected:
    void paintEvent(QPaintEvent *event) override;
};
