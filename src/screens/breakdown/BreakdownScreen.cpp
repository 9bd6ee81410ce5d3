/*
 * Builds the breakdown page and keeps its controls, the BreakdownModel and the BreakdownSortProxy
 * in step. The grouping strip, period box and date fields call setGrouping, setPeriod or
 * setCustomRange. Each of these fixes m_range, writes it back into the controls through
 * showRangeInFields and calls recompute, which rebuilds the model's table and refits column
 * widths. Sorting and filtering act only on the proxy. m_syncing marks updates made by code, so
 * the change signals they raise start no second recompute or sort; exports go through a file
 * chooser shared by all instances.
 */
#include "screens/breakdown/BreakdownScreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "api/records/AdUnit.h"
#include "api/records/Application.h"
#include "api/records/NetworkAdUnit.h"
#include "common/Console.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportCsv.h"
#include "screens/breakdown/BreakdownModel.h"
#include "screens/breakdown/BreakdownSortProxy.h"
#include "screens/dashboard/DashboardResults.h"
#include "store/SessionStore.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/FocusRing.h"
#include "viewkit/Fonts.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageFrame.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/DataAge.h"

namespace {

// One chooser shared by every BreakdownScreen; while it is empty, saveCsv opens the save dialog
// instead.
BreakdownScreen::FileChooser &breakdownChooser()
{
    static BreakdownScreen::FileChooser chooser;
    return chooser;
}

// Turns a CalendarDay day number into a QDate; dayOfDate below does the reverse.
QDate dateOfDay(int day)
{
    int year = 0, month = 0, dayOfMonth = 0;
    CalendarDay::toCivil(day, year, month, dayOfMonth);
    return QDate(year, month, dayOfMonth);
}

int dayOfDate(QDate date)
{
    return CalendarDay::fromCivil(date.year(), date.month(), date.day());
}

// In the same order as groupingNames(), so a chip's index is an index into this list.
const QList<BreakdownGrouping> &groupings()
{
    static const QList<BreakdownGrouping> list{BreakdownGrouping::AdUnit, BreakdownGrouping::Day,
                                               BreakdownGrouping::Application};
    return list;
}

QStringList groupingNames()
{
    return {QStringLiteral("By ad unit"), QStringLiteral("By day"), QStringLiteral("By application")};
}

// Text of a sort box entry for a model column: Name, a measure's name, or that name followed by
// change.
QString sortNameOf(int column)
{
    if (column == 0)
        return QStringLiteral("Name");
    const QString measure = breakdownMeasureName(BreakdownModel::measureOf(column));
    return BreakdownModel::isChangeColumn(column) ? measure + QStringLiteral(" change") : measure;
}

} // namespace

BreakdownScreen::BreakdownScreen(QWidget *parent) : KitView(parent), m_model(new BreakdownModel(this)), m_proxy(new BreakdownSortProxy(this))
{
    // The session's rows of the selected application, decoded once and shared with the dashboard.
    m_columns = DashboardResults::columns();
    const SessionStore &session = SessionStore::instance();
    try {
        // Network display names go in first; the loop below adds an ad unit's own name only for
        // tokens still unnamed, so network names win.
        for (const NetworkAdUnit &unit : NetworkAdUnit::listFrom(session.networkAdUnits.get())) {
            if (unit.adUnitId && unit.displayName && !unit.displayName->isEmpty())
                m_unitNames.insert(*unit.adUnitId, *unit.displayName);
        }
        for (const Application &application : Application::listFrom(session.applications.get())) {
            for (const AdUnit &unit : AdUnit::listFrom(application.adunits.get())) {
                if (!unit.token || unit.token->isEmpty())
                    continue;
                // Each non-empty token maps to its application's name, which computeBreakdown
                // receives as m_unitToApplication.
                m_unitToApplication.insert(*unit.token, application.name);
                if (unit.name && !m_unitNames.contains(*unit.token))
                    m_unitNames.insert(*unit.token, *unit.name);
            }
        }
    } catch (const std::exception &e) {
        // Names are a help, not a need: the table falls back on the ids.
        Console::line(QStringLiteral("Breakdown names Error: ") + QString::fromUtf8(e.what()));
    }
    build();
}

BreakdownScreen::BreakdownScreen(std::shared_ptr<const ReportColumns> columns, QHash<QString, QString> adUnitNames,
                                 QHash<QString, QString> adUnitToApplication, QWidget *parent)
    : KitView(parent), m_columns(std::move(columns)), m_unitNames(std::move(adUnitNames)),
      m_unitToApplication(std::move(adUnitToApplication)), m_model(new BreakdownModel(this)),
      m_proxy(new BreakdownSortProxy(this))
{
    build();
}

BreakdownScreen::~BreakdownScreen() = default;

void BreakdownScreen::build()
{
    setObjectName(QStringLiteral("BreakdownScreen"));
    // A null columns pointer becomes an empty report, so recompute can always dereference
    // m_columns.
    if (!m_columns)
        m_columns = ReportColumns::empty();
    // The table sees the model only through the proxy, which does the sorting and filtering.
    m_proxy->setSourceModel(m_model);
    // The starting range is the default period counted back from today's report day.
    m_range = rangeOf(m_period, reportToday());

    // Rows by: one radio group, the arrow keys move it.
    m_groupingStrip = new ChipStrip(
        groupingNames(), 0, [this](const QString &, int index) { setGrouping(groupings().value(index)); },
        NamedColors::blueAccent());
    m_groupingStrip->setObjectName(QStringLiteral("breakdownGrouping"));
    m_groupingStrip->setAccessibleName(tr("Rows by"));

    m_periodBox = new QComboBox;
    m_periodBox->setObjectName(QStringLiteral("breakdownPeriod"));
    m_periodBox->setAccessibleName(tr("Period"));
    for (PeriodChoice choice : periodChoices())
        m_periodBox->addItem(periodChoiceName(choice), int(choice));
    // Selects the entry by its data, the period's value, not by position.
    m_periodBox->setCurrentIndex(m_periodBox->findData(int(m_period)));

    const auto dateField = [](const QString &name, const QString &spoken) {
        auto *field = new QDateEdit;
        field->setObjectName(name);
        field->setAccessibleName(spoken);
        field->setCalendarPopup(true);
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        field->setMinimumDate(QDate(2000, 1, 1));
        // The editor inside takes the focus for the field: it answers by the field's name.
        if (auto *editor = field->findChild<QLineEdit *>())
            editor->setAccessibleName(spoken);
        return field;
    };
    m_from = dateField(QStringLiteral("breakdownFrom"), tr("From"));
    m_to = dateField(QStringLiteral("breakdownTo"), tr("To"));
    auto *dash = new QLabel(QStringLiteral("\u2013"));
    m_compared = new QLabel;
    m_compared->setObjectName(QStringLiteral("breakdownCompared"));

    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("breakdownFilter"));
    m_filter->setAccessibleName(tr("Filter by name"));
    m_filter->setPlaceholderText(tr("Filter by name"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setMinimumWidth(110);

    m_sortBox = new QComboBox;
    m_sortBox->setObjectName(QStringLiteral("breakdownSortBy"));
    m_sortBox->setAccessibleName(tr("Sort by"));
    // One entry per model column, carrying the column number as its data so findData can map a
    // header click back to it.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_sortBox->addItem(sortNameOf(column), column);
    m_order = new QPushButton;
    m_order->setObjectName(QStringLiteral("breakdownSortOrder"));
    // Checked means ascending; its text is set only when the header reports a sort.
    m_order->setCheckable(true);

    m_exportShown = new QPushButton(tr("Export CSV\u2026"));
    m_exportShown->setObjectName(QStringLiteral("breakdownExport"));
    m_exportShown->setAccessibleName(tr("Export CSV of the table as shown"));
    m_exportRows = new QPushButton(tr("Export rows CSV\u2026"));
    m_exportRows->setObjectName(QStringLiteral("breakdownExportRows"));
    m_exportRows->setAccessibleName(tr("Export CSV of the report rows"));

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("breakdownTable"));
    m_table->setAccessibleName(tr("Breakdown table"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the table instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    // One Tab stop, the table: its viewport is the table's focus proxy, so its policy goes first.
    m_table->viewport()->setFocusPolicy(Qt::NoFocus);
    m_table->setFocusPolicy(Qt::StrongFocus);
    // The header's own type, which its widths are measured in (a style sheet's font would not
    // be what header->font() says).
    m_table->horizontalHeader()->setFont(Fonts::abeezee(13, 600));
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setMinimumSectionSize(56);
    m_table->horizontalHeader()->setDefaultSectionSize(96);
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->setColumnWidth(0, 180);

    // Rows: period, its dates and what it is compared with; the filter and the order; exports.
    auto *periodRow = new QWidget;
    auto *periodLayout = new QHBoxLayout(periodRow);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->setSpacing(6);
    periodLayout->addWidget(m_periodBox, 2);
    periodLayout->addWidget(m_from, 2);
    periodLayout->addWidget(dash, 0);
    periodLayout->addWidget(m_to, 2);

    // The filter on a line of its own: beside the order it left the order button cut on a
    // narrow window.
    auto *sortRow = new QWidget;
    auto *sortLayout = new QHBoxLayout(sortRow);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->setSpacing(6);
    sortLayout->addWidget(m_sortBox, 2);
    sortLayout->addWidget(m_order, 1);

    auto *exportRow = new QWidget;
    auto *exportLayout = new QHBoxLayout(exportRow);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    exportLayout->setSpacing(6);
    exportLayout->addWidget(m_exportShown);
    exportLayout->addWidget(m_exportRows);
    exportLayout->addStretch(1);

    // These controls share one font and minimum height; m_compared and the dash get their own
    // fonts below.
    m_tools = {m_periodBox, m_from, m_to, m_filter, m_sortBox, m_order, m_exportShown, m_exportRows};
    for (QWidget *tool : std::as_const(m_tools)) {
        tool->setFont(Fonts::abeezee(14));
        tool->setMinimumHeight(32);
    }
    m_compared->setFont(Fonts::abeezee(13));
    dash->setFont(Fonts::abeezee(14));

    PageFrameOptions options;
    options.title = QStringLiteral("Breakdown");
    options.cardColored = true;
    options.showClose = true;
    // The table is wider than any window: it takes the whole width rather than the form margins.
    options.leftFlex = 0;
    options.rightFlex = 0;
    // How old the data is (and whether it is the kept copy, offline), as on the other statistics views.
    auto *age = new DataAge;
    options.children = {m_groupingStrip, periodRow, m_compared, age, m_filter, sortRow, m_table, exportRow};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));

    // showRangeInFields raises m_syncing while it writes the controls, so these handlers ignore
    // those writes and only user edits recompute.
    connect(m_periodBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing)
            setPeriod(PeriodChoice(m_periodBox->currentData().toInt()));
    });
    for (QDateEdit *field : {m_from, m_to}) {
        connect(field, &QDateEdit::dateChanged, this, [this] {
            // Editing either date makes the period Custom with both fields' current dates.
            if (!m_syncing)
                setCustomRange(dayOfDate(m_from->date()), dayOfDate(m_to->date()));
        });
    }
    // Filtering goes straight to the proxy and never recomputes the table.
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &BreakdownSortProxy::setLabelFilter);
    connect(m_sortBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing)
            sortBy(m_sortBox->currentData().toInt(), m_order->isChecked() ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(m_order, &QPushButton::toggled, this, [this](bool ascending) {
        if (!m_syncing)
            sortBy(m_sortBox->currentData().toInt(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    // A click on a header sorts too; the choice above follows it.
    connect(m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                // Guards the writes below, so the sort box and order handlers do not call sortBy
                // again for the sort that has just happened.
                m_syncing = true;
                m_sortBox->setCurrentIndex(m_sortBox->findData(column));
                m_order->setChecked(order == Qt::AscendingOrder);
                m_order->setText(order == Qt::AscendingOrder ? tr("Low to high") : tr("High to low"));
                m_order->setAccessibleName(tr("Sort order: %1").arg(m_order->text()));
                m_syncing = false;
            });
    connect(m_exportShown, &QPushButton::clicked, this, [this] { exportShown(); });
    connect(m_exportRows, &QPushButton::clicked, this, [this] { exportRows(); });

    // On first show, the fields take the range, the table is computed, then sorted by earnings
    // from high to low, then styled.
    showRangeInFields();
    recompute();
    sortBy(BreakdownModel::valueColumn(BreakdownMeasure::Earnings), Qt::DescendingOrder);
    restyle();
}

void BreakdownScreen::setGrouping(BreakdownGrouping grouping)
{
    if (!m_table) {
        // The strip tells its first choice while it is being built.
        m_grouping = grouping;
        return;
    }
    // The same grouping is skipped only after a first recompute, since before that no table has
    // been built for it.
    if (grouping == m_grouping && m_recomputes > 0)
        return;
    m_grouping = grouping;
    // Brings the strip into line when the grouping was set by code rather than by a click.
    if (m_groupingStrip && m_groupingStrip->selectedIndex() != groupings().indexOf(grouping))
        m_groupingStrip->select(int(groupings().indexOf(grouping)));
    recompute();
}

void BreakdownScreen::setPeriod(PeriodChoice choice)
{
    m_period = choice;
    // Custom keeps the days already in the date fields; any other choice is counted back from
    // today's report day.
    if (choice == PeriodChoice::Custom)
        m_range = freeRange(dayOfDate(m_from->date()), dayOfDate(m_to->date()), reportToday());
    else
        m_range = rangeOf(choice, reportToday());
    showRangeInFields();
    recompute();
}

void BreakdownScreen::setCustomRange(int firstDay, int lastDay)
{
    m_period = PeriodChoice::Custom;
    m_range = freeRange(firstDay, lastDay, reportToday());
    showRangeInFields();
    recompute();
}

void BreakdownScreen::showRangeInFields()
{
    // Raised for the whole update, so the combo box and date signals these writes cause are
    // ignored.
    m_syncing = true;
    m_periodBox->setCurrentIndex(m_periodBox->findData(int(m_period)));
    const QDate today = dateOfDay(reportToday());
    // Caps both fields at today before their dates are written.
    for (QDateEdit *field : {m_from, m_to})
        field->setMaximumDate(today);
    m_from->setDate(dateOfDay(m_range.first));
    m_to->setDate(dateOfDay(m_range.last));
    m_compared->setText(tr("compared with %1").arg(rangeText(m_range.previous())));
    m_syncing = false;
}

void BreakdownScreen::recompute()
{
    // Counted before the table is built; setGrouping checks the count, and recomputeCount exposes
    // it.
    ++m_recomputes;
    m_model->setTable(computeBreakdown(*m_columns, m_grouping, m_range, m_unitToApplication, m_unitNames));
    fitColumns();
}

void BreakdownScreen::fitColumns()
{
    // Wide enough for each header and its sort arrow; measured on the headers only, never on
    // the rows (a day-by-day table of years has thousands).
    QHeaderView *header = m_table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The label column's least width: 260 on desktop, 160 on mobile, 200 otherwise.
    const int labelWidth = Responsive::isDesktop(this) ? 260 : Responsive::isMobile(this) ? 160 : 200;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // 48 pixels past the header text leave room for padding and the sort arrow; a 60-pixel
        // title gives 108, and a 30-pixel one is raised to the 84 minimum.
        const int text = metrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString()) + 48;
        header->resizeSection(column, column == 0 ? qMax(labelWidth, text) : qMax(84, text));
    }
}

void BreakdownScreen::sortBy(int column, Qt::SortOrder order)
{
    m_table->sortByColumn(column, order);
}

QByteArray BreakdownScreen::shownCsv() const
{
    BreakdownTable shown;
    shown.grouping = m_model->table().grouping;
    shown.range = m_model->table().range;
    shown.totals = m_model->table().totals;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // Rows are taken in the proxy's order, so the CSV follows the current sort and filter; the
        // totals row is skipped here because shown.totals carries it.
        const int source = m_proxy->mapToSource(m_proxy->index(row, 0)).row();
        if (!m_model->isTotalsRow(source))
            shown.rows.push_back(m_model->rowAt(source));
    }
    return breakdownCsv(shown, shown.grouping, shown.range);
}

QByteArray BreakdownScreen::rowsCsv() const
{
    // Calls the free rowsCsv explicitly; unqualified, the name would find this member.
    return ::rowsCsv(*m_columns, m_range);
}

bool BreakdownScreen::exportShown()
{
    return saveCsv(shownCsv(), csvFileName(CsvKind::Breakdown, m_range));
}

bool BreakdownScreen::exportRows()
{
    return saveCsv(rowsCsv(), csvFileName(CsvKind::Rows, m_range));
}

bool BreakdownScreen::saveCsv(const QByteArray &csv, const QString &suggestedName)
{
    QString path;
    // A chooser set by setFileChooser replaces the dialog; otherwise the dialog opens in the
    // Documents folder.
    if (breakdownChooser()) {
        path = breakdownChooser()(this, suggestedName);
    } else {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        path = QFileDialog::getSaveFileName(this, tr("Export CSV"), QDir(folder).filePath(suggestedName),
                                            tr("CSV file (*.csv)"));
    }
    // An empty path means the choice was cancelled, so nothing is written.
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        Console::line(QStringLiteral("Breakdown export Error: ") + file.errorString());
        return false;
    }
    return true;
}

void BreakdownScreen::setFileChooser(FileChooser chooser)
{
    // Setting an empty function brings the dialog back for every screen.
    breakdownChooser() = std::move(chooser);
}

void BreakdownScreen::fitTableHeight()
{
    // The page scrolls; the table keeps a useful height of its own inside it.
    const int wanted = qMax(240, height() - (Responsive::isMobile(this) ? 300 : 320));
    // Example: a 700-pixel-high screen on desktop gives 700 - 320 = 380; below 560 pixels the
    // height stays at 240.
    m_table->setMinimumHeight(wanted);
}

void BreakdownScreen::resizeEvent(QResizeEvent *event)
{
    KitView::resizeEvent(event);
    fitTableHeight();
}

void BreakdownScreen::restyle()
{
    const bool dark = Styles::isDark(this);
    const QColor card = Styles::cardColor(this);
    // The text, grid, header and selection colours are fixed pairs, one for dark themes and one
    // for light.
    const QColor text = Styles::isDark(this) ? QColor::fromRgba(0xFFEEEEEE) : QColor::fromRgba(0xFF424242);
    const QColor grid = dark ? QColor::fromRgba(0xFF3A3A3A) : QColor::fromRgba(0xFFE6E6E6);
    const QColor header = dark ? QColor::fromRgba(0xFF333333) : QColor::fromRgba(0xFFF2F6FE);
    const QColor selected = dark ? QColor::fromRgba(0xFF2F3D55) : QColor::fromRgba(0xFFDCE8FF);
    // %3 serves both the grid lines and the borders; the header's 18-pixel right padding makes
    // room for the sort arrow placed at its right.
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background: %1; color: %2; gridline-color: %3; border: 1px solid %3;"
                       " selection-background-color: %5; selection-color: %2; }"
                       "QHeaderView::section { background: %4; color: %2; border: none; border-bottom: 1px solid %3;"
                       " padding: 4px 18px 4px 6px; }"
                       "QHeaderView::up-arrow, QHeaderView::down-arrow { subcontrol-position: center right;"
                       " subcontrol-origin: padding; width: 10px; right: 4px; }"
                       "QTableCornerButton::section { background: %4; border: none; }")
            .arg(card.name(), text.name(), grid.name(), header.name(), selected.name())
        + FocusRing::styleSheetRule(QStringLiteral("QTableView"), this, 4));
    m_filter->setStyleSheet(FocusRing::styleSheetRule(QStringLiteral("QLineEdit"), this, 4));
    for (QDateEdit *field : {m_from, m_to})
        field->setStyleSheet(FocusRing::styleSheetRule(QStringLiteral("QDateEdit"), this, 4));
    QPalette comparedPalette = m_compared->palette();
    comparedPalette.setColor(QPalette::WindowText, Styles::bodyTextColor(this));
    m_compared->setPalette(comparedPalette);
    // The change colours are the applied theme's: repaint them.
    m_table->viewport()->update();
    // Both fits run again after restyling, as they do after a resize.
    fitTableHeight();
    fitColumns();
}
