#pragma once
// The applications tab of the home shell: add an application, the application list, the
// user's details and logout.
#include <functional>

#include "viewkit/KitView.h"

class CustomIconButton;

class FormsScreen : public KitView
{
    Q_OBJECT
public:
    explicit FormsScreen(QWidget *parent = nullptr);

    CustomIconButton *button(int index) const { return m_buttons.value(index); }

    void addNewApplication();
    void openApplicationList(std::function<void()> stop);
    void openUserInformation(std::function<void()> stop);
    void confirmLogout();

protected:
    void restyle() override;

private:
    QList<CustomIconButton *> m_buttons;
    QWidget *m_left;
    QWidget *m_right;
};
