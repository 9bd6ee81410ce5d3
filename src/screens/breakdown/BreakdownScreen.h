#pragma once
// The breakdown page: the report's measures by ad unit, by day or by application over a chosen
// period, each against the period just before it, with a totals row; sorted by any column,
// filtered by name, exported as CSV. The table is computed again only when the period or the
// grouping changes; sorting and filtering work on the rows already there.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "metrics/Breakdown.h"
#include "viewkit/KitView.h"

class BreakdownModel;
class BreakdownSortProxy;
class ChipStrip;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ReportColumns;

class BreakdownScreen : public KitView
{
    Q_OBJECT
public:
    // Returns the path to write, or an empty text to write nothing.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedName)>;

    explicit BreakdownScreen(QWidget *parent = nullptr);
    // On given rows (for tests and the benchmark) instead of the session's.
    BreakdownScreen(std::shared_ptr<const ReportColumns> columns, QHash<QString, QString> adUnitNames,
                    QHash<QString, QString> adUnitToApplication, QWidget *parent = nullptr);
    ~BreakdownScreen() override;

    void setGrouping(BreakdownGrouping grouping);
    BreakdownGrouping grouping() const { return m_grouping; }
    // A fixed period (Custom takes the range of the date fields).
    void setPeriod(PeriodChoice choice);
    void setCustomRange(int firstDay, int lastDay);
    PeriodChoice period() const { return m_period; }
    DayRange range() const { return m_range; }

    // The breakdown as shown (filtered, in the table's order, totals last) and the raw rows.
    QByteArray shownCsv() const;
    QByteArray rowsCsv() const;
    bool exportShown();
    bool exportRows();
    // Replaces the save dialog until reset with an empty chooser.
    static void setFileChooser(FileChooser chooser);

    BreakdownModel *model() const { return m_model; }
    BreakdownSortProxy *proxy() const { return m_proxy; }
    QTableView *table() const { return m_table; }
    ChipStrip *groupingSwitch() const { return m_groupingStrip; }
    QComboBox *periodChoice() const { return m_periodBox; }
    QDateEdit *fromField() const { return m_from; }
    QDateEdit *toField() const { return m_to; }
    QLineEdit *filterField() const { return m_filter; }
    QComboBox *sortChoice() const { return m_sortBox; }
    QPushButton *sortOrderButton() const { return m_order; }
    int recomputeCount() const { return m_recomputes; }

protected:
    void restyle() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<const ReportColumns> m_columns;
    QHash<QString, QString> m_unitNames;
    QHash<QString, QString> m_unitToApplication;
    BreakdownGrouping m_grouping = BreakdownGrouping::AdUnit;
    PeriodChoice m_period = PeriodChoice::Last7Days;
    DayRange m_range;
    int m_recomputes = 0;
    bool m_syncing = false;

    BreakdownModel *m_model;
    BreakdownSortProxy *m_proxy;
    ChipStrip *m_groupingStrip = nullptr;
    QComboBox *m_periodBox = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLabel *m_compared = nullptr;
    QLineEdit *m_filter = nullptr;
    QComboBox *m_sortBox = nullptr;
    QPushButton *m_order = nullptr;
    QPushButton *m_exportShown = nullptr;
    QPushButton *m_exportRows = nullptr;
    QTableView *m_table = nullptr;
    QList<QWidget *> m_tools;

    void build();
    void recompute();
    void showRangeInFields();
    void sortBy(int column, Qt::SortOrder order);
    void fitTableHeight();
    void fitColumns();
    bool saveCsv(const QByteArray &csv, const QString &suggestedName);
};
