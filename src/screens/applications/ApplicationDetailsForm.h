#pragma once
// The application's data on the workflow page: editable for a new or refused application,
// copyable texts while the first review runs.
#include <QPointer>
#include <functional>

#include "viewkit/KitView.h"

class InputField;
class ConfirmButton;
class ChipStrip;

class ApplicationDetailsForm : public KitView
{
    Q_OBJECT
public:
    ApplicationDetailsForm(const QString &status, const QString &name, const QString &url, const QString &platform,
                           const QString &description, qint64 appId, QWidget *parent = nullptr);

    QString status() const { return m_status; }
    QString platform() const { return m_platform; }
    // nullptr in the read-only form or when there is no button.
    InputField *nameField() const { return m_name; }
    InputField *urlField() const { return m_url; }
    InputField *descriptionField() const { return m_description; }
    ChipStrip *platformChooser() const { return m_chooser; }
    ConfirmButton *confirmButton() const { return m_confirm; }

    // What the confirm button does.
    void submit(std::function<void()> stop);

private:
    QString m_status;
    qint64 m_appId;
    QString m_platform = QStringLiteral("ANDROID");
    InputField *m_name = nullptr;
    InputField *m_url = nullptr;
    InputField *m_description = nullptr;
    ChipStrip *m_chooser = nullptr;
    ConfirmButton *m_confirm = nullptr;
};
