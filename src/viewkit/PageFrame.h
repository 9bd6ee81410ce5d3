#pragma once
// The frame of every pushed page: a header bar (close button, title, theme switch), an optional
// row below it and one content card, between flexible side margins on a desktop window.
#include <QList>

#include "viewkit/KitView.h"

class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
class RoundedBox;
class Card;
class TitleText;

struct PageFrameOptions
{
    QString title;
    bool isHeader = false;
    QList<QWidget *> headerRow;
    QList<QWidget *> children;
    bool cardColored = false;
    bool headerColored = false;
    int leftFlex = 1;
    int contentFlex = 8;
    int rightFlex = 1;
    bool showClose = false;
    bool showThemeSwitch = false;
};

class PageFrame : public KitView
{
    Q_OBJECT
public:
    explicit PageFrame(PageFrameOptions options, QWidget *parent = nullptr);

    // The scrolled column (header, header row, card).
    QWidget *content() const { return m_content; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Adds a view at the end of the content card.
    void addChild(QWidget *child);
    // The height the page needs to show everything at the given width.
    int fullHeightForWidth(int width) const;
    bool marginsShown() const;

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    PageFrameOptions m_options;
    QHBoxLayout *m_row;
    QWidget *m_left;
    QWidget *m_right;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
    RoundedBox *m_header;
    RoundedBox *m_cardBox;
    Card *m_card;
    QVBoxLayout *m_cardLayout;
};
