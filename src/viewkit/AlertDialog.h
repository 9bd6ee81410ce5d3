#pragma once
// The titled dialog of the program, shown over the whole window that holds its context: a dimmed
// backdrop that closes it when clicked, and a themed panel (half the window wide on a desktop
// window, the window's width otherwise) with the emphasised title and the content, scrollable.
//
// How to call it:
//   AlertDialog *dialog = showCustomAlertDialog(content, contextWidget, QStringLiteral("add token"));
//   ...
//   if (dialog) dialog->close();                     // or, from inside the content:
//   AlertDialog::closeHolding(widgetInsideTheContent);
// The dialog takes the content over and deletes itself (and the content) when closed: by Escape,
// a click outside the panel, close(), or when the context is destroyed. Keep a QPointer to it if
// you close it later. Enter presses the content's first ConfirmButton (see setDefaultAction);
// Tab stays inside the dialog.
#include <QPointer>
#include <functional>

#include "viewkit/KitView.h"

class QScrollArea;
class RoundedBox;
class DetailText;

class AlertDialog : public KitView
{
    Q_OBJECT
public:
    AlertDialog(QWidget *content, QWidget *context, const QString &title);

    // The open dialog that holds widget, or nullptr.
    static AlertDialog *of(const QWidget *widget);
    // Closes the dialog that holds widget; nothing when there is none.
    static void closeHolding(const QWidget *widget);

    QWidget *content() const { return m_content; }
    QWidget *panel() const;
    QString title() const { return m_title; }
    // What Enter does when no child used the key (by default the content's first ConfirmButton).
    void setDefaultAction(std::function<void()> action) { m_defaultAction = std::move(action); }

    // Sizes and centres the panel for the current window (also done on every window resize).
    void placePanel();
    // Focuses the first field or button of the content.
    void focusFirst() { focusNextPrevChild(true); }

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void closed();

protected:
    bool event(QEvent *event) override;
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString m_title;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
    RoundedBox *m_panel;
    QScrollArea *m_scroll;
    QWidget *m_inner;
    DetailText *m_titleView;
    std::function<void()> m_defaultAction;

};

// Opens the titled dialog over the window of context (nullptr when context is null; the content
// is then deleted).
AlertDialog *showCustomAlertDialog(QWidget *content, QWidget *context, const QString &title);
