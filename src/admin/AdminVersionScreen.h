#pragma once
// The client version every client must have: shows the stored one and publishes a new one.
#include <QPointer>

#include "viewkit/KitView.h"

class PageFrame;
class AlertDialog;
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

private:
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_page;
    QString m_newVersion;
    void rebuild();
};
