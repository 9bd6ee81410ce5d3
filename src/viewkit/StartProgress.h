#pragma once
// The start progress of the splash: a title, the label of the last finished step, and a bar
// that animates (600 ms) from where it was to the share of finished steps.
#include <QList>
#include <QStringList>
#include <QVariantAnimation>
#include <memory>

#include "viewkit/KitView.h"

class DetailText;
class MarkupLabel;
class ProgressTrack;
class QHBoxLayout;

class StartProgress : public KitView
{
    Q_OBJECT
public:
    static constexpr int animationMs = 600;
    using Flags = std::shared_ptr<const QList<bool>>;

    StartProgress(const QString &title, QStringList labels, Flags flags, QWidget *parent = nullptr);

    // A new list (even with equal contents) animates again from the value last reached.
    void setFlags(Flags flags);
    static qreal targetFor(const QStringList &labels, const QList<bool> &flags);

    qreal previousValue() const { return m_previousValue; }
    qreal shownValue() const;
    QString shownLabel() const;
    QVariantAnimation *animation() { return &m_animation; }
    void _setUpAnimation();

protected:
    void restyle() override;

private:
    QStringList m_labels;
    Flags m_flags;
    qreal m_previousValue = 0;
    qreal m_target = 0;
    QVariantAnimation m_animation;
    DetailText *m_title;
    MarkupLabel *m_label;
    ProgressTrack *m_track;
    QHBoxLayout *m_barRow;
    void refreshLabel();
};
