#pragma once
// The page of the personal-details form, with its explanation card and help page.
#include "viewkit/KitView.h"

class PersonalDetailsForm;
class PageFrame;

class PersonalDetailsScreen : public KitView
{
    Q_OBJECT
public:
    explicit PersonalDetailsScreen(QWidget *parent = nullptr);

    PersonalDetailsForm *form() const { return m_form; }
    PageFrame *frame() const { return m_frame; }
    static QWidget *helpPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_focusedOnce = false;
    PersonalDetailsForm *m_form;
    PageFrame *m_frame;
};
