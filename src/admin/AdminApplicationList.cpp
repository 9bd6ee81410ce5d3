#include "admin/AdminApplicationList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "admin/AdminApplicationCards.h"
#include "api/records/AdminApplication.h"
#include "common/Console.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"

AdminApplicationList::AdminApplicationList(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("AdminApplicationList"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&SessionStore::instance().adminApplications, &ObservableBase::changed, this,
            &AdminApplicationList::rebuild);
    rebuild();
}

QList<QWidget *> AdminApplicationList::cards() const
{
    QList<QWidget *> found;
    if (m_page) {
        for (QWidget *card : m_page->findChildren<QWidget *>(QStringLiteral("adminAppCard")))
            found.append(card);
    }
    return found;
}

void AdminApplicationList::rebuild()
{
    QList<QWidget *> cards;
    try {
        cards = AdminApplicationCards::build(
            AdminApplication::listFrom(SessionStore::instance().adminApplications.get()), this);
    } catch (const std::exception &e) {
        qDeleteAll(cards);
        cards.clear();
        Console::line(QStringLiteral("Admin application list unreadable: ") + QString::fromUtf8(e.what()));
    }

    int scroll = 0;
    if (m_page) {
        scroll = m_page->scrollArea()->verticalScrollBar()->value();
        m_page->hide();
        m_page->deleteLater();
    }
    PageFrameOptions options;
    options.title = QStringLiteral(" admin app List");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.children = cards;
    m_page = new PageFrame(options, this);
    m_layout->addWidget(m_page);
    const QPointer<PageFrame> page = m_page;
    QMetaObject::invokeMethod(
        this, [page, scroll] { if (page) page->scrollArea()->verticalScrollBar()->setValue(scroll); },
        Qt::QueuedConnection);
}
