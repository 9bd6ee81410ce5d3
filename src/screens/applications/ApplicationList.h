#pragma once
// The publisher's applications, one card each; rebuilt whenever the stored list changes.
#include "viewkit/KitView.h"

class PageFrame;
class QVBoxLayout;

class ApplicationList : public KitView
{
    Q_OBJECT
public:
    explicit ApplicationList(QWidget *parent = nullptr);

    QList<QWidget *> cards() const { return m_cards; }
    // Rebuilds the cards from the stored list now.
    void rebuild();

private:
    PageFrame *m_frame;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QList<QWidget *> m_cards;
};
