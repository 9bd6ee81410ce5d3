#pragma once
// The help pages of the application workflow: the step-by-step guide and the rejection page.
#include <QString>
#include <QStringList>

class StepGuideView;

class ApplicationHelpPages
{
public:
    static const QString heading;
    static const QString subheading;

    struct Sections
    {
        QStringList images;
        QStringList titles;
        QStringList texts;
    };
    static Sections generalSections();

    static StepGuideView *general();
    // One section: the picture, "app not accepted" and the administrator's reason.
    static StepGuideView *rejection(const QString &image, const QString &reason);
};
