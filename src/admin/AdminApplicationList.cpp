#include "admin/AdminApplicationList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "admin/AdminRowBuilder.h"
#include "api/AdminApplicationData.h"
#include "api/AdminApplicationProcessor.h"
#include "common/Console.h"
#include "store/PersonalInformation.h"
#include "viewkit/AppBarNavigator.h"

AdminApplicationList::AdminApplicationList(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("AdminApplicationList"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&PersonalInformation::instance().adminApplicationDate, &ObservableBase::changed, this,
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
        const Json &list = PersonalInformation::instance().adminApplicationDate.get();
        const AdminApplicationProcessor apps(list);
        // The processor's address list skips applications without one; the review page needs
        // each application's own, so it is read here in step with the others.
        QStringList txtUrls;
        if (list.is_array()) {
            for (const Json &entry : list)
                txtUrls.append(AdminApplicationData::fromJson(entry).txt_url.value_or(QString()));
        }
        cards = AdminRowBuilder::buildRows(apps.getApplicationAdUnits(), txtUrls, apps.getApplicationUrls(),
                                           apps.getApplicationUserIds(), apps.getApplicationDescriptions(),
                                           apps.getApplicationNames(), apps.getApplicationPlatform(),
                                           apps.getApplicationStatuses(), apps.getApplicationTxtContent(), this);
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
    AppBarNavigatorOptions options;
    options.title = QStringLiteral(" admin app List");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.children = cards;
    m_page = new AppBarNavigator(options, this);
    m_layout->addWidget(m_page);
    const QPointer<AppBarNavigator> page = m_page;
    QMetaObject::invokeMethod(
        this, [page, scroll] { if (page) page->scrollArea()->verticalScrollBar()->setValue(scroll); },
        Qt::QueuedConnection);
}
