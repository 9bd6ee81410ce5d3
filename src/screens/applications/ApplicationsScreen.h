#pragma once
// The applications tab of the home shell: add an application, the application list, the
// user's details and logout.
#include <functional>

#include "viewkit/KitView.h"

class PillButton;

class ApplicationsScreen : public KitView
{
    Q_OBJECT
public:
    explicit ApplicationsScreen(QWidget *parent = nullptr);

    PillButton *button(int index) const { return m_buttons.value(index); }

    void addNewApplication();
    void openApplicationList(std::function<void()> stop);
    void openUserInformation(std::function<void()> stop);
    void confirmLogout();

protected:
    void restyle() override;

private:
    QList<PillButton *> m_buttons;
    QWidget *m_left;
    QWidget *m_right;
};
