#pragma once
// A horizontally scrolling strip of selectable chips that acts as one radio group: one Tab stop
// (the selected chip), the arrow keys, Home and End move the selection. The vertical wheel
// belongs to the page around; the strip scrolls sideways for a horizontal (or Shift+) wheel and
// when dragged, and keeps the selected chip in view. The owner hears the initial selection at
// once, without a tap.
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
    // Scrolls the strip so that the selected chip shows whole.
    void revealSelected();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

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
    bool chipKey(int index, int key);
};
