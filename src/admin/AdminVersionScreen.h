#pragma once
// The client version every client must have: shows the stored one and publishes a new one.
#include <QPointer>

#include "viewkit/KitView.h"

class AppBarNavigator;
class CustomAlertDialog;
class QVBoxLayout;

class AdminVersionScreen : public KitView
{
    Q_OBJECT
public:
    explicit AdminVersionScreen(QWidget *parent = nullptr);

    // The content of the new-version dialog.
    QWidget *adsText();
    // Shows the new-version content in a dialog with the title.
    CustomAlertDialog *adsUnitsAdd(const QString &title);

private:
    QVBoxLayout *m_layout;
    QPointer<AppBarNavigator> m_page;
    QString m_newVersion;
    void rebuild();
};
