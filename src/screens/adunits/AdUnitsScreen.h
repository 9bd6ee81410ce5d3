#pragma once
// The ad units of one approved application: a button per ad format that creates a unit, and
// the list the page was opened with (it never reloads; creating or deleting closes it), or, with
// no unit yet, a sentence and a "create" button.
#include "common/Json.h"
#include "viewkit/KitView.h"

class PageFrame;
class AlertDialog;
class PillButton;

class AdUnitsScreen : public KitView
{
    Q_OBJECT
public:
    struct Format
    {
        QString button;
        QString value;
    };
    static const QList<Format> &formats();

    AdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent = nullptr);

    PillButton *formatButton(int index) const { return m_formatButtons.value(index); }
    QList<QWidget *> rows() const { return m_rows; }
    // The name field's text, shared by the dialogs of every format.
    QString nameController() const { return m_nameController; }
    AlertDialog *openFormatDialog(const QString &format);

private:
    qint64 m_appId;
    QString m_nameController;
    QList<PillButton *> m_formatButtons;
    QList<QWidget *> m_rows;
    PageFrame *m_frame;
    // No unit to show: a sentence and the way to the first one.
    QWidget *emptyState();
};
