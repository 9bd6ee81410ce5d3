#include "navigation/Navigator.h"

#include <QTimer>

#include "navigation/Router.h"
#include "viewkit/FirstShowRestyle.h"

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return nullptr;
}

void Navigator::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    if (Navigator *navigator = of(context))
        navigator->push({{routeLabel, {}}, std::move(build)});
}

void Navigator::push(PageRoute route)
{
    QTimer::singleShot(0, this, [this, route = std::move(route)]() mutable { pushNow(std::move(route)); });
}

void Navigator::pushNamed(const QString &name, const QVariant &arguments)
{
    push(Router::generateRoute({name, arguments}));
}

void Navigator::pop()
{
    QTimer::singleShot(0, this, [this] { popNow(); });
}

void Navigator::pushAndRemoveAll(PageRoute route)
{
    QTimer::singleShot(0, this, [this, route = std::move(route)]() mutable {
        const QList<Entry> old = m_entries;
        m_entries.clear();
        pushNow(std::move(route));
        for (const Entry &entry : old) {
            if (entry.page) {
                removeWidget(entry.page);
                entry.page->deleteLater();
            }
        }
    });
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &arguments)
{
    pushAndRemoveAll(Router::generateRoute({name, arguments}));
}

void Navigator::pushNow(PageRoute route)
{
    QWidget *page = route.build ? route.build() : nullptr;
    if (!page)
        page = Router::notFoundPage();
    page->setProperty("routeName", route.settings.name);
    // Built outside the window, its views styled for no window's width yet.
    FirstShowRestyle::install(page);
    addWidget(page);
    m_entries.append({route.settings, page});
    setCurrentWidget(page);
    Q_EMIT pageChanged(route.settings.name);
}

void Navigator::popNow()
{
    if (m_entries.size() <= 1)
        return;
    const Entry top = m_entries.takeLast();
    if (!m_entries.isEmpty() && m_entries.constLast().page)
        setCurrentWidget(m_entries.constLast().page);
    if (top.page) {
        removeWidget(top.page);
        top.page->hide();
        top.page->deleteLater();
    }
    Q_EMIT pageChanged(currentSettings().name);
}

QStringList Navigator::routeNames() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(entry.settings.name);
    return names;
}

RouteSettings Navigator::currentSettings() const
{
    return m_entries.isEmpty() ? RouteSettings{} : m_entries.constLast().settings;
}
