#pragma once
// Every view of the kit in its states (normal, loading, error, empty) on one page, for visual
// review and for tests: quillet --gallery.
#include "viewkit/KitView.h"

class PageFrame;

class ViewGallery : public KitView
{
    Q_OBJECT
public:
    explicit ViewGallery(QWidget *parent = nullptr);

    PageFrame *frame() const { return m_frame; }
    // The route name the gallery is opened under.
    static QString routeName() { return QStringLiteral("/Gallery"); }

private:
    PageFrame *m_frame;
};
