#pragma once
// The window's keys beyond Tab and Enter: Ctrl+1 … Ctrl+5 open the home entries, F5 loads the
// list on screen again, Ctrl+Q quits, F1 or "?" shows the keys; Home, End, Page Up and Page Down
// (also with Ctrl) scroll the page when the focused control does not use them. The focus ring
// follows the focus.
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class AlertDialog;
class MainWindow;
class QWidget;

class KeyboardShortcuts : public QObject
{
    Q_OBJECT
public:
    // Installs the keys on window (once, when the window is made).
    static void install(MainWindow *window);

    // The help's rows: the keys and what they do.
    static QList<QPair<QString, QString>> helpRows();
    static AlertDialog *showHelp(QWidget *context);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardShortcuts(MainWindow *window);
    MainWindow *m_window;
    bool m_reloading = false;
    void openEntry(int number);
    void reload();
    QCoro::Task<void> reloadOnce(QCoro::Task<void> load);
    bool scrollPage(int key, bool toEnd);
};
