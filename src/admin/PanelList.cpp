#include "admin/PanelList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "admin/AdminCardText.h"
#include "admin/AdminPages.h"
#include "admin/PanelListBuilder.h"
#include "admin/addPanel.h"
#include "api/AdmobAccountProcessor.h"
#include "common/Console.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/CustomIconButton.h"

PanelList::PanelList(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("PanelList"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&PersonalInformation::instance().admobAccount, &ObservableBase::changed, this, &PanelList::rebuild);
    rebuild();
}

QList<QWidget *> PanelList::cards() const
{
    return m_page ? m_page->findChildren<QWidget *>(QStringLiteral("panelCard")) : QList<QWidget *>{};
}

void PanelList::rebuild()
{
    QList<QWidget *> cards;
    try {
        const AdmobAccountProcessor panels(PersonalInformation::instance().admobAccount.get());
        const QList<QDateTime> created = panels.getAdmobAccountAdmobAccountCreatedAt();
        cards = PanelListBuilder::buildRows(this, panels.getAdmobAccountAdmobAccountAuthorized(), created,
                                            panels.getAdmobAccountAdmobAccountId(),
                                            panels.getAdmobAccountAdmobAccountName(),
                                            panels.getAdmobAccountAdmobAccountTokens(), created,
                                            panels.getAdmobAccountAdmobAccountUpdatedAt());
    } catch (const std::exception &e) {
        qDeleteAll(cards);
        cards.clear();
        Console::line(QStringLiteral("Panel list unreadable: ") + QString::fromUtf8(e.what()));
    }

    if (cards.isEmpty()) {
        // An empty card would look like a page that failed to draw.
        AdminCardTextOptions options;
        options.color = NamedColors::blue();
        options.singleLine = false;
        auto *none = new AdminCardText(QStringLiteral("There are no panels yet."), options);
        none->setObjectName(QStringLiteral("noPanels"));
        cards.append(none);
    }

    int scroll = 0;
    if (m_page) {
        scroll = m_page->scrollArea()->verticalScrollBar()->value();
        m_page->hide();
        m_page->deleteLater();
    }
    QPointer<PanelList> self(this);
    auto *add = new CustomIconButton(
        QStringLiteral("add Panel"), QStringLiteral("plus"),
        [self](auto) {
            if (self)
                AdminPages::open(self, QStringLiteral("/addPanel"), [] { return new addPanel; });
        },
        true, {NamedColors::orange800(), NamedColors::orange800()}, false);
    add->setObjectName(QStringLiteral("addPanelButton"));

    AppBarNavigatorOptions options;
    options.title = QStringLiteral("panel List");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.headerRow = {add};
    options.children = cards;
    m_page = new AppBarNavigator(options, this);
    m_layout->addWidget(m_page);
    const QPointer<AppBarNavigator> page = m_page;
    QMetaObject::invokeMethod(
        this, [page, scroll] { if (page) page->scrollArea()->verticalScrollBar()->setValue(scroll); },
        Qt::QueuedConnection);
}
