#pragma once
// A labelled value in a rounded box, optionally with a copy button and a progress row. A dark
// box is for dark cards: its label, value and copy button are light in both themes. A copyable
// value is data (a token, an address, what a user typed): it is shown as plain text on one line,
// cut in the middle when it does not fit, with the whole value in its tooltip. Other values are
// the program's own display texts and may carry emphasis markup.
#include <QColor>

#include "viewkit/KitView.h"

class DetailText;
class ElidedValue;
class ProgressTrack;
class RoundedBox;
class MarkupLabel;
class QToolButton;
class QTextEdit;

struct TextCopyOptions
{
    bool bordered = false;
    bool darkBox = false;
    bool copyable = false;
    // A copyable value shown whole: wrapped over lines and selectable, not cut in the middle.
    bool wrapped = false;
    bool showProgress = false;
    qreal progress = 0;
    QColor progressColor; // none: blue accent
};

class TextCopy : public KitView
{
    Q_OBJECT
public:
    TextCopy(const QString &label, const QString &value, TextCopyOptions options = {}, QWidget *parent = nullptr);

    // progress × 100 with two decimals and a percent sign.
    static QString percentText(qreal progress);

    QToolButton *copyButton() const { return m_copy; }
    const QString &value() const { return m_value; }

protected:
    void restyle() override;

private:
    QString m_value;
    TextCopyOptions m_options;
    DetailText *m_label;
    RoundedBox *m_row;
    RoundedBox *m_valueBox;
    DetailText *m_valueText = nullptr;
    ElidedValue *m_plainValue = nullptr;
    QTextEdit *m_wrappedValue = nullptr;
    QToolButton *m_copy = nullptr;
    ProgressTrack *m_track = nullptr;
    MarkupLabel *m_percent = nullptr;
};
