#pragma once
// The breakdown table as a Qt model: the label, then for each measure its value and its change
// against the previous period; the totals row last. Cells give their display text, a number to
// sort by (SortRole), right alignment and tabular figures for numbers, and the rise/fall colour
// of the theme for changes.
#include <QAbstractTableModel>
#include <QFont>
#include <QList>

#include "metrics/Breakdown.h"

class BreakdownModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The number a cell sorts by (a missing value sorts below every number).
    static constexpr int SortRole = Qt::UserRole + 1;
    // True on the totals row's cells.
    static constexpr int TotalsRole = Qt::UserRole + 2;

    explicit BreakdownModel(QObject *parent = nullptr);

    void setTable(BreakdownTable table);
    const BreakdownTable &table() const { return m_table; }

    // Column 0 is the label; then each measure's value and change, in measures() order.
    static const QList<BreakdownMeasure> &measures();
    static int valueColumn(BreakdownMeasure measure);
    static int changeColumn(BreakdownMeasure measure);
    static bool isChangeColumn(int column);
    static BreakdownMeasure measureOf(int column);
    // The header over the label column for a grouping: "Ad unit", "Day", "Application".
    static QString labelHeader(BreakdownGrouping grouping);
    // "+12.5%", "−3.0%", "0.0%", "—".
    static QString changeText(std::optional<double> percent);
    // The colour of a change in the applied theme: red below zero, green above, the body text
    // colour at zero or without a value.
    static QColor changeColour(std::optional<double> percent);
    // A font of the kit whose digits all have one width, so that columns of numbers line up.
    static QFont numberFont();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool isTotalsRow(int row) const { return row == int(m_table.rows.size()); }
    const BreakdownRow &rowAt(int row) const;

private:
    BreakdownTable m_table;
    QFont m_numbers;
};
