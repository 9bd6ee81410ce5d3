#include "navigation/Navigator.h"

#include <QApplication>
#include <QTimer>

#include "navigation/Router.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/FirstShowRestyle.h"
#include "viewkit/InputField.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/Responsive.h"
#include "viewkit/ThemeSwitch.h"

namespace {

bool takesTab(const QWidget *widget, const QWidget *page)
{
    return widget->isVisibleTo(page) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// The page's header controls are no place to start: Space on the theme switch flips the theme.
bool isHeaderControl(const QWidget *widget)
{
    return qobject_cast<const ThemeSwitch *>(widget) || widget->objectName() == QLatin1String("closeButton");
}

// Where the keyboard starts on a page: its first field, else the selected home entry, else its
// first control that is not in the header.
QWidget *startOf(QWidget *page)
{
    if (QWidget *editor = InputField::firstEditorIn(page); editor && takesTab(editor, page))
        return editor;
    for (NavigationButton *button : page->findChildren<NavigationButton *>()) {
        if (button->isSelected() && takesTab(button, page))
            return button;
    }
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && takesTab(w, page) && !isHeaderControl(w))
            return w;
    }
    return nullptr;
}

} // namespace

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
    QWidget *page = nullptr;
    if (route.build) {
        const Responsive::BuildingFor building(this);
        page = route.build();
    }
    if (!page)
        page = Router::notFoundPage();
    page->setProperty("routeName", route.settings.name);
    if (!m_entries.isEmpty()) {
        QWidget *focus = QApplication::focusWidget();
        Entry &below = m_entries.last();
        if (focus && below.page && below.page->isAncestorOf(focus))
            below.focus = focus;
    }
    // Built outside the window, its views styled for no window's width yet.
    FirstShowRestyle::install(page);
    addWidget(page);
    m_entries.append({route.settings, page, {}});
    setCurrentWidget(page);
    // After the page's own first show, which may put the focus somewhere itself.
    QTimer::singleShot(0, page, [this, page] { focusOnOpen(page); });
    Q_EMIT pageChanged(route.settings.name);
}

void Navigator::focusOnOpen(QWidget *page)
{
    if (page != currentWidget() || !isVisible())
        return;
    QWidget *focus = QApplication::focusWidget();
    // A dialog that opened with the page keeps the focus, and so does a field the page chose.
    if (focus && AlertDialog::of(focus))
        return;
    QWidget *start = startOf(page);
    const bool inPage = focus && page->isAncestorOf(focus);
    if (inPage && (focus->inherits("QLineEdit") || focus->inherits("QPlainTextEdit")))
        return;
    // Without a field, a control the page chose keeps the focus unless it is in the header.
    if (inPage && !isHeaderControl(focus) && start && !InputField::firstEditorIn(page))
        return;
    // A page without a control of its own holds the focus itself, away from the header.
    (start ? start : page)->setFocus(Qt::OtherFocusReason);
}

void Navigator::focusOnReturn(const Entry &entry)
{
    if (!entry.page)
        return;
    if (entry.focus && entry.focus->isVisible() && entry.focus->isEnabled() && entry.page->isAncestorOf(entry.focus)) {
        entry.focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *start = startOf(entry.page);
    (start ? start : entry.page.data())->setFocus(Qt::OtherFocusReason);
}

void Navigator::popNow()
{
    if (m_entries.size() <= 1)
        return;
    const Entry top = m_entries.takeLast();
    if (!m_entries.isEmpty() && m_entries.constLast().page) {
        setCurrentWidget(m_entries.constLast().page);
        focusOnReturn(m_entries.constLast());
    }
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
