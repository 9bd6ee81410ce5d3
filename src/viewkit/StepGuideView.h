#pragma once
// The step-by-step help page "Sections": a heading, a subheading and one block per title with
// its picture and text.
#include <QStringList>

#include "viewkit/KitView.h"

class PageFrame;

class StepGuideView : public KitView
{
    Q_OBJECT
public:
    StepGuideView(QStringList images, QStringList titles, QStringList texts, const QString &heading,
                   const QString &subheading, QWidget *parent = nullptr);

    static bool isUrl(const QString &reference);
    PageFrame *frame() const { return m_frame; }

private:
    PageFrame *m_frame;
    QWidget *buildRows(const QString &image, const QString &title, const QString &text);
};
