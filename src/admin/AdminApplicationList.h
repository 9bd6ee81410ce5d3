#pragma once
// Every application of every publisher with its status, as one model filtered, sorted and paged
// for the page: a search over name, publisher and address, a status filter, newest first or
// waiting reviews first, and the count. Only the shown page has cards; the model follows the
// stored admin application list. Of a page, the cards the first screen shows are laid out at
// once and the rest once that screen has been painted.
#include <QPointer>

#include "viewkit/KitView.h"

class AdminApplicationModel;
class AdminApplicationFilter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class AdminApplicationList : public KitView
{
    Q_OBJECT
public:
    static constexpr int pageSize = 25;
    // Cards of a page laid out before its first frame (more than a tall window shows).
    static constexpr int cardsAtOnce = 8;

    explicit AdminApplicationList(QWidget *parent = nullptr);

    // The cards of the page now shown, in order (the last ones may wait to be laid out).
    QList<QWidget *> cards() const { return m_cards; }
    // Whether every card of the page is laid out.
    bool complete() const;
    AdminApplicationFilter *filter() const { return m_filter; }
    int page() const { return m_page; }
    int pageCount() const;
    void setPage(int page);
    // "12 of 303 applications"
    QString countText() const;

private:
    AdminApplicationModel *m_model;
    AdminApplicationFilter *m_filter;
    QWidget *m_cardBox;
    QVBoxLayout *m_cardLayout;
    QList<QWidget *> m_cards;
    bool m_restPending = false; // the rest of the page is asked for after the next frame
    QLineEdit *m_search;
    QComboBox *m_status;
    QPushButton *m_waitingFirst;
    QLabel *m_count;
    QPushButton *m_previous;
    QPushButton *m_next;
    QLabel *m_pageLabel;
    int m_page = 0;
    void reload();
    void showPage();
    void layOutRest();
};
