#pragma once
// One card of the personal-info page: rounded, with a thin blue line along its top and leading
// edge; the label as a title, the value under it, and an optional action at the end.
#include "viewkit/KitView.h"

class DetailText;
class TitleText;

class ProfileRow : public KitView
{
    Q_OBJECT
public:
    ProfileRow(const QString &label, const QString &value, QWidget *action = nullptr, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
};
