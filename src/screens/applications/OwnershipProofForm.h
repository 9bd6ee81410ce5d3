#pragma once
// The ownership proof on the workflow page: the app-ads.txt content to publish and the address
// where it was published.
#include <functional>

#include "viewkit/KitView.h"

class InputField;
class ConfirmButton;

class OwnershipProofForm : public KitView
{
    Q_OBJECT
public:
    OwnershipProofForm(const QString &status, const QString &txtUrl, const QString &txtContent, qint64 appId,
                            QWidget *parent = nullptr);

    InputField *blogUrlField() const { return m_blogUrl; }
    ConfirmButton *confirmButton() const { return m_confirm; }
    void submit(std::function<void()> stop);

private:
    QString m_status;
    qint64 m_appId;
    InputField *m_blogUrl = nullptr;
    ConfirmButton *m_confirm = nullptr;
};
