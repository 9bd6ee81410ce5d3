#pragma once
// The application's style: the platform-neutral base style with thin scroll bars whose track is
// see-through and whose rounded thumb is painted only while TransientScrollBars shows it.
// Drawn here rather than by an application style sheet: with any application sheet in force,
// Qt restyles every widget of a subtree each time one is given a parent, which made building
// a screen two to three times slower.
#include <QColor>
#include <QProxyStyle>

class ScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int extent = 10;
    static constexpr int minimumThumb = 24;
    static constexpr int thumbMargin = 1;
    static constexpr qreal thumbRadius = 4;

    explicit ScrollBarStyle(const QString &baseKey);

    // Makes this the application's style unless it already is (before the first widget is cheap).
    static void install();
    // The thumb colour of every scroll bar; open bars repaint.
    static void setThumbColor(QColor color);

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};
