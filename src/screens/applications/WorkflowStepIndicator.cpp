/*
 * Paints two numbered discs joined by a horizontal line, centred in the widget, with colours taken
 * from ApplicationStatus::steps for the stored status. The line takes the first step's colour, and
 * any disc light enough to vanish on a white card gets an outline in the body text colour.
 */
#include "screens/applications/WorkflowStepIndicator.h"

#include <QPainter>

#include "screens/applications/ApplicationStatus.h"
#include "viewkit/Fonts.h"
#include "viewkit/Styles.h"

namespace {
// Pixel gap between the two discs; sizeHint adds it to two circle widths, so with circleSize 50
// the hint is 160 by 50.
constexpr int lineLength = 60;
}

WorkflowStepIndicator::WorkflowStepIndicator(const QString &status, QWidget *parent) : KitView(parent), m_status(status)
{
    setObjectName(QStringLiteral("circularFormslevel"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("step indicator"));
}

QSize WorkflowStepIndicator::sizeHint() const
{
    return {2 * circleSize + lineLength, circleSize};
}

void WorkflowStepIndicator::paintEvent(QPaintEvent *)
{
    const ApplicationStatus::Steps steps = ApplicationStatus::steps(m_status);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the fixed-size drawing when the widget is given more room than its hint.
    const int left = (width() - sizeHint().width()) / 2;
    const int top = (height() - circleSize) / 2;
    painter.fillRect(QRect(left + circleSize, top + circleSize / 2, lineLength, 1), steps.first);
    painter.setPen(Qt::NoPen);
    const QRect one(left, top, circleSize, circleSize);
    const QRect two(left + circleSize + lineLength, top, circleSize, circleSize);
    painter.setBrush(steps.first);
    painter.drawEllipse(one);
    painter.setBrush(steps.second);
    painter.drawEllipse(two);
    // A step not reached yet is a pale disc that would vanish on a white card: outline it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Styles::bodyTextColor(this), 1.5));
    for (const auto &[rect, fill] : {std::pair{one, steps.first}, std::pair{two, steps.second}}) {
        // Lightness above 200 on QColor's 0 to 255 scale needs the outline; the 0.75 inset keeps
        // the 1.5-wide pen inside the disc.
        if (fill.lightness() > 200)
            painter.drawEllipse(QRectF(rect).adjusted(0.75, 0.75, -0.75, -0.75));
    }
    painter.setFont(Fonts::capriola(20, 700));
    painter.setPen(steps.firstDigit);
    painter.drawText(one, Qt::AlignCenter, QStringLiteral("1"));
    painter.setPen(steps.secondDigit);
    painter.drawText(two, Qt::AlignCenter, QStringLiteral("2"));
}
