#pragma once
// The form of a new panel: its name, AdMob id and secret id, and "add". Only the name is sent:
// the panel's OAuth settings are the client's own. A panel needs its name.
#include "viewkit/KitView.h"

class InputField;
class ConfirmButton;

class AddPanelForm : public KitView
{
    Q_OBJECT
public:
    explicit AddPanelForm(QWidget *parent = nullptr);

    ConfirmButton *addButton() const { return m_add; }

private:
    InputField *m_name;
    InputField *m_admobId;
    InputField *m_secretId;
    ConfirmButton *m_add;
    bool m_checking = false;
};
