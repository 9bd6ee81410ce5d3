#pragma once
// One line of plain text that never wraps (a token, a wallet address, a URL, a name). When it
// does not fit, an identifier loses its middle, so that the ends that tell two apart stay, and
// prose loses its end; the tooltip holds the whole value. Never read as markup.
#include <QColor>
#include <QFont>
#include <QWidget>

class ElidedValue : public QWidget
{
    Q_OBJECT
public:
    explicit ElidedValue(const QString &value = {}, QWidget *parent = nullptr);

    void setValue(const QString &value);
    const QString &value() const { return m_value; }
    void setTextFont(const QFont &font);
    void setTextColor(const QColor &color);
    const QColor &textColor() const { return m_color; }
    void setAlignment(Qt::Alignment alignment);

    // The text as drawn at the current width, and whether it was cut.
    QString shownText() const;
    bool isElided() const;

    // Middle for one word (identifiers, addresses), right for text with spaces.
    static Qt::TextElideMode elideModeFor(const QString &value);
    // A tooltip that shows value exactly as it is, tags and entities included.
    static QString toolTipFor(const QString &value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    void updateToolTip();
};
