/*
 * Builds the splash's progress column: a title, the label of the last finished step, and a centred
 * bar that animates to the share of finished steps. The flag list is held through a shared
 * pointer. setFlags swaps that pointer, refreshes the label and restarts the animation from
 * m_previousValue, which moves to the target only when a run finishes. restyle sets the bar row's
 * side stretches according to whether the widget is on a desktop layout.
 */
#include "viewkit/StartProgress.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/DetailText.h"
#include "viewkit/Markup.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ProgressTrack.h"

StartProgress::StartProgress(const QString &title, QStringList labels, Flags flags,
                                                             QWidget *parent)
    : KitView(parent), m_labels(std::move(labels)), m_flags(flags ? std::move(flags) : std::make_shared<const QList<bool>>())
{
    setObjectName(QStringLiteral("linearProgress"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    DetailTextOptions titleOptions;
    titleOptions.isLarge = true;
    titleOptions.color = Qt::white;
    titleOptions.emphasisColor = NamedColors::blue();
    titleOptions.maxLines = 1;
    titleOptions.alignment = Qt::AlignLeft;
    titleOptions.boxAlignment = Qt::AlignHCenter;
    // Wrapped in markers: a plain title is wholly emphasised.
    m_title = new DetailText(QStringLiteral("^^") + title + QStringLiteral("^^"), titleOptions, this);
    m_title->setObjectName(QStringLiteral("progressTitle"));
    column->addWidget(m_title);
    m_label = new MarkupLabel(this);
    m_label->setObjectName(QStringLiteral("progressLabel"));
    m_label->setMaxLines(1);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(m_label);
    column->addSpacing(8);
    m_barRow = new QHBoxLayout;
    m_barRow->setSpacing(0);
    m_track = new ProgressTrack(NamedColors::grey300(), NamedColors::blue(), 20, this);
    // With stretches of 3, 6 and 3 the bar takes half the row. restyle sets the sides to 1 off
    // desktop, so the bar then takes 6 of 8.
    m_barRow->addStretch(3);
    m_barRow->addWidget(m_track, 6);
    m_barRow->addStretch(3);
    column->addLayout(m_barRow);

    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_track->setValue(value.toDouble()); });
    // Only a finished run records the value it reached. A run cut short by setFlags therefore
    // restarts from the last finished target, and the track is reset to that value.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { m_previousValue = m_target; });
    refreshLabel();
    _setUpAnimation();
    restyle();
}

qreal StartProgress::targetFor(const QStringList &labels, const QList<bool> &flags)
{
    if (labels.isEmpty())
        return 0;
    // Every true flag counts, even past the number of labels; the bound caps the result at 1.
    // Example: flags true, false, true with four labels give 2 / 4 = 0.5.
    const auto done = std::count(flags.begin(), flags.end(), true);
    return qBound<qreal>(0, qreal(done) / labels.size(), 1);
}

void StartProgress::setFlags(Flags flags)
{
    // The pointers are compared, not the contents: null or the same pointer is ignored, while a
    // new list with equal contents animates again.
    if (!flags || flags == m_flags)
        return;
    m_flags = std::move(flags);
    refreshLabel();
    _setUpAnimation();
}

void StartProgress::_setUpAnimation()
{
    m_target = targetFor(m_labels, *m_flags);
    // Stopping first makes the new start and end values apply to a fresh run. Setting the track to
    // the start value avoids showing a stale value before the first frame.
    m_animation.stop();
    m_animation.setStartValue(m_previousValue);
    m_animation.setEndValue(m_target);
    m_track->setValue(m_previousValue);
    m_animation.start();
}

qreal StartProgress::shownValue() const
{
    return m_track->value();
}

QString StartProgress::shownLabel() const
{
    return m_label->text();
}

void StartProgress::refreshLabel()
{
    QString label;
    // Scans from the end for the last true flag within the indices both lists share: flags true,
    // true, false pick label 1. With no true flag the label stays empty and is hidden.
    for (qsizetype i = qMin(m_flags->size(), m_labels.size()) - 1; i >= 0; --i) {
        if (m_flags->at(i)) {
            label = m_labels.at(i);
            break;
        }
    }
    // Labels carry the emphasis markup (the splash's update warning): show it, never the carets.
    QList<StyledRun> runs;
    for (const TextRun &run : Markup::parseText(label))
        runs.append({run.text, Fonts::abeezee(16), run.emphasised ? NamedColors::blue() : QColor(Qt::white)});
    m_label->setRuns(runs);
    m_label->setVisible(!label.isEmpty());
}

void StartProgress::restyle()
{
    const int side = Responsive::isDesktop(this) ? 3 : 1;
    m_barRow->setStretch(0, side);
    m_barRow->setStretch(2, side);
}
