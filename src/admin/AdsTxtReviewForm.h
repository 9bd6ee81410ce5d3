#pragma once
// The second review: where the publisher published the ads text and what it should say, and
// the two decisions (a refusal needs its reason).
#include "viewkit/KitView.h"

class InputField;

class AdsTxtReviewForm : public KitView
{
    Q_OBJECT
public:
    AdsTxtReviewForm(qint64 appId, const QString &name, const QString &txtUrl, const QString &txtContent, QWidget *parent = nullptr);

    void accept();
    void reject();

private:
    qint64 m_appId;
    InputField *m_note;
    InputField *m_reason;
    bool m_checkingReason = false;
};
