/*
 * Writes a chart to a PNG or SVG file. saveAs gets a path from the installed chooser or else from
 * a save dialog, then picks the writer by the file's suffix. Both writers size the picture to the
 * chart's viewport, fill it with the theme's card colour and let the chart paint itself on top.
 * suggestedName joins the slugged parts into a default name.
 */
#include "screens/dashboard/ChartPicture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>

#include "screens/dashboard/PointedChartView.h"
#include "viewkit/Styles.h"

namespace {

ChartPicture::Chooser &chooserSlot()
{
    // A function-local static holds the chooser, so setChooser and saveAs share one slot.
    static ChartPicture::Chooser chooser;
    return chooser;
}

QString askForFile(QWidget *parent, const QString &suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString filter = QObject::tr("PNG picture (*.png)");
    const QString svg = QObject::tr("SVG drawing (*.svg)");
    QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Save chart as"),
                                                QDir(folder).filePath(suggestedName),
                                                filter + QStringLiteral(";;") + svg, &filter);
    // A name typed without an ending takes the ending of the chosen filter, so "sales" with the
    // SVG filter becomes "sales.svg".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    return path;
}

QString slugOf(const QString &text)
{
    // The text is lower-cased, each run of other characters becomes one dash, and dashes are
    // trimmed from both ends: "Last 7 Days" becomes "last-7-days".
    static const QRegularExpression runs(QStringLiteral("[^a-z0-9]+"));
    QString slug = text.toLower();
    slug.replace(runs, QStringLiteral("-"));
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

} // namespace

QString ChartPicture::suggestedName(const QString &metric, const QString &period, const QString &day)
{
    QStringList parts;
    for (const QString &part : {metric, period, day}) {
        const QString slug = slugOf(part);
        if (!slug.isEmpty())
            parts.append(slug);
    }
    // When every part slugs to nothing, the name falls back to "chart.png".
    if (parts.isEmpty())
        parts.append(QStringLiteral("chart"));
    return parts.join(u'-') + QStringLiteral(".png");
}

bool ChartPicture::saveAs(PointedChartView *chart, const QString &suggestedName)
{
    const QString path = chooserSlot() ? chooserSlot()(chart, suggestedName) : askForFile(chart, suggestedName);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        return saveSvg(chart, path, QFileInfo(suggestedName).completeBaseName());
    return savePng(chart, path);
}

bool ChartPicture::savePng(PointedChartView *chart, const QString &path)
{
    const QSize size = chart->viewport()->size();
    if (size.isEmpty())
        return false;
    const qreal ratio = chart->devicePixelRatioF();
    // The image is made in device pixels and tagged with the ratio, so a 2x screen gives a sharp
    // picture while the painting still uses logical coordinates.
    QImage picture((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // The chart itself is see-through; the card under it gives the theme's colour.
    picture.fill(Styles::cardColor(chart->themed()));
    {
        // The painter lives in its own block so that it finishes before the image is saved.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        chart->paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return picture.save(path, "PNG");
}

bool ChartPicture::saveSvg(PointedChartView *chart, const QString &path, const QString &title)
{
    const QSize size = chart->viewport()->size();
    if (size.isEmpty())
        return false;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // One unit a CSS pixel, as browsers read it.
    svg.setResolution(96);
    svg.setTitle(title);
    {
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRect(QPoint(0, 0), size), Styles::cardColor(chart->themed()));
        painter.setRenderHint(QPainter::Antialiasing);
        chart->paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // The generator writes the file when the painter ends at the close of the block, so a
    // non-empty file counts as success.
    return QFileInfo(path).size() > 0;
}

void ChartPicture::setChooser(Chooser chooser)
{
    chooserSlot() = std::move(chooser);
}
