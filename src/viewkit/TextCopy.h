#pragma once
// A labelled value in a rounded box, optionally with a copy button and a progress row. A dark
// box is for dark cards: its label, value and copy button are light in both themes.
#include <QColor>

#include "viewkit/KitView.h"

class DetailText;
class ProgressTrack;
class RoundedBox;
class MarkupLabel;
class QToolButton;

struct TextCopyOptions
{
    bool bordered = false;
    bool darkBox = false;
    bool copyable = false;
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

protected:
    void restyle() override;

private:
    QString m_value;
    TextCopyOptions m_options;
    DetailText *m_label;
    RoundedBox *m_row;
    RoundedBox *m_valueBox;
    DetailText *m_valueText;
    QToolButton *m_copy = nullptr;
    ProgressTrack *m_track = nullptr;
    MarkupLabel *m_percent = nullptr;
};
