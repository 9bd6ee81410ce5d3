#pragma once
// A centred line: a leading text, one space, then a link that runs an action when clicked.
#include <QColor>
#include <functional>

#include "viewkit/KitView.h"

class MarkupLabel;

class TextLinkRow : public KitView
{
    Q_OBJECT
public:
    TextLinkRow(const QString &leadingText, const QString &linkText, std::function<void()> onTap,
                     QColor linkColor = {}, QWidget *parent = nullptr);

    MarkupLabel *link() const { return m_link; }
    MarkupLabel *leading() const { return m_leading; }
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void restyle() override;

private:
    QString m_leadingText;
    QString m_linkText;
    std::function<void()> m_onTap;
    QColor m_linkColor;
    MarkupLabel *m_leading;
    MarkupLabel *m_link;
};
