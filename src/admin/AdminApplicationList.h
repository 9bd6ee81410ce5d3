#pragma once
// Every application of every publisher with its status; rebuilt whenever the stored admin
// application list changes.
#include <QPointer>

#include "viewkit/KitView.h"

class PageFrame;
class QVBoxLayout;

class AdminApplicationList : public KitView
{
    Q_OBJECT
public:
    explicit AdminApplicationList(QWidget *parent = nullptr);

    // The cards now shown.
    QList<QWidget *> cards() const;

private:
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_page;
    void rebuild();
};
