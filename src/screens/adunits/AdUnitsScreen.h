#pragma once
// The ad units of one approved application: a button per ad format that creates a unit, and
// the list the page was opened with (it never reloads; creating or deleting closes it), or, with
// no unit yet, a sentence and a "create" button. A long list builds the rows the first screen
// shows at once and the others in parts after that screen has been painted.
#include "api/records/AdUnit.h"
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
    // Rows built before the page's first frame, and in each later part.
    static constexpr int rowsAtOnce = 16;

    AdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent = nullptr);

    PillButton *formatButton(int index) const { return m_formatButtons.value(index); }
    // The rows built so far, in list order.
    QList<QWidget *> rows() const { return m_rows; }
    // Whether every unit has its row.
    bool complete() const { return m_waiting.isEmpty(); }
    // The name field's text, shared by the dialogs of every format.
    QString nameController() const { return m_nameController; }
    AlertDialog *openFormatDialog(const QString &format);

private:
    qint64 m_appId;
    QString m_nameController;
    QList<PillButton *> m_formatButtons;
    QList<QWidget *> m_rows;
    QList<AdUnit> m_waiting; // units whose rows come in later parts
    PageFrame *m_frame;
    void addNextPart();
    // No unit to show: a sentence and the way to the first one.
    QWidget *emptyState();
};
