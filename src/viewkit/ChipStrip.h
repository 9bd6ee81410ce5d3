#pragma once
// A horizontally scrolling strip of selectable chips (drag to scroll with the mouse too).
// The owner hears the initial selection at once, without a tap.
#include <QColor>
#include <QScrollArea>
#include <QStringList>
#include <functional>

class ChipStrip : public QScrollArea
{
    Q_OBJECT
public:
    using OnSelected = std::function<void(const QString &, int)>;
    ChipStrip(QStringList items, int initialIndex, OnSelected onSelected, QColor accentColor = {},
                                 QWidget *parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void select(int index);
    QWidget *chip(int index) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QStringList m_items;
    OnSelected m_onSelected;
    QColor m_accent;
    int m_selected = 0;
    QList<QWidget *> m_chips;
    QPoint m_pressPos;
    int m_pressScroll = 0;
    bool m_dragging = false;
    bool m_pressed = false;
    void refreshChips();
};
