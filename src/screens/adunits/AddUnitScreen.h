#pragma once
// The ad units of one approved application: a button per ad format that creates a unit, and
// the list the page was opened with (it never reloads; creating or deleting closes it).
#include "common/Json.h"
#include "viewkit/KitView.h"

class AppBarNavigator;
class CustomAlertDialog;
class CustomIconButton;

class AddUnitScreen : public KitView
{
    Q_OBJECT
public:
    struct Format
    {
        QString button;
        QString value;
    };
    static const QList<Format> &formats();

    AddUnitScreen(qint64 appId, const Json &adUnits, QWidget *parent = nullptr);

    CustomIconButton *formatButton(int index) const { return m_formatButtons.value(index); }
    QList<QWidget *> rows() const { return m_rows; }
    // The name field's text, shared by the dialogs of every format.
    QString nameController() const { return m_nameController; }
    CustomAlertDialog *openFormatDialog(const QString &format);

private:
    qint64 m_appId;
    QString m_nameController;
    QList<CustomIconButton *> m_formatButtons;
    QList<QWidget *> m_rows;
    AppBarNavigator *m_frame;
};
