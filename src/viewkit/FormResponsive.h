#pragma once
// Lays form cells out in rows: the first rows follow the width class's pattern, the rest are
// rows of 2 on the desktop and of 1 otherwise; missing cells become empty placeholders.
#include <QList>
#include <QPointer>

#include "viewkit/KitView.h"
#include "viewkit/WidthClass.h"

class QVBoxLayout;

class FormResponsive : public KitView
{
    Q_OBJECT
public:
    explicit FormResponsive(QList<QWidget *> children, QList<int> desktopPattern = {2},
                            QList<int> tabletPattern = {1}, QList<int> mobilePattern = {1},
                            QWidget *parent = nullptr);

    static bool isMobile(const QWidget *widget);
    static bool isTablet(const QWidget *widget);
    static bool isDesktop(const QWidget *widget);

    // Child positions per row (-1 for a placeholder), for count children.
    static QList<QList<int>> rowsFor(int count, const QList<int> &pattern, bool desktop);

    // The rows as laid out now (nullptr for a placeholder).
    QList<QList<QWidget *>> rows() const;

    // Cells take a share of their row by the "flex" property (1 when absent).
    static int flexOf(const QWidget *widget);

protected:
    void restyle() override;

private:
    QList<QPointer<QWidget>> m_children;
    QList<int> m_desktopPattern;
    QList<int> m_tabletPattern;
    QList<int> m_mobilePattern;
    QVBoxLayout *m_column;
    QList<QWidget *> m_rowWidgets;
    QList<QList<QWidget *>> m_rows;
    bool m_built = false;
    WidthClass m_builtFor = WidthClass::Desktop;
    void rebuild(WidthClass widthClass);
};
