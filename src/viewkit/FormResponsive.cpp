#include "viewkit/FormResponsive.h"

#include <QPointer>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "viewkit/Responsive.h"

FormResponsive::FormResponsive(QList<QWidget *> children, QList<int> desktopPattern, QList<int> tabletPattern,
                               QList<int> mobilePattern, QWidget *parent)
    : KitView(parent), m_desktopPattern(std::move(desktopPattern)), m_tabletPattern(std::move(tabletPattern)),
      m_mobilePattern(std::move(mobilePattern)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    for (QWidget *child : children) {
        if (child) {
            child->setParent(this);
            m_children.append(child);
        }
    }
    rebuild(Responsive::widthClass(this));
}

bool FormResponsive::isMobile(const QWidget *widget) { return Responsive::isMobile(widget); }
bool FormResponsive::isTablet(const QWidget *widget) { return Responsive::isTablet(widget); }
bool FormResponsive::isDesktop(const QWidget *widget) { return Responsive::isDesktop(widget); }

QList<QList<int>> FormResponsive::rowsFor(int count, const QList<int> &pattern, bool desktop)
{
    QList<QList<int>> rows;
    int p = 0;
    auto makeRow = [&](int cells) {
        QList<int> row;
        for (int k = 0; k < cells; ++k)
            row.append(p + k < count ? p + k : -1);
        rows.append(row);
        p += cells;
    };
    for (int n : pattern) {
        if (p >= count)
            continue;
        if (n > 0)
            makeRow(n);
    }
    const int fixed = desktop ? 2 : 1;
    while (p < count)
        makeRow(fixed);
    return rows;
}

QList<QList<QWidget *>> FormResponsive::rows() const
{
    return m_rows;
}

int FormResponsive::flexOf(const QWidget *widget)
{
    if (!widget)
        return 1;
    const QVariant flex = widget->property("flex");
    return flex.isValid() ? qMax(1, flex.toInt()) : 1;
}

void FormResponsive::restyle()
{
    const WidthClass now = Responsive::widthClass(this);
    if (!m_built || now != m_builtFor)
        rebuild(now);
}

void FormResponsive::rebuild(WidthClass widthClass)
{
    m_built = true;
    m_builtFor = widthClass;
    // Moving a field into a new row takes the keyboard from it: the one being typed in gets it
    // back below. The window's focus child, since an inactive window has no application focus.
    QPointer<QWidget> focused = window()->focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    for (const auto &child : std::as_const(m_children)) {
        if (child)
            child->setParent(this);
    }
    // A restyle can run while Qt walks every widget (a theme's style sheet being applied):
    // the old rows leave the layout now and are freed only once that walk is over.
    for (QWidget *row : std::as_const(m_rowWidgets)) {
        m_column->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    m_rows.clear();

    QList<QWidget *> live;
    for (const auto &child : std::as_const(m_children)) {
        if (child)
            live.append(child);
    }
    const QList<int> &pattern = widthClass == WidthClass::Desktop ? m_desktopPattern
                                : widthClass == WidthClass::Tablet ? m_tabletPattern
                                                                   : m_mobilePattern;
    const auto layoutRows = rowsFor(int(live.size()), pattern, widthClass == WidthClass::Desktop);
    for (const auto &rowIndices : layoutRows) {
        auto *rowWidget = new QWidget(this);
        auto *row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        QList<QWidget *> cells;
        for (int index : rowIndices) {
            QWidget *cell = index >= 0 ? live.at(index) : nullptr;
            if (cell) {
                row->addWidget(cell, flexOf(cell));
                // Only one hidden on purpose: showing a widget lays it out at once, which for
                // one in a hidden form is work done again at the form's real width.
                if (cell->isHidden())
                    cell->show();
            } else {
                auto *placeholder = new QWidget(rowWidget);
                placeholder->setObjectName(QStringLiteral("formPlaceholder"));
                row->addWidget(placeholder, 1);
            }
            cells.append(cell);
        }
        m_column->addWidget(rowWidget);
        m_rowWidgets.append(rowWidget);
        m_rows.append(cells);
    }
    // Once the new rows are shown (their layout shows them after this frame).
    if (focused) {
        QMetaObject::invokeMethod(
            focused,
            [focused] {
                if (focused && focused->isVisible() && focused->window()->focusWidget() != focused)
                    focused->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}
