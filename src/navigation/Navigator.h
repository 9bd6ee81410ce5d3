#pragma once
// The stack of pages of the window. Every navigation happens after the current frame (queued),
// so a callback may navigate while the page that runs it is being torn down. A page opens with
// the focus in its first field (or on its first control) and, when it closes, the focus goes back
// to the control that opened it.
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <functional>

#include "navigation/PageRoute.h"
#include "viewkit/PageStack.h"

class Navigator : public QStackedWidget, public PageStack
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);

    // The navigator that holds widget (nullptr when none).
    static Navigator *of(const QWidget *widget);
    // Opens the page build makes over context's page, under routeLabel (a label only); nothing
    // when context is gone or in no navigator.
    static void open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build);

    void push(PageRoute route);
    void pushNamed(const QString &name, const QVariant &arguments = {});
    // Pops the top page (never the last one).
    void pop() override;
    // Pushes route and removes every page below it.
    void pushAndRemoveAll(PageRoute route);
    void pushNamedAndRemoveAll(const QString &name, const QVariant &arguments = {});

    // Immediate forms (start-up, tests).
    void pushNow(PageRoute route);
    void popNow();

    QStringList routeNames() const;
    QWidget *currentPage() const { return currentWidget(); }
    RouteSettings currentSettings() const;

Q_SIGNALS:
    void pageChanged(const QString &routeName);

private:
    struct Entry
    {
        RouteSettings settings;
        QPointer<QWidget> page;
        // The control that had the focus when a page was opened over this one.
        QPointer<QWidget> focus;
    };
    QList<Entry> m_entries;
    void focusOnOpen(QWidget *page);
    void focusOnReturn(const Entry &entry);
};
