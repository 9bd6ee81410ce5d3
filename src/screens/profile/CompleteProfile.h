#pragma once
// The page of the personal-details form, with its explanation card and help page.
#include "viewkit/KitView.h"

class AllFourmsEdit;
class AppBarNavigator;

class CompleteProfile : public KitView
{
    Q_OBJECT
public:
    explicit CompleteProfile(QWidget *parent = nullptr);

    AllFourmsEdit *form() const { return m_form; }
    AppBarNavigator *frame() const { return m_frame; }
    static QWidget *helpPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_focusedOnce = false;
    AllFourmsEdit *m_form;
    AppBarNavigator *m_frame;
};
