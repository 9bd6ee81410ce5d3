#pragma once
// The personal-details form: full name, an alternate number and a Telegram id, taken once from
// the stored record when the form opens.
#include <QString>

#include "viewkit/KitView.h"

class ConfirmButton;

class PersonalDetailsForm : public KitView
{
    Q_OBJECT
public:
    explicit PersonalDetailsForm(QWidget *parent = nullptr);

    // Reads the stored record into the three values.
    void extractUserData();

    const QString &fullName() const { return m_fullName; }
    const QString &alternateNumber() const { return m_alternateNumber; }
    const QString &telegramId() const { return m_telegramId; }
    ConfirmButton *confirmButton() const { return m_confirm; }

private:
    QString m_fullName;
    QString m_alternateNumber;
    QString m_telegramId;
    ConfirmButton *m_confirm = nullptr;
    void send(std::function<void()> stop);
};
