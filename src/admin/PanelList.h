#pragma once
// The service's AdMob accounts ("panels"); rebuilt whenever the stored panel list changes.
#include <QPointer>

#include "viewkit/KitView.h"

class PageFrame;
class QVBoxLayout;

class PanelList : public KitView
{
    Q_OBJECT
public:
    explicit PanelList(QWidget *parent = nullptr);

    QList<QWidget *> cards() const;

private:
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_page;
    void rebuild();
};
