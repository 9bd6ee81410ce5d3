/*
 * Declares the view with its per-width-class font sizes as public statics, which can be called
 * without an instance.
 */
#pragma once
// A label over a bold value, centred vertically.
#include "viewkit/WidthClass.h"
#include "viewkit/KitView.h"

class MarkupLabel;

class LabelledValue : public KitView
{
    Q_OBJECT
public:
    LabelledValue(const QString &label, const QString &value, QWidget *parent = nullptr);

    static int labelSizeFor(WidthClass widthClass);
    static int valueSizeFor(WidthClass widthClass);

protected:
    void restyle() override;

private:
    // The plain texts are kept so restyle can rebuild the runs with new fonts and colours.
    QString m_labelText;
    QString m_valueText;
    MarkupLabel *m_label;
    MarkupLabel *m_value;
    QWidget *m_gap;
};
