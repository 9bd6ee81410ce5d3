#pragma once
// "Save chart as…": a chart as a PNG or SVG picture, drawn as it is shown (its size, the current
// theme's card behind it). The file is chosen in a dialog, or by the chooser a test puts in its
// place.
#include <QString>
#include <functional>

class PointedChartView;
class QWidget;

class ChartPicture
{
public:
    // Returns the path to write (its ending, .png or .svg, picks the format), or an empty text to
    // write nothing.
    using Chooser = std::function<QString(QWidget *parent, const QString &suggestedName)>;

    // "earnings-last-7-days-2026-09-11.png": the metric, the period and the day, in file-name form.
    static QString suggestedName(const QString &metric, const QString &period, const QString &day);
    // Asks for a file and writes the picture there; false when nothing was written.
    static bool saveAs(PointedChartView *chart, const QString &suggestedName);
    static bool savePng(PointedChartView *chart, const QString &path);
    static bool saveSvg(PointedChartView *chart, const QString &path, const QString &title = {});

    // Replaces the dialog until reset with an empty chooser.
    static void setChooser(Chooser chooser);
};
