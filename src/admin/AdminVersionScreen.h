#pragma once
// The client version every client must have: shows the stored one and publishes a new one,
// after a confirmation that says what it does to older clients.
#include <QPointer>

#include "viewkit/KitView.h"

class PageFrame;
class AlertDialog;
class InputField;
class QVBoxLayout;

class AdminVersionScreen : public KitView
{
    Q_OBJECT
public:
    explicit AdminVersionScreen(QWidget *parent = nullptr);

    // The content of the new-version dialog.
    QWidget *adsText();
    // Shows the new-version content in a dialog with the title.
    AlertDialog *adsUnitsAdd(const QString &title);

    // "Publishing 0.0.2 stops every client older than 0.0.2 from logging in."
    static QString consequenceOf(const QString &version);

private:
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_page;
    QString m_newVersion;
    bool m_checking = false;
    void rebuild();
    void confirm(InputField *field);
};
