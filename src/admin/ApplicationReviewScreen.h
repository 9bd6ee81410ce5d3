#pragma once
// The review page of one application: the first or the second review form, by its status.
#include "viewkit/KitView.h"

class ApplicationReviewScreen : public KitView
{
    Q_OBJECT
public:
    ApplicationReviewScreen(const QString &status, const QString &name, const QString &description,
                                     qint64 appId, const QString &url, const QString &txtUrl,
                                     const QString &txtContent, const QString &platform, QWidget *parent = nullptr);

    // The form shown (nullptr for a status without review).
    QWidget *form() const { return m_form; }

private:
    QWidget *m_form = nullptr;
};
