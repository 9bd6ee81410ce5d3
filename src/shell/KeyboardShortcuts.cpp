/*
 * Binds the main window's keys: window-context shortcuts for Ctrl+1…Ctrl+5, F5, Ctrl+Q and F1,
 * each ignored while a dialog holds the focus, and an event filter on the window for "?" and for
 * the scroll keys that reach the window unused. The object is parented to the window and lives as
 * long as it. The entry keys and F5 find the home shell on the navigator's current page, and its
 * tab selection. F5 picks a loader by route first, then by tab, and reloadOnce lets only one load
 * run at a time. Scrolling prefers the scroll area around the focused control and otherwise uses
 * the page's tallest visible one.
 */
#include "shell/KeyboardShortcuts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/admin/LoadPanelsController.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/RefreshUserController.h"
#include "controllers/session/StoredUser.h"
#include "navigation/Navigator.h"
#include "navigation/TabSelection.h"
#include "shell/HomeShell.h"
#include "shell/MainWindow.h"
#include "shell/NavigationPanel.h"
#include "shell/RootView.h"
#include "store/SessionStore.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/FocusFrame.h"
#include "viewkit/NamedColors.h"
#include "viewkit/NavigationButton.h"

namespace {

// While a dialog holds the focus the window's keys wait: the dialog belongs to the screen below.
bool dialogHasFocus()
{
    // A focused widget for which AlertDialog::of finds a dialog counts as a dialog holding the
    // focus; with no focus at all the keys work.
    const QWidget *focus = QApplication::focusWidget();
    return focus && AlertDialog::of(focus);
}

HomeShell *homeShellOn(QWidget *page)
{
    if (!page)
        return nullptr;
    // The page may itself be the shell; otherwise the first HomeShell among its descendants is
    // used.
    if (auto *home = qobject_cast<HomeShell *>(page))
        return home;
    return page->findChild<HomeShell *>();
}

// The innermost scrolled area around widget that can scroll up and down.
QAbstractScrollArea *scrollerAround(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        // maximum() > 0 skips areas with nothing to scroll, so a list that fits passes the key to
        // an outer area that can scroll.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w); area && area->verticalScrollBar()->maximum() > 0)
            return area;
    }
    return nullptr;
}

// The page's tallest scrolled area that shows, for keys pressed with nothing focused in it.
QAbstractScrollArea *mainScrollerOf(QWidget *page)
{
    QAbstractScrollArea *best = nullptr;
    // Only a strictly taller area replaces the best, so of two equally tall areas the first one
    // found wins.
    for (auto *area : page->findChildren<QAbstractScrollArea *>()) {
        if (area->isVisible() && area->verticalScrollBar()->maximum() > 0
            && (!best || area->height() > best->height()))
            best = area;
    }
    return best;
}

} // namespace

void KeyboardShortcuts::install(MainWindow *window)
{
    // No pointer is kept: the constructor parents the object to the window, which deletes it.
    new KeyboardShortcuts(window);
}

KeyboardShortcuts::KeyboardShortcuts(MainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("keyboardShortcuts"));
    FocusFrame::install();
    // Wraps each action so it runs only when no dialog has the focus, and returns the shortcut so
    // a caller can set more on it, as F5 does.
    auto add = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, m_window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [action] {
            if (!dialogHasFocus())
                action();
        });
        return shortcut;
    };
    // i from 0 to 4 gives Ctrl+1 to Ctrl+5 and entry indexes 0 to 4. Key_1 + i works because the
    // digit key codes are consecutive.
    for (int i = 0; i < 5; ++i)
        add(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), [this, i] { openEntry(i); });
    // F5 held down would start a load per repeat (a big publisher's statistics are tens of MB).
    add(QKeySequence(Qt::Key_F5), [this] { reload(); })->setAutoRepeat(false);
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { m_window->close(); });
    // With no current page, F1 does nothing.
    add(QKeySequence(Qt::Key_F1), [this] {
        if (QWidget *page = m_window->root()->navigator()->currentPage())
            showHelp(page);
    });
    // Keys that no control used come up to the window.
    m_window->installEventFilter(this);
}

QList<QPair<QString, QString>> KeyboardShortcuts::helpRows()
{
    // These rows are text only and are not read from the bindings, so a changed key needs its row
    // changed here as well.
    return {
        {QStringLiteral("Tab / Shift+Tab"), QStringLiteral("Next / previous control")},
        {QStringLiteral("Space / Enter"), QStringLiteral("Press the focused button")},
        {QStringLiteral("Arrow keys"), QStringLiteral("Choose in a row of chips")},
        {QStringLiteral("Escape"), QStringLiteral("Close the dialog or the page")},
        {QStringLiteral("Ctrl+1 … Ctrl+5"), QStringLiteral("Dashboard, Charts, Payment, Applications, Admin")},
        {QStringLiteral("F5"), QStringLiteral("Load the list again")},
        {QStringLiteral("Ctrl+C"), QStringLiteral("Copy the focused value")},
        {QStringLiteral("Home / End"), QStringLiteral("Top / bottom of the page")},
        {QStringLiteral("Page Up / Page Down"), QStringLiteral("Scroll the page")},
        {QStringLiteral("F1 or ?"), QStringLiteral("These keys")},
        {QStringLiteral("Ctrl+Q"), QStringLiteral("Quit")},
    };
}

AlertDialog *KeyboardShortcuts::showHelp(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("shortcutHelp"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    int row = 0;
    // Reference text in the small size: the whole list fits a laptop window without scrolling.
    DetailTextOptions meaningOptions;
    meaningOptions.isSmall = true;
    DetailTextOptions keyOptions = meaningOptions;
    keyOptions.isBold = true;
    // Each pair becomes one grid row: the keys in bold small text in column 0 and the meaning in
    // column 1. Column 1 stretches to take the spare width.
    for (const auto &[keys, meaning] : helpRows()) {
        auto *keyText = new DetailText(keys, keyOptions);
        keyText->setObjectName(QStringLiteral("shortcutKeys"));
        auto *meaningText = new DetailText(meaning, meaningOptions);
        meaningText->setObjectName(QStringLiteral("shortcutMeaning"));
        grid->addWidget(keyText, row, 0);
        grid->addWidget(meaningText, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addSpacing(10);
    // The button closes whatever dialog holds content, so it needs no pointer to the dialog that
    // is made below.
    auto *close = new ConfirmButton(
        QStringLiteral("Close"), [content](LoadingButton::StopAction) { AlertDialog::closeHolding(content); },
        {NamedColors::blue(), NamedColors::blue()}, false);
    close->setObjectName(QStringLiteral("shortcutHelpClose"));
    column->addWidget(close);
    return showCustomAlertDialog(content, context, QStringLiteral("Keyboard shortcuts"));
}

void KeyboardShortcuts::openEntry(int number)
{
    // Ctrl+n acts only on a page that shows a home shell with a tab selection; anywhere else the
    // key does nothing.
    HomeShell *home = homeShellOn(m_window->root()->navigator()->currentPage());
    TabSelection *tabs = home ? TabSelection::of(home) : nullptr;
    if (!tabs)
        return;
    // Indexes into the entries this user is shown. If that list has four entries, Ctrl+5 (number
    // 4) stops at the size check.
    const QList<HomeTab> entries = NavigationPanel::filteredNavigationItems(StoredUser::current().is_admin);
    if (number >= entries.size())
        return;
    tabs->updateTab(entries.at(number));
    // The keyboard carries on from the entry's button, as after pressing it.
    for (NavigationPanel *panel : home->findChildren<NavigationPanel *>()) {
        if (panel->isVisible() && number < panel->buttons().size()) {
            panel->buttons().at(number)->setFocus(Qt::ShortcutFocusReason);
            break;
        }
    }
}

// One load at a time: F5 pressed again while the last one runs asks for nothing more.
QCoro::Task<void> KeyboardShortcuts::reloadOnce(QCoro::Task<void> load)
{
    // The object can be deleted while the load is awaited, so the flag is reset only if it still
    // exists. The flag is set before the await, so an F5 pressed during the load returns early in
    // reload.
    QPointer<KeyboardShortcuts> self(this);
    m_reloading = true;
    co_await std::move(load);
    if (self)
        self->m_reloading = false;
}

void KeyboardShortcuts::reload()
{
    if (m_reloading)
        return;
    Navigator *navigator = m_window->root()->navigator();
    QWidget *page = navigator->currentPage();
    if (!page)
        return;
    // The three list routes each have their own loader, which uses the page as its context. Any
    // other route falls through to the home shell's tab.
    const QString route = navigator->currentSettings().name;
    if (route == QLatin1String("/ApplicationList")) {
        reloadOnce(LoadApplicationsController(page).getApplicationList());
        return;
    }
    if (route == QLatin1String("/AdminApplicationList_app")) {
        reloadOnce(LoadAdminApplicationsController::refresh(page));
        return;
    }
    if (route == QLatin1String("/PanelList")) {
        reloadOnce(LoadPanelsController(page).getPanel({}, {}));
        return;
    }
    HomeShell *home = homeShellOn(page);
    TabSelection *tabs = home ? TabSelection::of(home) : nullptr;
    if (!tabs)
        return;
    // Loaders run against the screen on view, or against the shell when no screen is shown.
    QWidget *context = home->currentScreen() ? home->currentScreen() : home;
    auto &session = SessionStore::instance();
    switch (tabs->currentTab()) {
    case HomeTab::Charts:
        // Statistics are reloaded only when a stored app id above 0 exists. Otherwise Charts falls
        // through to the applications list, as Dashboard and Applications do.
        if (session.admobAppId.get() > 0) {
            reloadOnce(LoadAppStatisticsController(context, session.admobAppId.get(), session.thumbNail.get(),
                                                   session.appName.get(), session.appScreenShots.get())
                           .admobData({}, {}));
            return;
        }
        break;
    case HomeTab::Payment:
        reloadOnce(RefreshUserController(context).control({}, {}));
        return;
    case HomeTab::Admin:
        reloadOnce(LoadAdminApplicationsController::refresh(context));
        return;
    case HomeTab::Dashboard:
    case HomeTab::Applications:
        break;
    }
    reloadOnce(LoadApplicationsController(context).getApplicationList());
}

bool KeyboardShortcuts::scrollPage(int key, bool withCtrl)
{
    QWidget *focus = QApplication::focusWidget();
    // A focus outside this window is ignored, as if nothing were focused.
    QAbstractScrollArea *area = focus && m_window->isAncestorOf(focus) ? scrollerAround(focus) : nullptr;
    if (!area) {
        QWidget *page = m_window->root()->navigator()->currentPage();
        area = page ? mainScrollerOf(page) : nullptr;
    }
    if (!area)
        return false;
    QScrollBar *bar = area->verticalScrollBar();
    switch (key) {
    case Qt::Key_Home:
        bar->setValue(bar->minimum());
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_PageUp:
        // Ctrl+Page Up goes to the top, as Home does. QScrollBar clamps the value, so a value of
        // 50 with a page step of 200 lands on the minimum rather than on -150.
        bar->setValue(withCtrl ? bar->minimum() : bar->value() - bar->pageStep());
        break;
    case Qt::Key_PageDown:
        bar->setValue(withCtrl ? bar->maximum() : bar->value() + bar->pageStep());
        break;
    // Any other key returns false, so the filter lets the event go on.
    default:
        return false;
    }
    return true;
}

bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is dropped, so the keypad's Home or Page Down keys count as
        // unmodified.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Matches the typed character rather than a key, so any layout's way of typing "?" works.
        // The event is consumed even when there is no page to show the help on.
        if (key->text() == QLatin1String("?")) {
            if (QWidget *page = m_window->root()->navigator()->currentPage())
                showHelp(page);
            return true;
        }
        // Only unmodified or Ctrl keys scroll; with Shift or Alt, or for a key that scrolls
        // nothing, the event passes on.
        if ((mods == Qt::NoModifier || mods == Qt::ControlModifier) && scrollPage(key->key(), mods == Qt::ControlModifier))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
